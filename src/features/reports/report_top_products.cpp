/*
 * Rebuilds the whole top-products list whenever a different list arrives. Each product gets one
 * row: an emoji badge, a fixed-width name, a bar scaled to the best revenue, and the formatted
 * revenue. The no-data text and the section's object name go to the base class, which holds the
 * rows.
 */
#include "features/reports/report_top_products.h"

#include "core/catalog/emoji.h"
#include "core/format/ariary.h"
#include "features/reports/report_bar.h"
#include "features/reports/report_row_parts.h"
#include "l10n/app_localizations.h"

#include <QHBoxLayout>
#include <QLabel>
#include <algorithm>

namespace korvi::reports {

ReportTopProducts::ReportTopProducts(QWidget *parent)
    : ReportSectionRows(l10n::AppLocalizations::of().reportsNoData(), QStringLiteral("report-top-products"), parent)
{
}

void ReportTopProducts::setProducts(const QList<data::TopProduct> &products)
{
    // A repeated identical list is skipped; m_shown forces the first call to build, even for an
    // empty list equal to the default member.
    if (m_shown && products == m_products)
        return;
    m_shown = true;
    m_products = products;
    clear();
    // Starting at 1 keeps the division below away from zero, even when every revenue is zero or
    // negative.
    qint64 scale = 1;
    for (const data::TopProduct &product : products)
        scale = std::max(scale, product.revenue);
    for (const data::TopProduct &product : products) {
        auto *row = new QWidget;
        QHBoxLayout *layout = internal::rowOf(row, QStringLiteral("top-product-row"));
        // A product name with no matching emoji falls back to the parcel.
        auto *emoji = ui::styledLabel(core::emojiForProduct(product.name).value_or(QStringLiteral("📦")),
                                      ui::AppText::po(500, 13), QStringLiteral("top-product-emoji"));
        emoji->setAlignment(Qt::AlignCenter);
        emoji->setFixedSize(26, 26);
        emoji->setStyleSheet(QStringLiteral("background: %1; border-radius: 7px;").arg(ui::colors::paleViolet.name()));
        QLabel *name = internal::elided(product.name, ui::AppText::po(600, 12.5), QStringLiteral("top-product-name"));
        // A fixed column: the label alone would give its room to the bar.
        name->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
        name->setFixedWidth(74);
        auto *bar = new ReportBar;
        bar->setObjectName(QStringLiteral("top-product-bar"));
        // With a best revenue of 80 000, a product at 20 000 gets 0.25, and one at zero still gets
        // 0.02, so a thin bar always remains.
        bar->setFraction(std::clamp(double(product.revenue) / double(scale), 0.02, 1.0));
        layout->addWidget(emoji);
        layout->addWidget(name);
        layout->addWidget(bar, 1);
        layout->addWidget(ui::styledLabel(core::Ariary::format(product.revenue), ui::AppText::po(700, 12.5),
                                          QStringLiteral("top-product-revenue")));
        addRow(row);
    }
}

} // namespace korvi::reports
