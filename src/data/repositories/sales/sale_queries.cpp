/*
 * Reads credit sales with the amount paid on each, and folds them into per-customer debts.
 * creditSales runs one statement that filters the sales and sums their live payments. debtsOf
 * relies on that oldest-first order to group customers and to date their debts. paidTotal sums the
 * payments of one sale for the payment transactions.
 */
#include "data/repositories/sales/sale_queries.h"

#include "data/local/rows/cell.h"
#include "data/local/sql/sql_connection.h"
#include "data/repositories/reports/report_sources.h"

#include <QHash>
#include <algorithm>

namespace korvi::data::sale_queries {

QList<CreditSale> creditSales(SqlConnection &connection, const std::optional<QString> &customerId)
{
    // Without a customer, every sale that has a customer id qualifies.
    const QString owner = customerId ? QStringLiteral("s.\"customer_id\" = ?")
                                     : QStringLiteral("s.\"customer_id\" IS NOT NULL");
    QVariantList params{QStringLiteral("credit"), QStringLiteral("completed")};
    if (customerId)
        params.append(*customerId);
    // The payments are summed only for the sales listed, and without one bound
    // parameter per sale, however many there are.
    const QString sql = QStringLiteral(
        "SELECT s.\"id\", s.\"customer_id\", s.\"receipt_number\", s.\"total\", s.\"sold_at\", s.\"due_date\", "
        "COALESCE(p.\"paid\", 0) "
        "FROM \"sales\" s LEFT JOIN ("
        "  SELECT \"sale_id\", korvi_sum(\"amount\") AS \"paid\" FROM \"sale_payments\" "
        "  WHERE \"deleted_at\" IS NULL AND \"sale_id\" IN (SELECT s.\"id\" FROM \"sales\" s WHERE %1) "
        "  GROUP BY \"sale_id\") p ON p.\"sale_id\" = s.\"id\" "
        "WHERE %1 "
        "ORDER BY s.\"sold_at\" ASC, s.\"receipt_number\" ASC")
                            .arg(QStringLiteral("s.\"payment_method\" = ? AND s.\"status\" = ? AND ") + owner
                                 + QStringLiteral(" AND s.\"deleted_at\" IS NULL"));
    // Run before each statement here that calls korvi_sum.
    internal::ensureReportFunctions(connection);
    // The filter appears twice in the statement, inside the payment subquery and in the outer
    // WHERE, so the list is bound twice. With a customer id that makes six values: credit,
    // completed, id, credit, completed, id.
    const QList<SqlRow> rows = connection.select(sql, params + params);

    QList<CreditSale> sales;
    sales.reserve(rows.size());
    for (const SqlRow &row : rows) {
        core::UnpaidSale sale;
        sale.saleId = row.at(0).toString();
        sale.receiptNumber = row.at(2).toLongLong();
        sale.total = row.at(3).toLongLong();
        sale.soldAt = dateTimeFromUnixSeconds(row.at(4).toLongLong());
        // A NULL due date reads as an invalid variant and leaves the sale without one.
        if (row.at(5).isValid())
            sale.dueDate = dateTimeFromUnixSeconds(row.at(5).toLongLong());
        // COALESCE made this 0 for a sale with no live payments.
        sale.paid = row.at(6).toLongLong();
        sales.append({row.at(1).toString(), sale});
    }
    return sales;
}

QList<CustomerDebt> debtsOf(const QList<CreditSale> &sales)
{
    QHash<QString, QList<core::UnpaidSale>> byCustomer;
    // QHash keeps no order, so the first-seen order of customers is kept aside. Since sales come
    // oldest first, that is the order of each customer's oldest credit sale.
    QStringList order;
    for (const CreditSale &credit : sales) {
        auto it = byCustomer.find(credit.customerId);
        if (it == byCustomer.end()) {
            order.append(credit.customerId);
            it = byCustomer.insert(credit.customerId, {});
        }
        it->append(credit.sale);
    }

    QList<CustomerDebt> debts;
    for (const QString &customerId : order) {
        const QList<core::UnpaidSale> &owed = byCustomer.value(customerId);
        const qint64 amount = core::debtTotal(owed);
        // Customers whose total is below 1 Ar, fully paid ones among them, get no entry.
        if (amount < 1)
            continue;
        // Sales come oldest first: the first one still owing dates the debt.
        const auto oldest = std::find_if(owed.cbegin(), owed.cend(), [](const auto &s) { return s.isOpen(); });
        debts.append({customerId, amount, oldest->soldAt});
    }
    // The sort is stable, so customers with the same date keep their first-seen order. E.g. A has
    // a paid January sale and an owing March one, and B owes from February: A comes before B
    // before sorting, and B (February) before A (March) after it.
    std::stable_sort(debts.begin(), debts.end(),
                     [](const CustomerDebt &a, const CustomerDebt &b) { return a.oldestSoldAt < b.oldestSoldAt; });
    return debts;
}

qint64 paidTotal(SqlConnection &connection, const QString &saleId)
{
    internal::ensureReportFunctions(connection);
    // COALESCE gives 0 when the sale has no live payment rows.
    return connection
        .selectValue(QStringLiteral("SELECT COALESCE(korvi_sum(\"amount\"), 0) FROM \"sale_payments\" "
                                    "WHERE \"sale_id\" = ? AND \"deleted_at\" IS NULL"),
                     {saleId})
        .toLongLong();
}

} // namespace korvi::data::sale_queries
