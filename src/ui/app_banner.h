#pragma once

#include <QWidget>

namespace korvi::ui {

// The gradient banner at the top of the bannered screens: `height` high (plus the
// top safe-area inset, none on the desktop), bottom corners rounded, two faint
// white circles behind the optional child. Heights used: 216/110 (More menu),
// 196/90 (products), 186/80 (stock).
class AppBanner : public QWidget
{
    Q_OBJECT

public:
    static constexpr int bottomRadius = 34;

    AppBanner(int height, int circleTop, QWidget *child = nullptr, QWidget *parent = nullptr);

    QWidget *child() const { return m_child; }
    int circleTop() const { return m_circleTop; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int m_circleTop;
    QWidget *m_child;
};

} // namespace korvi::ui
