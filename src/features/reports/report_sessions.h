#pragma once

#include "features/reports/report_rules.h"

#include <QDate>
#include <QWidget>

class QLabel;

namespace korvi::reports {

// "Sessions de caisse": how many sessions were opened in the period, their summed
// closing variance (orange unless 0) and the last closing with its cashier.
class ReportSessions : public QWidget
{
    Q_OBJECT

public:
    explicit ReportSessions(QWidget *parent = nullptr);

    void setFigures(const SessionFigures &figures, QDate today);

    QLabel *openedLabel() const { return m_opened; }
    QLabel *varianceLabel() const { return m_variance; }
    QLabel *lastClosingLabel() const { return m_lastClosing; }

private:
    QLabel *m_opened;
    QLabel *m_variance;
    QLabel *m_lastClosing;
};

} // namespace korvi::reports
