/*
 * Fills a bottom sheet with a product's last twelve months: its name, a subtitle, the bar chart,
 * and up to three lines of figures. The constructor fixes the current month once from the
 * container's clock. It then subscribes to a live source of twelve monthly buckets for the
 * product, starting from monthsBefore that month. rebuild runs at construction and on every change
 * of that source. Each time, it feeds the chart and recreates the figure lines.
 */
#include "features/revenue/product_months_sheet.h"

#include "core/format/ariary.h"
#include "core/format/quantity_format.h"
#include "core/reports/period_labels.h"
#include "core/reports/report_ranges.h"
#include "features/revenue/product_months_chart.h"
#include "features/revenue/product_revenue_rules.h"
#include "runtime/container/app_container.h"
#include "ui/app_colors.h"
#include "ui/app_text.h"
#include "ui/bottom_sheet.h"
#include "ui/elided_label.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace korvi::revenue {

ProductMonthsSheet::ProductMonthsSheet(app::AppContainer &container, const QString &productId, const QString &name,
                                       QWidget *parent)
    : QWidget(parent)
    , m_container(container)
{
    setObjectName(QStringLiteral("product-months-sheet"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(20, 16, 20, 20);
    column->setSpacing(4);
    auto *title = new ui::ElidedLabel(name);
    title->setObjectName(QStringLiteral("product-months-name"));
    ui::AppText::po(800, 17).applyTo(title);
    column->addWidget(title);
    column->addWidget(ui::styledLabel(QStringLiteral("12 derniers mois"),
                                      ui::AppText::po(500, 12, ui::colors::mutedGrey)));
    column->addSpacing(12);
    m_chart = new ProductMonthsChart;
    m_chart->setObjectName(QStringLiteral("product-months-chart"));
    column->addWidget(m_chart);
    column->addSpacing(8);
    m_lines = new QVBoxLayout;
    m_lines->setSpacing(2);
    column->addLayout(m_lines);

    // Set only here, so a sheet left open across a month boundary keeps the month it was opened
    // in.
    m_currentMonth = firstOfMonth(container.clockProvider()());
    m_months = container.productMonthlyProvider({core::monthsBefore(m_currentMonth), 12, productId});
    // Every change of the source reruns rebuild; the member shared pointer keeps the source alive
    // as long as the sheet.
    connect(m_months.get(), &core::LiveSourceBase::changed, this, &ProductMonthsSheet::rebuild);
    rebuild();
}

ProductMonthsSheet::~ProductMonthsSheet() = default;

void ProductMonthsSheet::open(app::AppContainer &container, const QString &productId, const QString &name,
                              QWidget *context)
{
    // The new sheet widget becomes the BottomSheet's content, placed over context; the result of
    // present is not used.
    auto *sheet = new ui::BottomSheet(new ProductMonthsSheet(container, productId, name), context);
    sheet->present<bool>();
}

void ProductMonthsSheet::rebuild()
{
    // Loading or failed: the header alone.
    const QList<data::MonthBucket> buckets =
        m_months->value().hasValue() ? m_months->value().value() : QList<data::MonthBucket>();
    m_chart->setBuckets(buckets, m_currentMonth);
    // Each line widget is deleted later and each layout item deleted now, so repeated rebuilds
    // never stack old lines.
    while (QLayoutItem *item = m_lines->takeAt(0)) {
        if (QWidget *line = item->widget())
            line->deleteLater();
        delete item;
    }
    // The three latest months, newest first.
    for (int i = 0; i < 3 && i < buckets.size(); ++i) {
        // Counts back from the end: with twelve buckets, i = 0 reads bucket 11 and i = 2 reads
        // bucket 9. Fewer than three buckets give fewer lines.
        const data::MonthBucket &bucket = buckets.at(buckets.size() - 1 - i);
        auto *line = new QWidget;
        // The index suffix gives each line and its labels distinct object names.
        line->setObjectName(QStringLiteral("product-months-line-%1").arg(i));
        auto *row = new QHBoxLayout(line);
        row->setContentsMargins(0, 6, 0, 6);
        row->setSpacing(12);
        row->addWidget(ui::styledLabel(core::monthLabel(bucket.month), ui::AppText::po(600, 13),
                                       QStringLiteral("product-months-month-%1").arg(i)),
                       1);
        row->addWidget(ui::styledLabel(core::formatQty(bucket.qtyMilli),
                                       ui::AppText::po(500, 13, ui::colors::mutedGrey),
                                       QStringLiteral("product-months-qty-%1").arg(i)));
        row->addWidget(ui::styledLabel(core::Ariary::format(bucket.revenue), ui::AppText::po(800, 13),
                                       QStringLiteral("product-months-revenue-%1").arg(i)));
        m_lines->addWidget(line);
    }
}

} // namespace korvi::revenue
