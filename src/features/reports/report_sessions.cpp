/*
 * Shows three label/value lines for the cash sessions of a period: the sessions opened, the summed
 * closing variance and the last closing. The constructor builds the lines and fills them from
 * empty figures. setFigures rewrites all three values each time, so it can be called as often as
 * needed.
 */
#include "features/reports/report_sessions.h"

#include "core/format/ariary.h"
#include "features/reports/report_row_parts.h"
#include "l10n/app_localizations.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace korvi::reports {

ReportSessions::ReportSessions(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("report-sessions"));
    const l10n::AppLocalizations &texts = l10n::AppLocalizations::of();
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    // Each call appends one line to the column and returns its value label for a member; the label
    // side keeps an empty name.
    const auto row = [column](const QString &label, const QString &name) {
        auto *line = new QHBoxLayout;
        line->setSpacing(10);
        line->addWidget(internal::elided(label, ui::AppText::po(500, 12.5, ui::colors::bodyGrey), QString()), 1);
        QLabel *value = ui::styledLabel(QString(), ui::AppText::po(700, 12.5), name);
        value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        line->addWidget(value);
        column->addLayout(line);
        return value;
    };
    m_opened = row(texts.reportsSessionsOpened(), QStringLiteral("sessions-opened"));
    m_variance = row(texts.reportsSessionsVariance(), QStringLiteral("sessions-variance"));
    m_lastClosing = row(texts.reportsSessionsLastClosing(), QStringLiteral("sessions-last-closing"));
    // Empty figures show 0 opened, a zero variance in green and "—" for the last closing.
    setFigures({}, QDate::currentDate());
}

void ReportSessions::setFigures(const SessionFigures &figures, QDate today)
{
    m_opened->setText(QString::number(figures.opened));
    m_variance->setText(core::Ariary::format(figures.variance));
    // Any nonzero variance, over or short, turns orange; only exactly 0 stays green.
    ui::AppText::po(700, 12.5, figures.variance != 0 ? ui::colors::varianceOrange : ui::colors::successText)
        .applyTo(m_variance);
    m_lastClosing->setText(lastClosingText(figures, today));
}

} // namespace korvi::reports
