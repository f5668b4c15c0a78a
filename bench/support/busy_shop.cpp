/*
 * Writes a year of trade into a shop file with raw inserts in one transaction. For each sale it
 * writes three sale_items rows, then the sales row whose subtotal is their sum, then zero, one or
 * two sale_payments rows picked by i % 10. After all the sales it writes 300 expenses. Every value
 * is derived from the loop index, so each call with the same arguments writes the same rows.
 */
#include "support/busy_shop.h"

#include "data/local/sql/sql_connection.h"

#include <QVariant>

namespace korvi::bench {

using data::SqlConnection;
using data::TransactionGuard;

namespace {

constexpr int linesPerSale = 3;

} // namespace

const QDateTime yearStart = QDate(2025, 1, 1).startOfDay();
const QDateTime yearEnd = QDate(2026, 1, 1).startOfDay();

// One transaction of raw inserts. Every tenth sale is on credit with two payments; every
// tenth sale but one is an older sale without payment rows (cash or split); every other
// sale has one payment row: 50 000 payments in all.
void fillShop(SqlConnection &c, int sales, int year)
{
    TransactionGuard guard(c);
    // Ids are sale-0, sale-1… for the default year and, for example, sale-2024-0 for 2024, so
    // different years' ids differ.
    const QString prefix = year == yearStart.date().year() ? QString() : QStringLiteral("%1-").arg(year);
    const qint64 first = QDate(year, 1, 1).startOfDay().toSecsSinceEpoch();
    // Spacing between sales: a 365-day year of 31 536 000 s over 50 000 sales truncates to 630 s.
    // The last sale then falls at 49 999·630 + 30 s, inside the year.
    const qint64 step = (QDate(year + 1, 1, 1).startOfDay().toSecsSinceEpoch() - first) / sales;
    for (int i = 0; i < sales; ++i) {
        const QString id = QStringLiteral("sale-%1%2").arg(prefix).arg(i);
        const qint64 soldAt = first + qint64(i) * step + 30;
        qint64 lines = 0;
        for (int k = 0; k < linesPerSale; ++k) {
            // Quantities run from 1 000 to 2 500 milli and prices from 1 500 to 6 250. For i = 1,
            // k = 0, 1 500 × 3 250 rounds to a line total of 4 875.
            const qint64 qtyMilli = 1000 + 500 * ((i + k) % 4);
            const qint64 unitPrice = 1500 + 250 * ((i * 7 + k) % 20);
            const qint64 lineTotal = (qtyMilli * unitPrice + 500) / 1000;
            lines += lineTotal;
            // qty keeps only whole units (1 500 milli gives 1), product ids cycle over 300, and
            // every fifth sale carries a line discount of 100.
            c.execute(QStringLiteral("INSERT INTO sale_items (id, sale_id, product_id, product_name, unit_price, "
                                     "purchase_price, qty, qty_milli, line_total, line_discount) "
                                     "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                      {QString(id + QStringLiteral("-%1").arg(k)), id, QStringLiteral("product-%1").arg((i + k) % 300),
                       QStringLiteral("Article %1").arg((i + k) % 300), unitPrice, unitPrice * 7 / 10,
                       qtyMilli / 1000, qtyMilli, lineTotal, (i % 5 == 0) ? QVariant(qint64(100)) : QVariant()});
        }
        const qint64 discount = (i % 5 == 0) ? 300 : 0;
        const bool withFees = i % 7 == 0;
        const qint64 total = lines - discount + (withFees ? 1000 : 0);
        const int kind = i % 10;
        // Kind 0 is credit. Kind 1 is split when i % 20 == 1 (i = 1, 21…) and cash when it is 11.
        // All other kinds are cash.
        const QString method = kind == 0 ? QStringLiteral("credit") : kind == 1 && i % 20 == 1 ? QStringLiteral("split")
                                                                                                : QStringLiteral("cash");
        const QVariant split = method == QStringLiteral("split")
                                   ? QVariant(QStringLiteral(R"([{"m":"cash","a":%1},{"m":"mvola","a":%2}])")
                                                  .arg(total - 1000)
                                                  .arg(1000))
                                   : QVariant();
        const QVariant fees = withFees ? QVariant(QStringLiteral(R"([{"label":"Livraison","amount":1000}])")) : QVariant();
        c.execute(QStringLiteral("INSERT INTO sales (id, receipt_number, subtotal, discount, total, payment_method, "
                                 "payment_split, cashier_id, sold_at, additional_fees) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                  {id, i + 1, lines, discount, total, method, split, QStringLiteral("cashier"), soldAt, fees});
        const auto pay = [&](int n, qint64 amount, const QString &how, qint64 at) {
            c.execute(QStringLiteral("INSERT INTO sale_payments (id, sale_id, amount, method, cashier_id, paid_at) "
                                     "VALUES (?, ?, ?, ?, ?, ?)"),
                      {QString(id + QStringLiteral("-p%1").arg(n)), id, amount, how, QStringLiteral("cashier"), at});
        };
        if (kind == 0) {
            // Two payments of total/3, the second ten days later, leave about a third still owed.
            pay(0, total / 3, QStringLiteral("cash"), soldAt);
            pay(1, total / 3, QStringLiteral("mvola"), soldAt + 86400 * 10);
        } else if (kind != 1) {
            // A single payment of the whole total, by orange when i is divisible by 3, else by
            // cash.
            pay(0, total, i % 3 == 0 ? QStringLiteral("orange") : QStringLiteral("cash"), soldAt);
        }
    }
    for (int e = 0; e < 300; ++e) {
        c.execute(QStringLiteral("INSERT INTO expenses (id, category, amount, spent_at, created_by) "
                                 "VALUES (?, ?, ?, ?, 'admin')"),
                  {QStringLiteral("expense-%1%2").arg(prefix).arg(e), e % 3 == 0 ? QStringLiteral("achat_marchandises") : QStringLiteral("transport"),
                   5000 + e, first + qint64(e) * 86400});
    }
    guard.commit();
}

} // namespace korvi::bench
