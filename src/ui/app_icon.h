#pragma once

#include <QByteArray>
#include <QColor>
#include <QPixmap>
#include <QWidget>

namespace korvi::ui {

// A vector icon given as SVG text, drawn in a size × size box. With a colour,
// every painted part of the drawing takes that colour (the drawing is a mask);
// with an invalid colour the drawing keeps its own colours.
class AppIcon : public QWidget
{
    Q_OBJECT

public:
    AppIcon(const QByteArray &svg, int size, const QColor &color = QColor(), QWidget *parent = nullptr);

    void setSvg(const QByteArray &svg);
    void setColor(const QColor &color);
    int iconSize() const { return m_size; }

    // The drawing as a pixmap of size × size logical pixels at `devicePixelRatio`.
    static QPixmap pixmap(const QByteArray &svg, int size, const QColor &color = QColor(),
                          qreal devicePixelRatio = 1.0);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QByteArray m_svg;
    int m_size;
    QColor m_color;
};

} // namespace korvi::ui
