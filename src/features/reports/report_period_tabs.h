#pragma once

#include "core/reports/report_period.h"

#include <QList>
#include <QWidget>

class QPushButton;

namespace korvi::reports {

// The kinds of period side by side: "Jour", "Semaine", "Mois", "Année", "Période
// libre"; the current one filled with the brand gradient in white.
class ReportPeriodTabs : public QWidget
{
    Q_OBJECT

public:
    explicit ReportPeriodTabs(QWidget *parent = nullptr);

    void setCurrent(core::ReportsTab tab);
    QPushButton *button(core::ReportsTab tab) const { return m_buttons.at(int(tab)); }

signals:
    void tabClicked(core::ReportsTab tab);

private:
    QList<QPushButton *> m_buttons;
    core::ReportsTab m_current = core::ReportsTab::month;
};

} // namespace korvi::reports
