#pragma once

#include "ui/app_colors.h"

#include <QWidget>

namespace korvi::reports {

// A horizontal bar 6 high with round ends: a pale violet track filled from the left
// to `fraction` of its width, in violet unless another colour is given.
class ReportBar : public QWidget
{
    Q_OBJECT

public:
    explicit ReportBar(QWidget *parent = nullptr);

    // Taken between 0 and 1.
    void setFraction(double fraction);
    double fraction() const { return m_fraction; }
    void setColor(const QColor &color);
    QColor color() const { return m_color; }

    QSize sizeHint() const override { return {80, 6}; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    double m_fraction = 0;
    QColor m_color = ui::colors::brandViolet;
};

} // namespace korvi::reports
