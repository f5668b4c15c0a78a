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

// The reads that every report starts from. Each takes only the columns the reports use,
// and reaches the lines and payments of a period's sales through a subquery on the
// period, never through a list of ids bound one by one: a year holds far more sales than
// SQLite accepts parameters.
namespace korvi::data::internal {

// A half-open period in whole seconds since the epoch, the unit in which dates are
// stored: a stored date d lies in [start, end) exactly when from <= d < to.
struct PeriodSeconds
{
    qint64 from = 0;
    qint64 to = 0;
};

PeriodSeconds periodSeconds(const QDateTime &start, const QDateTime &end);

// A completed, live sale of the period.
struct ReportSale
{
    QString id;
    qint64 total = 0;
    qint64 discount = 0;
    QString paymentMethod;
    std::optional<QString> paymentSplit;
    std::optional<QString> additionalFees;
    qint64 soldAt = 0; // seconds since the epoch
};

// A line of one of those sales, deleted or not.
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

// A live payment row received in the period, whatever its sale.
struct ReportPayment
{
    QString saleId;
    qint64 amount = 0;
    QString method;
    qint64 paidAt = 0; // seconds since the epoch
};

// The sales of the period: status "completed", not deleted, start <= sold_at < end.
QList<ReportSale> readCompletedSales(SqlConnection &connection, PeriodSeconds period);

// The live payments with start <= paid_at < end.
QList<ReportPayment> readPayments(SqlConnection &connection, PeriodSeconds period);

// The lines of the sales of the period, in the order they were written.
QList<ReportItem> readItems(SqlConnection &connection, PeriodSeconds period);

// For each sale of the period that has at least one live payment row, whatever its
// date: the sum of those rows. A sale absent from the result is not paid by rows.
QHash<QString, qint64> readPaidTotals(SqlConnection &connection, PeriodSeconds period);

// The distinct product ids of the lines of the sales of the period.
QSet<QString> readSoldProductIds(SqlConnection &connection, PeriodSeconds period);

// Product id → category id (none for a product without category), deleted products
// included.
QHash<QString, std::optional<QString>> readProductCategories(SqlConnection &connection);

// Product id → display name, deleted products included.
QHash<QString, QString> readProductNames(SqlConnection &connection);

} // namespace korvi::data::internal
