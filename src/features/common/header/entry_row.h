#pragma once

#include <QAbstractButton>
#include <QByteArray>
#include <QColor>
#include <QString>

namespace korvi::ui {
class ElidedLabel;
}

namespace korvi::common {

// A row that reacts to a tap as a whole: an icon tile (a vector icon tinted in the
// accent colour, or an emoji), a title over a one-line subtitle cut with an ellipsis,
// and a chevron. The More menu lists its entries with it; the notifications sheet
// draws it as a card of its own.
class EntryRow : public QAbstractButton
{
    Q_OBJECT

public:
    struct Options
    {
        QByteArray svg{};       // a vector icon, or
        QString emoji{};        // an emoji
        QColor accent;          // the tint of the vector icon
        QColor tile;            // the ground of the icon tile
        int tileSide = 44;
        int tileRadius = 13;
        QString title{};
        QString subtitle{};
        bool card = false;      // a white card with a light border of its own
    };

    explicit EntryRow(Options options, QWidget *parent = nullptr);

    QString title() const { return m_options.title; }
    QString subtitle() const { return m_options.subtitle; }
    const Options &options() const { return m_options; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    Options m_options;
    bool m_hovered = false;
};

} // namespace korvi::common
