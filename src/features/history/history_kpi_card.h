#pragma once

#include "ui/app_card.h"

#include <QColor>
#include <QString>

class QLabel;

namespace korvi::history {

// One figure of the administrator's history: its label, its value in large type and a
// line under the value (a comparison with the day before, or the last sale's time).
class HistoryKpiCard : public ui::AppCard
{
    Q_OBJECT

public:
    explicit HistoryKpiCard(const QString &label, QWidget *parent = nullptr);

    void setValue(const QString &value);
    void setLine(const QString &line, const QColor &color);

    QLabel *labelLabel() const { return m_label; }
    QLabel *valueLabel() const { return m_value; }
    QLabel *lineLabel() const { return m_line; }

private:
    QLabel *m_label;
    QLabel *m_value;
    QLabel *m_line;
};

} // namespace korvi::history
