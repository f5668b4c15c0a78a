/*
 * Rebuilds the category rows on each call: the revenue of every slice is summed first, then each
 * of the first five slices gets a row with its label, a bar, its amount and its percentage of that
 * sum.
 */
#include "features/reports/report_categories.h"

#include "core/format/ariary.h"
#include "features/reports/report_bar.h"
#include "features/reports/report_row_parts.h"
#include "features/reports/report_rules.h"
#include "l10n/app_localizations.h"

#include <QHBoxLayout>
#include <QLabel>
#include <algorithm>

namespace korvi::reports {

ReportCategories::ReportCategories(QWidget *parent)
    : ReportSectionRows(l10n::AppLocalizations::of().reportsNoData(), QStringLiteral("report-categories"), parent)
{
}

void ReportCategories::setSlices(const QList<data::CategorySlice> &slices, const NameOf &nameOf, const NameOf &iconOf)
{
    clear();
    qint64 total = 0;
    // The sum covers all slices, not only the five shown, so the shares shown can add up to less
    // than 100 %.
    for (const data::CategorySlice &slice : slices)
        total += slice.revenue;
    for (const data::CategorySlice &slice : slices.mid(0, 5)) {
        auto *row = new QWidget;
        QHBoxLayout *layout = internal::rowOf(row, QStringLiteral("category-row"));
        // Trimmed so that an empty icon or name leaves no stray space at either end.
        const QString label = QString(iconOf(slice.categoryId) + u' ' + nameOf(slice.categoryId)).trimmed();
        QLabel *name = internal::elided(label, ui::AppText::po(600, 12.5), QStringLiteral("category-name"));
        // A fixed column: the label alone would give its room to the bar.
        name->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
        name->setFixedWidth(150);
        auto *bar = new ReportBar;
        bar->setObjectName(QStringLiteral("category-bar"));
        // A total of zero or less gives empty bars; otherwise the share has a floor of 2 %, e.g.
        // 30 of 1000 draws 0.03 and 5 of 1000 draws 0.02.
        bar->setFraction(total < 1 ? 0.0 : std::clamp(double(slice.revenue) / double(total), 0.02, 1.0));
        // No percentage is written when the total is below 1, matching the empty bar.
        auto *share = ui::styledLabel(total < 1 ? QString() : QString::number(sharePercent(slice.revenue, total)) +
                                                               QStringLiteral(" %"),
                                      ui::AppText::po(600, 12, ui::colors::mutedGrey), QStringLiteral("category-share"));
        share->setMinimumWidth(40);
        share->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        layout->addWidget(name);
        layout->addWidget(bar, 1);
        layout->addWidget(ui::styledLabel(core::Ariary::format(slice.revenue), ui::AppText::po(700, 12.5),
                                          QStringLiteral("category-revenue")));
        layout->addWidget(share);
        addRow(row);
    }
}

} // namespace korvi::reports
