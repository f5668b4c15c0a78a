#pragma once

#include "core/reports/profitability.h"

#include <QtGlobal>

namespace korvi::data {

// The figures of one half-open period, in whole Ariary (salesCount excepted), shared by
// the dashboard and the period reports.
struct PeriodSummary
{
    // Sum of the totals of the completed sales of the period.
    qint64 revenue = 0;
    // Number of those sales.
    qint64 salesCount = 0;
    // Margin on the goods sold, fees included and sale discounts deducted.
    qint64 grossProfit = 0;
    // Money received during the period, by payment date.
    qint64 collected = 0;
    // What customers still owe on the sales of the period.
    qint64 receivable = 0;
    // Expenses of the period in the category "achat_marchandises".
    qint64 inventoryPurchases = 0;
    // Every other expense of the period.
    qint64 operatingExpenses = 0;

    // Revenue, gross profit, operating expenses and purchases of goods, in that order.
    core::Profitability profitability() const;
    // grossProfit − operatingExpenses.
    qint64 netEstimatedProfit() const;

    bool operator==(const PeriodSummary &other) const = default;
};

} // namespace korvi::data
