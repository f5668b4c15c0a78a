#include "data/repositories/reports/report_sources.h"

#include "core/numeric/wide_math.h"
#include "core/sale/line_total.h"
#include "data/local/sql/sql_connection.h"
#include "data/local/tables/products_table.h"
#include "core/error/argument_error.h"

#include <QMutex>
#include <QMutexLocker>
#include <sqlite3.h>
#include <stdexcept>
#include <string>

namespace korvi::data::internal {

namespace {

// Sales in the order they were recorded. The "+" keeps SQLite from walking the whole
// table in rowid order to spare a sort: the period's rows come through the index of
// `sold_at`, then are sorted.
constexpr QLatin1StringView kInsertionOrder(" ORDER BY +s.\"rowid\"");

// The sales of the period, for a `sales` table named `alias`; ?1 and ?2 are the bounds.
QString periodSales(const QString &alias)
{
    const QString a = alias + QLatin1Char('.');
    return a + QStringLiteral("\"status\" = 'completed' AND ") + a + QStringLiteral("\"deleted_at\" IS NULL AND ") + a
           + QStringLiteral("\"sold_at\" >= ?1 AND ") + a + QStringLiteral("\"sold_at\" < ?2");
}

// The ids of the sales of the period, as a subquery.
QString periodSaleIds()
{
    return QStringLiteral("SELECT \"id\" FROM \"sales\" AS ps WHERE ") + periodSales(QStringLiteral("ps"));
}

QVariantList boundsOf(PeriodSeconds period)
{
    return {period.from, period.to};
}

std::optional<QString> optionalText(const QVariant &value)
{
    if (value.isNull())
        return std::nullopt;
    return value.toString();
}

// korvi_line_total(qtyMilli, unitPrice): lineTotalFor in SQL, so that a sum over a year
// of lines keeps the one rounding rule without carrying every line into the program.
void lineTotalFunction(sqlite3_context *context, int, sqlite3_value **arguments)
{
    if (sqlite3_value_type(arguments[0]) == SQLITE_NULL || sqlite3_value_type(arguments[1]) == SQLITE_NULL) {
        sqlite3_result_null(context);
        return;
    }
    sqlite3_result_int64(context,
                         core::lineTotalFor(sqlite3_value_int64(arguments[0]), sqlite3_value_int64(arguments[1])));
}

// The connections that have the functions. SQLite tells when a connection closes (the
// function's destructor), so a new connection at a reused address registers it again.
// Never destroyed: a connection may close while the program exits.
struct Registry
{
    QMutex mutex;
    QSet<sqlite3 *> connections;
};

Registry &registry()
{
    static Registry *const instance = new Registry;
    return *instance;
}

void forgetConnection(void *handle)
{
    QMutexLocker lock(&registry().mutex);
    registry().connections.remove(static_cast<sqlite3 *>(handle));
}

} // namespace

void ensureReportFunctions(SqlConnection &connection)
{
    sqlite3 *handle = connection.handle();
    {
        QMutexLocker lock(&registry().mutex);
        if (registry().connections.contains(handle))
            return;
    }
    // Registering over an existing function would expire every prepared statement of the
    // connection; it is done once per connection. The first registration tells when the
    // connection closes.
    const int flags = SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS;
    // korvi_sum comes with every connection (registerWideSum).
    const int rc = sqlite3_create_function_v2(handle, "korvi_line_total", 2, flags, handle, &lineTotalFunction,
                                              nullptr, nullptr, &forgetConnection);
    if (rc != SQLITE_OK)
        throw std::runtime_error(std::string("cannot register the report functions: ") + sqlite3_errstr(rc));
    QMutexLocker lock(&registry().mutex);
    registry().connections.insert(handle);
}

// Rounded up: a stored second s is at or after the moment m exactly when s >= ceil(m).
qint64 ceilSeconds(const QDateTime &moment)
{
    const qint64 ms = moment.toMSecsSinceEpoch();
    const qint64 seconds = ms / 1000;
    return (ms % 1000 > 0) ? seconds + 1 : seconds;
}

void requireValidDate(const QDateTime &moment)
{
    if (!moment.isValid())
        throw core::ArgumentError(QStringLiteral("period"), QStringLiteral("invalid report period"),
                                  core::ErrorCode::invalidPeriod);
}

PeriodSeconds periodSeconds(const QDateTime &start, const QDateTime &end)
{
    requireValidDate(start);
    requireValidDate(end);
    return PeriodSeconds{ceilSeconds(start), ceilSeconds(end)};
}

QList<PeriodSale> readPeriodSales(SqlConnection &connection, PeriodSeconds period)
{
    const QList<SqlRow> rows = connection.select(
        QStringLiteral("SELECT s.\"id\", s.\"discount\", s.\"sold_at\" FROM \"sales\" AS s WHERE ")
            + periodSales(QStringLiteral("s")) + QString(kInsertionOrder),
        boundsOf(period));
    QList<PeriodSale> sales;
    sales.reserve(rows.size());
    for (const SqlRow &row : rows)
        sales.append(PeriodSale{row.at(0).toString(), row.at(1).toLongLong(), row.at(2).toLongLong()});
    return sales;
}

QList<SaleFigures> readSaleFigures(SqlConnection &connection, PeriodSeconds period)
{
    // The payments of each sale, and the line totals of each discounted sale, looked up
    // by sale through their indexes: the cost follows the period, not the tables.
    ensureReportFunctions(connection);
    const QList<SqlRow> rows = connection.select(
        QStringLiteral("SELECT s.\"total\", s.\"discount\", "
                       "CASE WHEN s.\"discount\" <> 0 THEN COALESCE((SELECT korvi_sum(i.\"line_total\") FROM "
                       "\"sale_items\" AS i WHERE i.\"sale_id\" = s.\"id\"), 0) ELSE 0 END, "
                       "EXISTS (SELECT 1 FROM \"sale_payments\" AS q WHERE q.\"sale_id\" = s.\"id\" "
                       "AND q.\"deleted_at\" IS NULL), "
                       "COALESCE((SELECT korvi_sum(q.\"amount\") FROM \"sale_payments\" AS q "
                       "WHERE q.\"sale_id\" = s.\"id\" AND q.\"deleted_at\" IS NULL), 0), "
                       "s.\"payment_method\", s.\"payment_split\", s.\"sold_at\" FROM \"sales\" AS s WHERE ")
            + periodSales(QStringLiteral("s")) + QString(kInsertionOrder),
        boundsOf(period));
    QList<SaleFigures> sales;
    sales.reserve(rows.size());
    for (const SqlRow &row : rows) {
        sales.append(SaleFigures{row.at(0).toLongLong(), row.at(1).toLongLong(), row.at(2).toLongLong(),
                                 row.at(3).toLongLong() != 0, row.at(4).toLongLong(), row.at(5).toString(),
                                 optionalText(row.at(6)), row.at(7).toLongLong()});
    }
    return sales;
}

QList<ReportItem> readItems(SqlConnection &connection, PeriodSeconds period)
{
    const QList<SqlRow> rows = connection.select(
        QStringLiteral("SELECT \"sale_id\", \"product_id\", \"product_name\", \"qty\", \"qty_milli\", "
                       "\"line_total\", \"purchase_price\", \"line_discount\" FROM \"sale_items\" "
                       "WHERE \"sale_id\" IN (")
            + periodSaleIds() + QStringLiteral(") ORDER BY \"rowid\""),
        boundsOf(period));
    QList<ReportItem> items;
    items.reserve(rows.size());
    for (const SqlRow &row : rows) {
        ReportItem item;
        item.saleId = row.at(0).toString();
        item.productId = row.at(1).toString();
        item.productName = row.at(2).toString();
        item.qtyMilli =
            row.at(4).isNull() ? core::internal::saturatedMul(row.at(3).toLongLong(), 1000) : row.at(4).toLongLong();
        item.lineTotal = row.at(5).toLongLong();
        item.purchasePrice = row.at(6).toLongLong();
        if (!row.at(7).isNull())
            item.lineDiscount = row.at(7).toLongLong();
        items.append(std::move(item));
    }
    return items;
}

qint64 readLineMargins(SqlConnection &connection, PeriodSeconds period)
{
    ensureReportFunctions(connection);
    return connection
        .selectValue(QStringLiteral("SELECT COALESCE(korvi_sum(\"line_total\", korvi_line_total(COALESCE(\"qty_milli\", "
                                    "\"qty\" * 1000), \"purchase_price\")), 0) FROM \"sale_items\" "
                                    "WHERE \"sale_id\" IN (")
                         + periodSaleIds() + QStringLiteral(")"),
                     boundsOf(period))
        .toLongLong();
}

QList<std::pair<QString, QString>> readStoredFees(SqlConnection &connection, PeriodSeconds period)
{
    const QList<SqlRow> rows = connection.select(
        QStringLiteral("SELECT s.\"id\", s.\"additional_fees\" FROM \"sales\" AS s WHERE ")
            + periodSales(QStringLiteral("s"))
            + QStringLiteral(" AND s.\"additional_fees\" IS NOT NULL AND s.\"additional_fees\" <> '' "
                             "ORDER BY +s.\"rowid\""),
        boundsOf(period));
    QList<std::pair<QString, QString>> fees;
    fees.reserve(rows.size());
    for (const SqlRow &row : rows)
        fees.append({row.at(0).toString(), row.at(1).toString()});
    return fees;
}

QList<MethodAmount> readPaymentsByMethod(SqlConnection &connection, PeriodSeconds period)
{
    ensureReportFunctions(connection);
    const QList<SqlRow> rows = connection.select(
        QStringLiteral("SELECT \"method\", korvi_sum(\"amount\") FROM \"sale_payments\" WHERE \"deleted_at\" IS NULL "
                       "AND \"paid_at\" >= ?1 AND \"paid_at\" < ?2 GROUP BY \"method\" ORDER BY MIN(\"rowid\")"),
        boundsOf(period));
    QList<MethodAmount> amounts;
    amounts.reserve(rows.size());
    for (const SqlRow &row : rows)
        amounts.append(MethodAmount{row.at(0).toString(), row.at(1).toLongLong()});
    return amounts;
}

QList<DatedAmount> readDatedPayments(SqlConnection &connection, PeriodSeconds period)
{
    const QList<SqlRow> rows = connection.select(
        QStringLiteral("SELECT \"paid_at\", \"amount\" FROM \"sale_payments\" WHERE \"deleted_at\" IS NULL "
                       "AND \"paid_at\" >= ?1 AND \"paid_at\" < ?2"),
        boundsOf(period));
    QList<DatedAmount> amounts;
    amounts.reserve(rows.size());
    for (const SqlRow &row : rows)
        amounts.append(DatedAmount{row.at(0).toLongLong(), row.at(1).toLongLong()});
    return amounts;
}

QSet<QString> readSoldProductIds(SqlConnection &connection, PeriodSeconds period)
{
    const QList<SqlRow> rows = connection.select(
        QStringLiteral("SELECT DISTINCT \"product_id\" FROM \"sale_items\" WHERE \"sale_id\" IN (") + periodSaleIds()
            + QStringLiteral(")"),
        boundsOf(period));
    QSet<QString> ids;
    ids.reserve(rows.size());
    for (const SqlRow &row : rows)
        ids.insert(row.at(0).toString());
    return ids;
}

QHash<QString, std::optional<QString>> readProductCategories(SqlConnection &connection)
{
    const QList<SqlRow> rows = connection.select(QStringLiteral("SELECT \"id\", \"category_id\" FROM \"products\""));
    QHash<QString, std::optional<QString>> categories;
    categories.reserve(rows.size());
    for (const SqlRow &row : rows)
        categories.insert(row.at(0).toString(), optionalText(row.at(1)));
    return categories;
}

QHash<QString, QString> readProductNames(SqlConnection &connection)
{
    QHash<QString, QString> names;
    for (const Product &product : ProductsTable::select(connection))
        names.insert(product.id, productDisplayName(product));
    return names;
}

} // namespace korvi::data::internal
