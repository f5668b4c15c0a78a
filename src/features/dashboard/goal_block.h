#pragma once

#include "features/dashboard/dashboard_figures.h"

#include <QWidget>

class QLabel;

namespace korvi::dashboard {

// The day's goal: "collected / goal" and the percentage, a bar of the progress 9 high
// with round ends, then what is left to collect or "Objectif atteint 🎉".
class GoalBlock : public QWidget
{
    Q_OBJECT

public:
    explicit GoalBlock(QWidget *parent = nullptr);

    void setGoal(qint64 collected, const DailyGoal &goal);
    double progress() const { return m_progress; }

    QLabel *amountsLabel() const { return m_amounts; }
    QLabel *percentLabel() const { return m_percent; }
    QLabel *remainderLabel() const { return m_remainder; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QLabel *m_amounts;
    QLabel *m_percent;
    QWidget *m_bar;
    QLabel *m_remainder;
    double m_progress = 0;
};

} // namespace korvi::dashboard
