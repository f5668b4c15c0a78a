#pragma once

#include "core/live/live_source.h"
#include "data/repositories/reports/category_slice.h"
#include "data/repositories/reports/day_bucket.h"
#include "data/repositories/reports/month_bucket.h"
#include "data/repositories/reports/payment_slice.h"
#include "data/repositories/reports/period_summary.h"
#include "data/repositories/reports/product_revenue.h"
#include "data/repositories/reports/top_product.h"

#include <QDateTime>
#include <QList>
#include <QSet>
#include <QString>
#include <memory>

namespace korvi::data {

class AppDatabase;

namespace internal {
class SaleFeesReader;
}

// The figures of the dashboard and the reports, computed from the recorded sales, their
// lines and payments, and the expenses. It never writes.
//
// Every operation is a live value over a half-open period of local time (start
// included, end excluded): it gives its first result at once and a fresh one after every
// committed change of a table it reads. A result comes from one job of the database
// worker, so it always reflects one consistent state of the shop's data.
//
// What counts: the sales whose status is "completed" and that are not deleted, by their
// stored sale date; money received counts the payment rows by their payment date, and
// the sales recorded without payment rows (older ones) by their own method, credit sales
// excepted. Quantities are in thousandths; "net" figures are line totals less their share
// of the sale's discounts.
class ReportsRepository
{
public:
    explicit ReportsRepository(AppDatabase &database);
    ~ReportsRepository();

    // Revenue, sales count, gross profit, money received, receivable and the expenses of
    // the period (a fixed monthly expense counting once in each of its months).
    std::shared_ptr<core::LiveSource<PeriodSummary>> watchSummary(const QDateTime &start, const QDateTime &end) const;

    // Money received on each of `days` days from the calendar day of `start`, one bucket
    // per day, oldest first; empty when `days` is not positive.
    std::shared_ptr<core::LiveSource<QList<DayBucket>>> watchDailyTotals(const QDateTime &start, int days) const;

    // Line totals by category of the product sold, largest first.
    std::shared_ptr<core::LiveSource<QList<CategorySlice>>> watchCategoryBreakdown(const QDateTime &start,
                                                                            const QDateTime &end) const;

    // Money received by payment method, largest first.
    std::shared_ptr<core::LiveSource<QList<PaymentSlice>>> watchPaymentBreakdown(const QDateTime &start,
                                                                          const QDateTime &end) const;

    // The five names sold in the largest quantities, largest first.
    std::shared_ptr<core::LiveSource<QList<TopProduct>>> watchTopProducts(const QDateTime &start,
                                                                    const QDateTime &end) const;

    // Net revenue and margin per product, largest net revenue first.
    std::shared_ptr<core::LiveSource<QList<ProductRevenue>>> watchProductRevenue(const QDateTime &start,
                                                                          const QDateTime &end) const;

    // The ids of the products sold in the period.
    std::shared_ptr<core::LiveSource<QSet<QString>>> watchSoldProductIds(const QDateTime &start,
                                                                   const QDateTime &end) const;

    // One product's net revenue and quantity in each of the twelve months from the month
    // of `firstMonth`, oldest first.
    std::shared_ptr<core::LiveSource<QList<MonthBucket>>> watchProductMonthlyRevenue(const QString &productId,
                                                                              const QDateTime &firstMonth) const;

private:
    AppDatabase &m_database;
    std::shared_ptr<internal::SaleFeesReader> m_fees;
};

} // namespace korvi::data
