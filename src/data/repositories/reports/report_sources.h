#pragma once

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <optional>

namespace korvi::data {
class SqlConnection;
}

// The reads that every report starts from. "The sales of a period" are the rows of
// `sales` with status "completed", no deletion mark and start <= sold_at < end. Their
// lines and payments are reached through a subquery on the period, never through a list
// of ids bound one by one: a year holds far more sales than SQLite accepts parameters.
// Plain sums are left to SQLite, so that a year of lines is not carried row by row into
// the program; every rule with more to it (rounding, fees, splits, discount spreading)
// runs in C++ on the few values it needs.
namespace korvi::data::internal {

// Registers on `connection`, once, the SQL functions the sums of money use:
// korvi_sum(value [, subtracted]), SUM(value - subtracted) summed in 128 bits and
// clamped to the 64-bit range, where SQLite's SUM fails on an overflow; and
// korvi_line_total(qtyMilli, unitPrice), the one rounding rule of a line. Any query
// that adds stored amounts calls it first: amounts restored from a damaged backup or
// received from another device may be absurd, and a screen must still show them.
void ensureReportFunctions(SqlConnection &connection);

// A half-open period in whole seconds since the epoch, the unit in which dates are
// stored: a stored date d lies in [start, end) exactly when from <= d < to.
struct PeriodSeconds
{
    qint64 from = 0;
    qint64 to = 0;
};

// std::invalid_argument("invalid report period") when either date is invalid.
PeriodSeconds periodSeconds(const QDateTime &start, const QDateTime &end);

// A moment as the first stored second at or after it.
qint64 ceilSeconds(const QDateTime &moment);

// std::invalid_argument("invalid report period") for an invalid date.
void requireValidDate(const QDateTime &moment);

// A sale of the period as the line figures need it.
struct PeriodSale
{
    QString id;
    qint64 discount = 0;
    qint64 soldAt = 0; // seconds since the epoch
};

// A sale of the period with what the summary and the money-received figures need of it.
struct SaleFigures
{
    qint64 total = 0;
    qint64 discount = 0;
    // The sum of its line totals; read only for a sale with a discount, 0 otherwise.
    qint64 lineTotals = 0;
    // Whether it has at least one live payment row, whatever the row's date, and their sum.
    bool paidByRows = false;
    qint64 paid = 0;
    QString method;
    std::optional<QString> split;
    qint64 soldAt = 0; // seconds since the epoch
};

// A line of a sale of the period, deleted or not.
struct ReportItem
{
    QString saleId;
    QString productId;
    QString productName;
    qint64 qtyMilli = 0; // qty_milli, or qty × 1000 when it is empty
    qint64 lineTotal = 0;
    qint64 purchasePrice = 0;
    std::optional<qint64> lineDiscount;
};

// Money received by one method, or on one moment.
struct MethodAmount
{
    QString method;
    qint64 amount = 0;
};
struct DatedAmount
{
    qint64 at = 0; // seconds since the epoch
    qint64 amount = 0;
};

// The sales of the period, in the order they were written.
QList<PeriodSale> readPeriodSales(SqlConnection &connection, PeriodSeconds period);

// The sales of the period with their figures, in the order they were written.
QList<SaleFigures> readSaleFigures(SqlConnection &connection, PeriodSeconds period);

// The lines of the sales of the period, in the order they were written.
QList<ReportItem> readItems(SqlConnection &connection, PeriodSeconds period);

// Σ over the lines of the sales of the period of line total − the purchase cost of the
// quantity sold (lineTotalFor, the one rounding rule).
qint64 readLineMargins(SqlConnection &connection, PeriodSeconds period);

// Sale id → stored fees, for the sales of the period that have any.
QList<std::pair<QString, QString>> readStoredFees(SqlConnection &connection, PeriodSeconds period);

// The live payments with start <= paid_at < end, summed by method (in the order each
// method first appears), or one by one with their dates.
QList<MethodAmount> readPaymentsByMethod(SqlConnection &connection, PeriodSeconds period);
QList<DatedAmount> readDatedPayments(SqlConnection &connection, PeriodSeconds period);

// The distinct product ids of the lines of the sales of the period.
QSet<QString> readSoldProductIds(SqlConnection &connection, PeriodSeconds period);

// Product id → category id (none for a product without category), deleted products
// included.
QHash<QString, std::optional<QString>> readProductCategories(SqlConnection &connection);

// Product id → display name, deleted products included.
QHash<QString, QString> readProductNames(SqlConnection &connection);

} // namespace korvi::data::internal
