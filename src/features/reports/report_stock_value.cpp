/*
 * Builds the stock value card as one column: a title, the cost figure, a wrapped hint, two
 * caption/value rows for the sale value and the margin, then the product count. The constructor
 * creates the four value labels empty. It then fills them through setValue with a default
 * StockValue, so the card shows formatted figures before any data arrives. setValue only replaces
 * label texts, so it can run again at any time. The margin is computed there from the two values,
 * not read from the data.
 */
#include "features/reports/report_stock_value.h"

#include "core/format/ariary.h"
#include "features/reports/report_row_parts.h"
#include "l10n/app_localizations.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace korvi::reports {

ReportStockValue::ReportStockValue(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("report-stock-value"));
    const l10n::AppLocalizations &texts = l10n::AppLocalizations::of();
    m_cost = ui::styledLabel(QString(), ui::AppText::po(800, 20), QStringLiteral("stock-value-cost"));
    m_sale = ui::styledLabel(QString(), ui::AppText::po(700, 13), QStringLiteral("stock-value-sale"));
    m_margin = ui::styledLabel(QString(), ui::AppText::po(700, 13, ui::colors::successText),
                               QStringLiteral("stock-value-margin"));
    m_count = ui::styledLabel(QString(), ui::AppText::po(500, 12, ui::colors::mutedGrey),
                              QStringLiteral("stock-value-count"));

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    column->addWidget(ui::styledLabel(texts.reportsTiedUp(), ui::AppText::po(600, 12.5, ui::colors::bodyGrey)));
    column->addWidget(m_cost);
    auto *hint = ui::styledLabel(texts.reportsTiedUpHint(), ui::AppText::po(500, 11.5, ui::colors::mutedGrey));
    hint->setWordWrap(true);
    column->addWidget(hint);
    column->addSpacing(8);
    // Each pair puts a localized caption beside one of the value labels created above, so those
    // labels must exist before this loop.
    for (const auto &[text, value] : {std::pair{texts.reportsIfAllSold(), m_sale},
                                      std::pair{texts.reportsPotentialMargin(), m_margin}}) {
        auto *row = new QHBoxLayout;
        row->setSpacing(10);
        // The caption takes the stretch, so the value sits at the right edge of its row.
        row->addWidget(internal::elided(text, ui::AppText::po(500, 12.5, ui::colors::bodyGrey), QString()), 1);
        row->addWidget(value);
        column->addLayout(row);
    }
    column->addSpacing(4);
    column->addWidget(m_count);
    setValue({});
}

void ReportStockValue::setValue(const core::StockValue &value)
{
    m_cost->setText(core::Ariary::format(value.costValue));
    m_sale->setText(core::Ariary::format(value.saleValue));
    // No clamping is done: a sale value of 150 000 against a cost of 120 000 shows 30 000, and a
    // cost above the sale value gives a negative figure.
    m_margin->setText(core::Ariary::format(value.saleValue - value.costValue));
    m_count->setText(l10n::AppLocalizations::of().stockValueCount(value.productCount));
}

} // namespace korvi::reports
