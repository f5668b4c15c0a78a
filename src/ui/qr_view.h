#pragma once

#include "core/qr/qr_matrix.h"

#include <QColor>
#include <QWidget>

#include <optional>

namespace korvi::ui {

// A QR symbol on screen: the text encoded at the given level, drawn in `color` on
// white in a square of `side` logical pixels, square modules on whole pixels. A quiet
// zone of `quietModules` modules is kept inside the square. A text that cannot be
// encoded (empty, too long) leaves the square white.
class QrView : public QWidget
{
    Q_OBJECT

public:
    explicit QrView(const QString &text = {}, int side = 184, core::qr::QrLevel level = core::qr::QrLevel::Medium,
                    QWidget *parent = nullptr);

    void setText(const QString &text);
    QString text() const { return m_text; }
    void setLevel(core::qr::QrLevel level);
    core::qr::QrLevel level() const { return m_level; }
    void setColor(const QColor &color);
    void setQuietModules(int modules);
    void setSide(int side);
    int side() const { return m_side; }

    // Whether the text is shown as a symbol.
    bool hasSymbol() const { return m_matrix.has_value(); }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void encode();

    QString m_text;
    int m_side;
    core::qr::QrLevel m_level;
    QColor m_color = Qt::black;
    int m_quietModules = 0;
    std::optional<core::qr::QrMatrix> m_matrix;
};

} // namespace korvi::ui
