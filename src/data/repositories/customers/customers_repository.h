#pragma once

#include "core/time/clock.h"
#include "core/live/live_source.h"
#include "data/local/tables/customers_table.h"

#include <QFuture>
#include <QHash>
#include <QList>
#include <QString>
#include <memory>
#include <optional>

namespace korvi::data {

class AppDatabase;

// The shop's customer file, with what each customer owes on credit and has spent.
// Names are stored trimmed; phone, address and NIF trimmed, or no value when
// blank. A blank name is refused with std::invalid_argument "customer name required".
class CustomersRepository
{
public:
    explicit CustomersRepository(AppDatabase &database, core::Clock clock = core::systemClock());

    QFuture<Customer> createCustomer(const QString &name, const std::optional<QString> &phone = std::nullopt,
                                     const std::optional<QString> &address = std::nullopt,
                                     const std::optional<QString> &nif = std::nullopt);

    // Rewrites the four texts of the customer with that id, deleted or not; an
    // unknown id changes nothing and is no error.
    QFuture<void> updateCustomer(const QString &id, const QString &name, const std::optional<QString> &phone,
                                 const std::optional<QString> &address, const std::optional<QString> &nif);

    // The customer with that id, deleted or not, or none.
    QFuture<std::optional<Customer>> getCustomer(const QString &customerId);

    // Customers that are not deleted, by name.
    std::shared_ptr<core::LiveSource<QList<Customer>>> watchActiveCustomers();

    // What the customer still owes on completed credit sales (other methods never
    // leave a debt), after every payment row that is not deleted.
    QFuture<qint64> debtOf(const QString &customerId);

    // Marks the customer deleted when nothing is owed. False when the customer
    // owes something; true when no customer has that id (nothing is left to delete).
    QFuture<bool> softDeleteIfNoDebt(const QString &customerId);

    // The sum of the totals of the customer's completed sales, credit sales at
    // their full total.
    QFuture<qint64> totalSpentOf(const QString &customerId);

    // For every customer with a completed sale: the sum of those sales' totals.
    std::shared_ptr<core::LiveSource<QHash<QString, qint64>>> watchSpendByCustomer();

private:
    AppDatabase &m_database;
    core::Clock m_clock;
};

} // namespace korvi::data
