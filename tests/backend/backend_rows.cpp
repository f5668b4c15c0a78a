/*
 * Builds the requests these tests make the way devices make them. sampleRow assembles a full row
 * for any synced table. upsertRows posts rows that merge on the (shopId, id) pair. readShopRows
 * fetches one shop's rows ordered by updatedAt. syncSales calls the receipt-number procedure. Rows
 * from sampleRow feed upsertRows or syncSales, and readShopRows reads them back so tests can
 * compare. compact turns any JSON value into bytes.
 */
#include "backend_rows.h"

#include <QJsonDocument>
#include <QUrlQuery>

namespace korvi::test::hosted {

// The list is a function-local static, built once on first call and shared by reference
// afterwards.
const QStringList &syncedTables()
{
    static const QStringList tables{
        QStringLiteral("users"),         QStringLiteral("settings"),      QStringLiteral("categories"),
        QStringLiteral("products"),      QStringLiteral("stock_movements"), QStringLiteral("sales"),
        QStringLiteral("sale_items"),    QStringLiteral("customers"),     QStringLiteral("services"),
        QStringLiteral("sale_payments"), QStringLiteral("deliveries"),    QStringLiteral("expenses"),
        QStringLiteral("cash_sessions"), QStringLiteral("cash_movements")};
    return tables;
}

QJsonObject sampleRow(const QString &table, const QString &id, const QString &shopId, const QString &updatedAt)
{
    // createdAt and every instant-valued sample column share this one UTC instant. updatedAt comes
    // from the caller, so tests can set the order rows read back in. The sale_payments and
    // deliveries dates carry no zone, as local-time text.
    const QString instant = QStringLiteral("2024-05-01T09:00:00.000Z");
    // Holds each table's columns beyond id, the stamps and shopId, and is rebuilt on every call.
    // References such as "p1", "u1", "s1" or "cs1" are fixed literals whatever id and shopId are
    // passed.
    const QHash<QString, QJsonObject> own{
        {QStringLiteral("users"), {{"name", "Patron"}, {"role", "admin"}, {"pinHash", "hash"}, {"phone", QJsonValue()}, {"active", true}}},
        {QStringLiteral("settings"), {{"shopName", "Épicerie Soa"}, {"defaultLowStockThreshold", 5}, {"loyaltyTiers", "[]"}}},
        {QStringLiteral("categories"), {{"name", "Boissons"}, {"icon", "🥤"}}},
        {QStringLiteral("products"), {{"name", "Riz"}, {"purchasePrice", 1000}, {"salePrice", 1500}, {"stockQty", 3},
                                      {"stockQtyMilli", 3000}, {"lowStockThreshold", 5}, {"active", true},
                                      {"attributes", "[{\"name\":\"Unité\",\"value\":\"kg\"}]"}}},
        {QStringLiteral("stock_movements"), {{"productId", "p1"}, {"type", "in"}, {"qty", 2}, {"occurredAt", instant}, {"createdBy", "u1"}}},
        {QStringLiteral("sales"), {{"receiptNumber", 1}, {"subtotal", 1500}, {"discount", 0}, {"total", 1500},
                                   {"paymentMethod", "cash"}, {"cashierId", "u1"}, {"status", "completed"},
                                   {"soldAt", instant}, {"kind", "product"}}},
        {QStringLiteral("sale_items"), {{"saleId", "s1"}, {"productId", "p1"}, {"productName", "Riz"}, {"unitPrice", 1500},
                                        {"purchasePrice", 1000}, {"qty", 1}, {"lineTotal", 1500}}},
        {QStringLiteral("customers"), {{"name", "Rakoto"}, {"phone", "0341234567"}}},
        {QStringLiteral("services"), {{"name", "Photocopie"}, {"defaultPrice", 200}, {"active", true}}},
        {QStringLiteral("sale_payments"), {{"saleId", "s1"}, {"amount", 500}, {"method", "cash"}, {"cashierId", "u1"},
                                           {"paidAt", "2024-05-01T13:00:00.000"}}},
        {QStringLiteral("deliveries"), {{"customerId", "c1"}, {"scheduledAt", "2024-05-02T09:30:00.000"}, {"status", "planned"}}},
        {QStringLiteral("expenses"), {{"category", "loyer"}, {"amount", 50000}, {"spentAt", instant}, {"createdBy", "u1"},
                                      {"paidFromCash", true}, {"isFixedMonthly", false}}},
        {QStringLiteral("cash_sessions"), {{"openingFloat", 10000}, {"openedBy", "u1"}, {"cashierName", "Patron"},
                                           {"openedAt", instant}, {"status", "open"}}},
        {QStringLiteral("cash_movements"), {{"sessionId", "cs1"}, {"type", "in"}, {"amount", 2000}, {"createdBy", "u1"},
                                            {"occurredAt", instant}}},
    };
    // deletedAt is an explicit JSON null rather than absent, so the key is part of every row and
    // of the upsert's column list.
    QJsonObject row{{"id", id}, {"createdAt", instant}, {"updatedAt", updatedAt}, {"deletedAt", QJsonValue()}};
    // QHash::value gives an empty object for a table missing from own, so such a row holds only
    // id, the stamps and shopId.
    const QJsonObject columns = own.value(table);
    for (auto it = columns.begin(); it != columns.end(); ++it)
        row.insert(it.key(), it.value());
    // Inserted after the table's own columns, so the caller's shopId is the one stored.
    row.insert(QStringLiteral("shopId"), shopId);
    return row;
}

HostedReply upsertRows(HostedClient &client, const QString &table, const QJsonArray &rows)
{
    // Collects the union of keys over all rows in first-seen order, each wrapped in double quotes.
    // QJsonObject::keys is sorted, so rows {id, a} and {id, b} give "a","id","b".
    QStringList columns;
    for (const QJsonValue &row : rows) {
        for (const QString &key : row.toObject().keys()) {
            // The quoted form is compared, so a key shared by several rows is listed once.
            if (!columns.contains(u'"' + key + u'"'))
                columns << u'"' + key + u'"';
        }
    }
    QUrlQuery query;
    // The conflict target is the (shopId, id) pair, and the Prefer header below asks for a row
    // already holding that pair to be merged rather than refused.
    query.addQueryItem(QStringLiteral("on_conflict"), QStringLiteral("shopId,id"));
    query.addQueryItem(QStringLiteral("columns"), columns.join(u','));
    return client.post(QStringLiteral("/rest/v1/") + table, QJsonDocument(rows).toJson(QJsonDocument::Compact), query,
                       {{"Prefer", "resolution=merge-duplicates"}});
}

HostedReply readShopRows(HostedClient &client, const QString &table, const QString &shopId,
                         const QList<QPair<QString, QString>> &extra)
{
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("select"), QStringLiteral("*"));
    query.addQueryItem(QStringLiteral("shopId"), QStringLiteral("eq.") + shopId);
    // Ascending updatedAt with nulls last is the order the paging tests count positions in.
    query.addQueryItem(QStringLiteral("order"), QStringLiteral("updatedAt.asc.nullslast"));
    // Extra items are appended after the defaults, and a key may repeat, as with an updatedAt
    // lower and upper bound sent together.
    for (const auto &[key, value] : extra)
        query.addQueryItem(key, value);
    return client.get(QStringLiteral("/rest/v1/") + table, query);
}

HostedReply syncSales(HostedClient &client, const QString &shopId, const QJsonArray &rows)
{
    const QJsonObject parameters{{"p_shop_id", shopId}, {"p_rows", rows}};
    // The procedure's parameters are named p_shop_id and p_rows, and the sales go as one JSON
    // array under p_rows.
    return client.post(QStringLiteral("/rest/v1/rpc/sync_sales_with_receipt_numbers"),
                       QJsonDocument(parameters).toJson(QJsonDocument::Compact));
}

// Arrays and objects become compact JSON text. Any other value goes through QVariant, so a string
// yields its own text without quotes.
QByteArray compact(const QJsonValue &value)
{
    if (value.isArray())
        return QJsonDocument(value.toArray()).toJson(QJsonDocument::Compact);
    if (value.isObject())
        return QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact);
    return value.toVariant().toByteArray();
}

} // namespace korvi::test::hosted
