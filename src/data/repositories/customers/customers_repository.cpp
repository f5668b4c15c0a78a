/*
 * Keeps customer records and derives money figures from the sales and sale_payments tables with
 * hand-written SQL. Debt comes from loading each completed, live credit sale of the customer with
 * its paid sum and handing the list to core::debtTotal. softDeleteIfNoDebt runs that same read and
 * the deletion in one transaction. Spend sums the totals of completed, live sales whatever the
 * payment method, for one customer or, in a live query over sales, grouped for all customers.
 * Write jobs check the name and clean the texts inside the job, so failures reach the caller
 * through the future.
 */
#include "data/repositories/customers/customers_repository.h"

#include "data/local/sql/name_collation.h"
#include "core/credit/unpaid_sale.h"
#include "data/local/app_database.h"
#include "data/local/rows/cell.h"
#include "data/repositories/customers/text_cleaning.h"
#include "core/error/argument_error.h"

#include <stdexcept>

using namespace Qt::Literals::StringLiterals;

namespace korvi::data {

namespace {

// Throws before any column is set, so nothing is written; "  Ana " becomes "Ana".
QString checkedName(const QString &name)
{
    QString trimmed = name.trimmed();
    if (trimmed.isEmpty())
        throw core::ArgumentError(QStringLiteral("name"), QStringLiteral("customer name required"),
                                  core::ErrorCode::nameRequired);
    return trimmed;
}

// A NULL column gives no value; any other value is read as Unix seconds.
std::optional<QDateTime> optionalTime(const QVariant &stored)
{
    if (stored.isNull())
        return std::nullopt;
    return dateTimeFromUnixSeconds(stored.toLongLong());
}

// The customer's completed credit sales with the sum of their live payment rows,
// whatever the payment date.
QList<core::UnpaidSale> readCreditSales(SqlConnection &connection, const QString &customerId)
{
    // The subquery sums each sale's payment rows that are not deleted; COALESCE turns a NULL sum
    // into 0 paid. The paid sum is the sixth column, after due_date.
    const QList<SqlRow> rows
        = connection.select(u"SELECT s.id, s.receipt_number, s.total, s.sold_at, s.due_date,"
                            " COALESCE((SELECT korvi_sum(p.amount) FROM sale_payments p"
                            "           WHERE p.sale_id = s.id AND p.deleted_at IS NULL), 0)"
                            " FROM sales s"
                            " WHERE s.customer_id = ? AND s.payment_method = 'credit' AND s.status = 'completed'"
                            " AND s.deleted_at IS NULL"_s,
                            {customerId});
    QList<core::UnpaidSale> sales;
    sales.reserve(rows.size());
    for (const SqlRow &row : rows) {
        // Indexes follow the SELECT order, so paid is read from column 5 while sold_at and
        // due_date come from 3 and 4.
        sales.append({.saleId = row.at(0).toString(),
                      .receiptNumber = row.at(1).toLongLong(),
                      .total = row.at(2).toLongLong(),
                      .paid = row.at(5).toLongLong(),
                      .soldAt = dateTimeFromUnixSeconds(row.at(3).toLongLong()),
                      .dueDate = optionalTime(row.at(4))});
    }
    return sales;
}

qint64 readDebt(SqlConnection &connection, const QString &customerId)
{
    // Reloads every credit sale of the customer on each call; debtOf and the delete check share
    // this path.
    return core::debtTotal(readCreditSales(connection, customerId));
}

} // namespace

CustomersRepository::CustomersRepository(AppDatabase &database, core::Clock clock)
    : m_database(database)
    , m_clock(std::move(clock))
{
}

QFuture<Customer> CustomersRepository::createCustomer(const QString &name, const std::optional<QString> &phone,
                                                      const std::optional<QString> &address,
                                                      const std::optional<QString> &nif)
{
    const QDateTime now = m_clock();
    // The by-copy capture gives the job its own name, texts and time rather than references to the
    // caller's arguments.
    return m_database.run([=](SqlConnection &connection) {
        CustomersCompanion row = CustomersCompanion::insert(checkedName(name));
        row.phone = cleanText(phone);
        row.address = cleanText(address);
        row.nif = cleanText(nif);
        row.createdAt = now;
        row.updatedAt = now;
        return CustomersTable::insertReturning(connection, row);
    });
}

QFuture<void> CustomersRepository::updateCustomer(const QString &id, const QString &name,
                                                  const std::optional<QString> &phone,
                                                  const std::optional<QString> &address,
                                                  const std::optional<QString> &nif)
{
    const QDateTime now = m_clock();
    return m_database.run([=](SqlConnection &connection) {
        // All four texts go into the change; the phone, address and NIF are cleaned the same way
        // as in createCustomer.
        CustomersCompanion changes;
        changes.name = checkedName(name);
        changes.phone = cleanText(phone);
        changes.address = cleanText(address);
        changes.nif = cleanText(nif);
        CustomersTable::update(connection, changes, u"id = ?"_s, {id}, now);
    });
}

QFuture<std::optional<Customer>> CustomersRepository::getCustomer(const QString &customerId)
{
    return m_database.run([customerId](SqlConnection &connection) {
        return CustomersTable::selectSingleOrNull(connection, u"id = ?"_s, {customerId});
    });
}

std::shared_ptr<core::LiveSource<QList<Customer>>> CustomersRepository::watchActiveCustomers()
{
    // The query depends only on the customers table, so new sales or payments do not refresh this
    // list.
    return m_database.watch({u"customers"_s}, [](SqlConnection &connection) {
        return CustomersTable::select(connection, u"deleted_at IS NULL"_s, {}, kByNameThenId);
    });
}

QFuture<qint64> CustomersRepository::debtOf(const QString &customerId)
{
    return m_database.run([customerId](SqlConnection &connection) { return readDebt(connection, customerId); });
}

// The debt check and the deletion are one transaction, so that a credit sale
// recorded in between cannot slip under a customer that is being deleted.
QFuture<bool> CustomersRepository::softDeleteIfNoDebt(const QString &customerId)
{
    const QDateTime now = m_clock();
    return m_database.transaction([customerId, now](SqlConnection &connection) {
        // Only a positive debt blocks the deletion; a debt of zero or below lets the customer be
        // marked deleted.
        if (readDebt(connection, customerId) > 0)
            return false;
        CustomersCompanion deletion;
        deletion.deletedAt = now;
        // No row with that id (gone meanwhile): nothing is left to delete, which is
        // what the caller asked for.
        CustomersTable::update(connection, deletion, u"id = ?"_s, {customerId}, now);
        return true;
    });
}

QFuture<qint64> CustomersRepository::totalSpentOf(const QString &customerId)
{
    return m_database.run([customerId](SqlConnection &connection) {
        // COALESCE gives 0 to a customer with no completed, live sale.
        return connection
            .selectValue(u"SELECT COALESCE(korvi_sum(total), 0) FROM sales"
                         " WHERE customer_id = ? AND status = 'completed' AND deleted_at IS NULL"_s,
                         {customerId})
            .toLongLong();
    });
}

std::shared_ptr<core::LiveSource<QHash<QString, qint64>>> CustomersRepository::watchSpendByCustomer()
{
    // Depends on the sales table only. Sales without a customer are skipped, and a customer with
    // no completed sale gets no entry.
    return m_database.watch({u"sales"_s}, [](SqlConnection &connection) {
        const QList<SqlRow> rows
            = connection.select(u"SELECT customer_id, korvi_sum(total) FROM sales"
                                " WHERE customer_id IS NOT NULL AND status = 'completed' AND deleted_at IS NULL"
                                " GROUP BY customer_id"_s);
        QHash<QString, qint64> spend;
        spend.reserve(rows.size());
        for (const SqlRow &row : rows)
            spend.insert(row.at(0).toString(), row.at(1).toLongLong());
        return spend;
    });
}

} // namespace korvi::data
