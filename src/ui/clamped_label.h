#pragma once

#include <QString>
#include <QStringList>
#include <QWidget>

namespace korvi::ui {

// A text wrapped at words on at most `maxLines` lines, the last one ended with an
// ellipsis when the text goes on; as tall as the lines it draws. Its font and colour
// come from a TextStyle applied to it.
class ClampedLabel : public QWidget
{
    Q_OBJECT

public:
    explicit ClampedLabel(const QString &text = {}, int maxLines = 2, QWidget *parent = nullptr);

    void setText(const QString &text);
    QString text() const { return m_text; }
    // Left, centred or right; left by default.
    void setAlignment(Qt::Alignment alignment);

    // The lines as drawn `width` pixels wide (at the current width by default).
    QStringList displayedLines(int width = -1) const;
    bool isElided() const;

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    QString m_text;
    int m_maxLines;
    Qt::Alignment m_alignment = Qt::AlignLeft;
};

} // namespace korvi::ui
