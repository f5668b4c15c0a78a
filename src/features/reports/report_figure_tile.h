#pragma once

#include "ui/app_card.h"

class QLabel;

namespace korvi::ui {
class ClampedLabel;
}

namespace korvi::reports {

// A figure of the period: its label, its value and a third line (a comparison, a
// hint or "—"). The large form is the estimated profit, all in green on pale green.
// A label too long for a narrow tile goes on two lines; the value and the third line
// keep to the tile's foot, so that the tiles of a row show their values side by side.
class ReportFigureTile : public ui::AppCard
{
    Q_OBJECT

public:
    enum class Form { standard, profit };

    ReportFigureTile(const QString &label, const QString &name, Form form = Form::standard, QWidget *parent = nullptr);

    void setValue(const QString &text);
    void setLine(const QString &text, const QColor &color);

    ui::ClampedLabel *label() const { return m_label; }
    QLabel *valueLabel() const { return m_value; }
    QLabel *lineLabel() const { return m_line; }

private:
    Form m_form;
    ui::ClampedLabel *m_label;
    QLabel *m_value;
    QLabel *m_line;
};

} // namespace korvi::reports
