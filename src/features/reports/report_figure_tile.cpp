/*
 * Builds a card that shows one figure as three stacked labels: a label clamped to two lines, a
 * value, and a third line. Their sizes and colours depend on the form. The constructor puts a
 * stretch above the value, so the value and third line sit at the card's foot. After that,
 * setValue only changes the value text, and setLine changes the third line's text and colour.
 */
#include "features/reports/report_figure_tile.h"

#include "features/reports/report_row_parts.h"
#include "ui/clamped_label.h"

#include <QLabel>
#include <QVBoxLayout>

namespace korvi::reports {

ReportFigureTile::ReportFigureTile(const QString &label, const QString &name, Form form, QWidget *parent)
    : ui::AppCard(new QWidget, form == Form::profit ? 18 : 14,
                  form == Form::profit ? ui::colors::profitGround : ui::colors::white, 16,
                  form == Form::profit ? ui::colors::profitGround : ui::colors::line, parent)
    , m_form(form)
{
    setObjectName(name);
    const bool profit = form == Form::profit;
    const QColor labelColor = profit ? ui::colors::successText : ui::colors::bodyGrey;
    m_label = new ui::ClampedLabel(label, 2);
    ui::AppText::po(600, profit ? 14 : 12, labelColor).applyTo(m_label);
    m_label->setObjectName(name + QStringLiteral("-label"));
    m_value = internal::elided(QString(), ui::AppText::po(800, profit ? 28 : 18, profit ? ui::colors::successText : ui::colors::ink),
                               name + QStringLiteral("-value"));
    m_line = internal::elided(QString(), ui::AppText::po(600, 12, ui::colors::faintGrey), name + QStringLiteral("-line"));
    auto *column = new QVBoxLayout(child());
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(profit ? 4 : 3);
    column->addWidget(m_label);
    // The stretch takes all spare height, so the label stays at the top while the value and third
    // line stay together at the bottom.
    column->addStretch(1);
    column->addWidget(m_value);
    column->addWidget(m_line);
    // Every tile starts with the dash line until the screen calls setLine.
    setLine(QStringLiteral("—"), ui::colors::faintGrey);
}

void ReportFigureTile::setValue(const QString &text)
{
    m_value->setText(text);
}

void ReportFigureTile::setLine(const QString &text, const QColor &color)
{
    m_line->setText(text);
    // The profit form ignores the given colour and keeps its green text, so a bad tone never shows
    // on the pale green ground.
    ui::AppText::po(600, 12, m_form == Form::profit ? ui::colors::successText : color).applyTo(m_line);
}

} // namespace korvi::reports
