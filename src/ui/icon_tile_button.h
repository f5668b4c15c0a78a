#pragma once

#include <QAbstractButton>
#include <QByteArray>
#include <QColor>

namespace korvi::ui {

// A square button showing one icon on a rounded tile: white with a line-coloured
// border by default (the back button of top bars).
class IconTileButton : public QAbstractButton
{
    Q_OBJECT

public:
    IconTileButton(const QByteArray &svg, int side = 40, int iconSize = 20, QWidget *parent = nullptr);

    void setSvg(const QByteArray &svg);
    QByteArray svg() const { return m_svg; }
    // The colour of the icon while enabled: ink unless set (red for a delete action).
    void setIconColor(const QColor &color);
    QColor iconColor() const { return m_iconColor; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QByteArray m_svg;
    int m_side;
    int m_iconSize;
    QColor m_iconColor;
};

} // namespace korvi::ui
