/*
 * Builds a card holding three stacked labels: a muted caption, a large value and a smaller line
 * under it. The value and the line are filled later through setValue and setLine.
 */
#include "features/history/history_kpi_card.h"

#include "ui/app_colors.h"
#include "ui/app_text.h"

#include <QLabel>
#include <QVBoxLayout>

namespace korvi::history {

namespace {

QWidget *kpiBody(QLabel *label, QLabel *value, QLabel *line)
{
    auto *body = new QWidget;
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    column->addWidget(label);
    column->addWidget(value);
    column->addWidget(line);
    return body;
}

} // namespace

HistoryKpiCard::HistoryKpiCard(const QString &label, QWidget *parent)
    : ui::AppCard(nullptr, 18, ui::colors::white, 16, ui::colors::line, parent)
    , m_label(ui::styledLabel(label, ui::AppText::po(600, 12.5, ui::colors::mutedGrey)))
    , m_value(ui::styledLabel(QString(), ui::AppText::po(800, 24)))
    , m_line(ui::styledLabel(QString(), ui::AppText::po(600, 12, ui::colors::mutedGrey)))
{
    setChild(kpiBody(m_label, m_value, m_line));
}

void HistoryKpiCard::setValue(const QString &value)
{
    m_value->setText(value);
}

void HistoryKpiCard::setLine(const QString &line, const QColor &color)
{
    m_line->setText(line);
    // The style is applied again with the new colour, so the line can change colour at each update
    // while keeping its size and weight.
    ui::AppText::po(600, 12, color).applyTo(m_line);
}

} // namespace korvi::history
