#include "data/repositories/reports/report_sources.h"

#include "data/local/sql/sql_connection.h"
#include "data/local/tables/products_table.h"

namespace korvi::data::internal {

namespace {

// The ids of the period's sales; ?1 and ?2 are the period's bounds in seconds.
const QString periodSaleIds = QStringLiteral("SELECT \"id\" FROM \"sales\" WHERE \"status\" = 'completed' "
                                             "AND \"deleted_at\" IS NULL AND \"sold_at\" >= ?1 AND \"sold_at\" < ?2");

QVariantList boundsOf(PeriodSeconds period)
{
    return {period.from, period.to};
}

// Rounded up: a stored second s is at or after the moment m exactly when s >= ceil(m).
qint64 ceilSeconds(const QDateTime &moment)
{
    const qint64 ms = moment.toMSecsSinceEpoch();
    const qint64 seconds = ms / 1000;
    return (ms % 1000 > 0) ? seconds + 1 : seconds;
}

std::optional<QString> optionalText(const QVariant &value)
{
    if (value.isNull())
        return std::nullopt;
    return value.toString();
}

} // namespace

PeriodSeconds periodSeconds(const QDateTime &start, const QDateTime &end)
{
    return PeriodSeconds{ceilSeconds(start), ceilSeconds(end)};
}

QList<ReportSale> readCompletedSales(SqlConnection &connection, PeriodSeconds period)
{
    const QList<SqlRow> rows = connection.select(
        QStringLiteral("SELECT \"id\", \"total\", \"discount\", \"payment_method\", \"payment_split\", "
                       "\"additional_fees\", \"sold_at\" FROM \"sales\" WHERE \"status\" = 'completed' "
                       "AND \"deleted_at\" IS NULL AND \"sold_at\" >= ?1 AND \"sold_at\" < ?2 ORDER BY \"rowid\""),
        boundsOf(period));
    QList<ReportSale> sales;
    sales.reserve(rows.size());
    for (const SqlRow &row : rows) {
        sales.append(ReportSale{row.at(0).toString(), row.at(1).toLongLong(), row.at(2).toLongLong(),
                                row.at(3).toString(), optionalText(row.at(4)), optionalText(row.at(5)),
                                row.at(6).toLongLong()});
    }
    return sales;
}

QList<ReportPayment> readPayments(SqlConnection &connection, PeriodSeconds period)
{
    const QList<SqlRow> rows = connection.select(
        QStringLiteral("SELECT \"sale_id\", \"amount\", \"method\", \"paid_at\" FROM \"sale_payments\" "
                       "WHERE \"deleted_at\" IS NULL AND \"paid_at\" >= ?1 AND \"paid_at\" < ?2 ORDER BY \"rowid\""),
        boundsOf(period));
    QList<ReportPayment> payments;
    payments.reserve(rows.size());
    for (const SqlRow &row : rows) {
        payments.append(
            ReportPayment{row.at(0).toString(), row.at(1).toLongLong(), row.at(2).toString(), row.at(3).toLongLong()});
    }
    return payments;
}

QList<ReportItem> readItems(SqlConnection &connection, PeriodSeconds period)
{
    const QList<SqlRow> rows = connection.select(
        QStringLiteral("SELECT \"sale_id\", \"product_id\", \"product_name\", \"qty\", \"qty_milli\", "
                       "\"line_total\", \"purchase_price\", \"line_discount\" FROM \"sale_items\" "
                       "WHERE \"sale_id\" IN (")
            + periodSaleIds + QStringLiteral(") ORDER BY \"rowid\""),
        boundsOf(period));
    QList<ReportItem> items;
    items.reserve(rows.size());
    for (const SqlRow &row : rows) {
        ReportItem item;
        item.saleId = row.at(0).toString();
        item.productId = row.at(1).toString();
        item.productName = row.at(2).toString();
        item.qtyMilli = row.at(4).isNull() ? row.at(3).toLongLong() * 1000 : row.at(4).toLongLong();
        item.lineTotal = row.at(5).toLongLong();
        item.purchasePrice = row.at(6).toLongLong();
        if (!row.at(7).isNull())
            item.lineDiscount = row.at(7).toLongLong();
        items.append(std::move(item));
    }
    return items;
}

QHash<QString, qint64> readPaidTotals(SqlConnection &connection, PeriodSeconds period)
{
    const QList<SqlRow> rows = connection.select(
        QStringLiteral("SELECT \"sale_id\", SUM(\"amount\") FROM \"sale_payments\" "
                       "WHERE \"deleted_at\" IS NULL AND \"sale_id\" IN (")
            + periodSaleIds + QStringLiteral(") GROUP BY \"sale_id\""),
        boundsOf(period));
    QHash<QString, qint64> paid;
    paid.reserve(rows.size());
    for (const SqlRow &row : rows)
        paid.insert(row.at(0).toString(), row.at(1).toLongLong());
    return paid;
}

QSet<QString> readSoldProductIds(SqlConnection &connection, PeriodSeconds period)
{
    const QList<SqlRow> rows = connection.select(
        QStringLiteral("SELECT DISTINCT \"product_id\" FROM \"sale_items\" WHERE \"sale_id\" IN (") + periodSaleIds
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
