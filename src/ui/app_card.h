#pragma once

#include "ui/app_colors.h"

#include <QColor>
#include <QWidget>

namespace korvi::ui {

// A child inside a flat box: a fill colour, rounded corners and a one-pixel border
// (none when `borderColor` is invalid), without shadow.
class AppCard : public QWidget
{
    Q_OBJECT

public:
    explicit AppCard(QWidget *child = nullptr, int padding = 16, QColor color = colors::white,
                     int radius = 16, QColor borderColor = colors::line, QWidget *parent = nullptr);

    // Replaces the child (the former one is deleted).
    void setChild(QWidget *child);
    QWidget *child() const { return m_child; }

    QColor color() const { return m_color; }
    QColor borderColor() const { return m_borderColor; }
    int radius() const { return m_radius; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QWidget *m_child = nullptr;
    QColor m_color;
    int m_radius;
    QColor m_borderColor;
};

} // namespace korvi::ui
