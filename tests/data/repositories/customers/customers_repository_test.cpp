/*
 * Tests the customers repository against a temporary shop database, with a clock the tests set by
 * hand. Sales and payments are written directly through the table helpers below, so the debt and
 * spending queries can be checked on exact rows. Debt counts completed, non-deleted credit sales
 * less their non-deleted payments, and each sale counts at least zero. Spending counts completed,
 * non-deleted sales of any method at their full total. Other tests cover trimming, refusal of
 * blank names, soft deletion only when nothing is owed, the order of the watched list, and sums
 * that stop at the 64-bit limit.
 */
#include "data/repositories/customers/customers_repository.h"

#include "data/local/app_database.h"
#include "data/local/tables/sale_payments_table.h"
#include "data/local/tables/sales_table.h"
#include "support/french_names.h"
#include "support/shop_db.h"

#include <gtest/gtest.h>
#include <limits>
#include <stdexcept>

using namespace korvi::data;
using namespace korvi::test;
using namespace Qt::Literals::StringLiterals;

namespace {

// By default a row is a completed, non-deleted credit sale with no customer; tests override only
// the fields they need through designated initializers.
struct SaleRow
{
    std::optional<QString> customerId{};
    QString method = u"credit"_s;
    qint64 total = 0;
    QString status = u"completed"_s;
    bool deleted = false;
};

QString insertSale(AppDatabase &db, const SaleRow &sale)
{
    return await(db.run([sale](SqlConnection &c) {
        // Takes the next receipt number after the current maximum, starting at 1 on an empty
        // table, so every inserted sale gets its own number.
        const qint64 number = c.selectValue(u"SELECT COALESCE(MAX(receipt_number), 0) + 1 FROM sales"_s).toLongLong();
        SalesCompanion row = SalesCompanion::insert(number, sale.method, u"cashier"_s);
        row.customerId = sale.customerId;
        row.total = sale.total;
        row.status = sale.status;
        if (sale.deleted)
            row.deletedAt = QDateTime::currentDateTime();
        return SalesTable::insertReturning(c, row).id;
    }));
}

void insertPayment(AppDatabase &db, const QString &saleId, qint64 amount, bool deleted = false)
{
    await(db.run([=](SqlConnection &c) {
        SalePaymentsCompanion row = SalePaymentsCompanion::insert(saleId, amount, u"cash"_s, u"cashier"_s);
        if (deleted)
            row.deletedAt = QDateTime::currentDateTime();
        SalePaymentsTable::insert(c, row);
    }));
}

class CustomersRepositoryTest : public ::testing::Test
{
protected:
    TempShopDatabase shop;
    QDateTime now{QDate(2024, 6, 1), QTime(11, 0)};
    // The clock lambda captures this and reads now on each call, so a test moves time by assigning
    // to now.
    CustomersRepository repository{shop.db(), [this] { return now; }};

    // Calling value() on an empty optional throws, so this helper is only used with ids that
    // exist.
    Customer stored(const QString &id) { return await(repository.getCustomer(id)).value(); }
};

TEST_F(CustomersRepositoryTest, WritesTrimmedTextsAndNoValueForBlankOnes)
{
    const Customer created = await(repository.createCustomer(u"  Rasoa  "_s, u" 034 12 345 67 "_s, u"   "_s));
    EXPECT_EQ(created.name, u"Rasoa"_s);
    EXPECT_EQ(created.phone, u"034 12 345 67"_s);
    EXPECT_EQ(created.address, std::nullopt);
    EXPECT_EQ(created.nif, std::nullopt);
    EXPECT_EQ(created.createdAt, now);
    EXPECT_FALSE(created.isSynced);
    EXPECT_FALSE(created.id.isEmpty());

    // Marks the row synced so the update must be seen to reset the flag.
    await(shop.db().run([id = created.id](SqlConnection &c) {
        c.execute(u"UPDATE customers SET is_synced = 1 WHERE id = ?"_s, {id});
    }));
    now = now.addDays(1);
    // A phone of a single space is stored as no value, and the address is trimmed.
    await(repository.updateCustomer(created.id, u" Rasoa B. "_s, u" "_s, u" Lot II A 12 "_s, u"NIF-1"_s));
    const Customer updated = stored(created.id);
    EXPECT_EQ(updated.name, u"Rasoa B."_s);
    EXPECT_EQ(updated.phone, std::nullopt);
    EXPECT_EQ(updated.address, u"Lot II A 12"_s);
    EXPECT_EQ(updated.nif, u"NIF-1"_s);
    EXPECT_EQ(updated.updatedAt, now);
    EXPECT_EQ(updated.createdAt, created.createdAt);
    EXPECT_FALSE(updated.isSynced);

    // Updating an unknown id neither throws nor creates a row.
    EXPECT_NO_THROW(await(repository.updateCustomer(u"nobody"_s, u"X"_s, {}, {}, {})));
    EXPECT_EQ(await(repository.getCustomer(u"nobody"_s)), std::nullopt);
}

TEST_F(CustomersRepositoryTest, ABlankNameIsRefusedAndNothingIsWritten)
{
    const Customer kept = await(repository.createCustomer(u"Hery"_s));
    // Both a null string and spaces are refused with invalid_argument, on create and on update.
    for (const QString &blank : {QString(), u"   "_s}) {
        try {
            await(repository.createCustomer(blank, u"034"_s));
            ADD_FAILURE() << "a blank name was accepted";
        } catch (const std::invalid_argument &e) {
            EXPECT_STREQ(e.what(), "customer name required");
        }
        EXPECT_THROW(await(repository.updateCustomer(kept.id, blank, {}, {}, {})), std::invalid_argument);
    }
    auto customers = repository.watchActiveCustomers();
    ASSERT_EQ(awaitValue(*customers).size(), 1);
    EXPECT_EQ(stored(kept.id).name, u"Hery"_s);
}

TEST_F(CustomersRepositoryTest, TheDebtCountsOnlyCompletedCreditSalesAfterTheirLivePayments)
{
    const QString customer = u"c-1"_s;
    // The credit sale of 50000 less its live payment of 20000 leaves 30000. The deleted payment of
    // 10000 is ignored. The cash, cancelled and deleted sales and the sale of c-2 add nothing. The
    // overpaid sale (1000 owed, 1500 paid) counts 0 rather than −500, so the total is 30000. c-2
    // owes its whole unpaid 9000, and c-3 has no sales, so its debt is 0.
    const QString credit = insertSale(shop.db(), {.customerId = customer, .total = 50000});
    insertPayment(shop.db(), credit, 20000);
    insertPayment(shop.db(), credit, 10000, true);
    // None of these adds to the debt.
    insertSale(shop.db(), {.customerId = customer, .method = u"cash"_s, .total = 8000});
    insertSale(shop.db(), {.customerId = customer, .total = 4000, .status = u"cancelled"_s});
    insertSale(shop.db(), {.customerId = customer, .total = 3000, .deleted = true});
    insertSale(shop.db(), {.customerId = u"c-2"_s, .total = 9000});
    const QString overpaid = insertSale(shop.db(), {.customerId = customer, .total = 1000});
    insertPayment(shop.db(), overpaid, 1500);

    EXPECT_EQ(await(repository.debtOf(customer)), 30000);
    EXPECT_EQ(await(repository.debtOf(u"c-2"_s)), 9000);
    EXPECT_EQ(await(repository.debtOf(u"c-3"_s)), 0);
}

TEST_F(CustomersRepositoryTest, DeletesACustomerOnlyWhenNothingIsOwed)
{
    const Customer owing = await(repository.createCustomer(u"Bema"_s));
    const Customer clear = await(repository.createCustomer(u"Fara"_s));
    insertSale(shop.db(), {.customerId = owing.id, .total = 5000});
    // An unpaid cash sale is no debt.
    insertSale(shop.db(), {.customerId = clear.id, .method = u"cash"_s, .total = 5000});

    // "Bema" owes 5000 on credit, so the deletion is refused and the row stays unchanged.
    EXPECT_FALSE(await(repository.softDeleteIfNoDebt(owing.id)));
    EXPECT_EQ(stored(owing.id), owing);

    now = now.addSecs(60);
    EXPECT_TRUE(await(repository.softDeleteIfNoDebt(clear.id)));
    const Customer deleted = stored(clear.id);
    EXPECT_EQ(deleted.deletedAt, now);
    EXPECT_EQ(deleted.updatedAt, now);
    EXPECT_FALSE(deleted.isSynced);

    // No customer with that id: nothing is left to delete, and nothing is written.
    EXPECT_TRUE(await(repository.softDeleteIfNoDebt(u"nobody"_s)));
    // The count stays at 2, so no row was written for the unknown id.
    EXPECT_EQ(await(shop.db().run(
                  [](SqlConnection &c) { return c.selectValue(u"SELECT COUNT(*) FROM customers"_s).toLongLong(); })),
              2);

    // "Fara" is soft-deleted, so only "Bema" remains in the active list.
    auto active = repository.watchActiveCustomers();
    const QList<Customer> left = awaitValue(*active);
    ASSERT_EQ(left.size(), 1);
    EXPECT_EQ(left[0].id, owing.id);
}

TEST_F(CustomersRepositoryTest, ActiveCustomersComeByNameAndFollowChanges)
{
    await(repository.createCustomer(u"Zo"_s));
    await(repository.createCustomer(u"Andry"_s));
    auto customers = repository.watchActiveCustomers();
    const QList<Customer> first = awaitValue(*customers);
    ASSERT_EQ(first.size(), 2);
    EXPECT_EQ(first[0].name, u"Andry"_s);
    EXPECT_EQ(first[1].name, u"Zo"_s);

    await(repository.createCustomer(u"Mamy"_s));
    // Polls the watch's latest value until the third customer shows; "Mamy" then sorts between
    // "Andry" and "Zo".
    ASSERT_TRUE(waitUntil([&] { return customers->value().value().size() == 3; }));
    EXPECT_EQ(customers->value().value()[1].name, u"Mamy"_s);
}

TEST_F(CustomersRepositoryTest, ActiveCustomersComeInFrenchOrderCapitalsFirst)
{
    for (const QString &name : kUnsortedNames)
        await(repository.createCustomer(name));
    auto customers = repository.watchActiveCustomers();
    QStringList names;
    for (const Customer &customer : awaitValue(*customers))
        names.append(customer.name);
    // Names from the support header, inserted in shuffled order, must come back in the expected
    // French order.
    EXPECT_EQ(names, kNamesInFrenchOrder);

    // Two names equal but for case keep one order, whatever their random ids: capitals
    // first.
    const Customer first = await(repository.createCustomer(u"soa"_s));
    const Customer second = await(repository.createCustomer(u"Soa"_s));
    const QList<Customer> after = valueWhen(*customers, [](const auto &list) { return list.size() == 8; });
    ASSERT_EQ(after[5].name.toLower(), u"soa"_s); // between "Rakoto" and "Zoé"
    EXPECT_EQ(after[5].id, second.id);
    EXPECT_EQ(after[6].id, first.id);
}

TEST_F(CustomersRepositoryTest, SpendingCountsCompletedSalesOfEveryMethodAtTheirFullTotal)
{
    // For customer a: 12000 on credit plus 3000 in cash gives 15000. The cancelled 900 and the
    // deleted 700 are excluded. The 99000 sale has no customer, so it appears in no one's total
    // and is not a key of the map. Customer b has 2500 paid by mvola.
    insertSale(shop.db(), {.customerId = u"a"_s, .total = 12000});
    insertSale(shop.db(), {.customerId = u"a"_s, .method = u"cash"_s, .total = 3000});
    insertSale(shop.db(), {.customerId = u"a"_s, .method = u"cash"_s, .total = 900, .status = u"cancelled"_s});
    insertSale(shop.db(), {.customerId = u"a"_s, .method = u"cash"_s, .total = 700, .deleted = true});
    insertSale(shop.db(), {.customerId = u"b"_s, .method = u"mvola"_s, .total = 2500});
    insertSale(shop.db(), {.method = u"cash"_s, .total = 99000});

    EXPECT_EQ(await(repository.totalSpentOf(u"a"_s)), 15000);
    EXPECT_EQ(await(repository.totalSpentOf(u"nobody"_s)), 0);

    auto spend = repository.watchSpendByCustomer();
    EXPECT_EQ(awaitValue(*spend), (QHash<QString, qint64>{{u"a"_s, 15000}, {u"b"_s, 2500}}));

    // A further cash sale raises b to 2500 + 500 = 3000, and the watch must emit the new map.
    insertSale(shop.db(), {.customerId = u"b"_s, .method = u"cash"_s, .total = 500});
    ASSERT_TRUE(waitUntil([&] { return spend->value().value().value(u"b"_s) == 3000; }));
}

} // namespace

// A shop restored from a damaged backup may hold absurd amounts: the figures of the
// customer screens hold at the 64-bit limit rather than failing with "integer overflow".
TEST_F(CustomersRepositoryTest, ExtremeAmountsHoldAtTheLimitInsteadOfFailing)
{
    constexpr qint64 kMax = std::numeric_limits<qint64>::max();
    const QString first = insertSale(shop.db(), {.customerId = u"a"_s, .total = kMax});
    insertSale(shop.db(), {.customerId = u"a"_s, .total = kMax});
    // Two payments of kMax go to the first sale, so their sum is also past the limit.
    insertPayment(shop.db(), first, kMax);
    insertPayment(shop.db(), first, kMax);

    // Two totals of kMax would overflow, so the result stops at kMax.
    EXPECT_EQ(await(repository.totalSpentOf(u"a"_s)), kMax);
    EXPECT_EQ(awaitValue(*repository.watchSpendByCustomer()).value(u"a"_s), kMax);
    // The first sale is overpaid (it counts 0), the second owes everything.
    EXPECT_EQ(await(repository.debtOf(u"a"_s)), kMax);
}
