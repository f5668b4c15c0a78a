#pragma once

#include "ui/app_card.h"

class QLabel;

namespace korvi::reports {

// A figure of the period: its label, its value and a third line (a comparison, a
// hint or "—"). The large form is the estimated profit, all in green on pale green.
class ReportFigureTile : public ui::AppCard
{
    Q_OBJECT

public:
    enum class Form { standard, profit };

    ReportFigureTile(const QString &label, const QString &name, Form form = Form::standard, QWidget *parent = nullptr);

    void setValue(const QString &text);
    void setLine(const QString &text, const QColor &color);

    QLabel *label() const { return m_label; }
    QLabel *valueLabel() const { return m_value; }
    QLabel *lineLabel() const { return m_line; }

private:
    Form m_form;
    QLabel *m_label;
    QLabel *m_value;
    QLabel *m_line;
};

} // namespace korvi::reports
