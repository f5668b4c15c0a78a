// Devices of one cloud account synchronising their own shop files through the hosted
// backend stand-in, with the real engine, remote and backend client.

#include "core/sale/cart.h"
#include "data/local/tables/customers_table.h"
#include "data/local/tables/products_table.h"
#include "data/local/tables/sales_table.h"
#include "data/repositories/sales/sales_repository.h"
#include "data/sync/sync_entity.h"
#include "support/hosted/hosted_backend_test.h"
#include "support/hosted/pg_connection.h"
#include "support/shop_db.h"
#include "support/sync_device.h"
#include "support/sync_rows.h"

#include <gtest/gtest.h>

namespace korvi::test {
namespace {

// Fixed ids let the product and customer seeded on device A be named by the carts and by the
// credit sale that follow.
const QString kCustomer = QStringLiteral("7d3c1b2a-0000-4000-8000-00000000c001");
const QString kProduct = QStringLiteral("7d3c1b2a-0000-4000-8000-00000000f001");

// Builds a one-item product cart for kProduct; the prices and stock passed match the product row
// the test inserts, so 2000 thousandths (two units at 2500) gives the 5000 cash total and 4000
// thousandths gives the 10000 credit total.
core::Cart productCart(qint64 qtyMilli, const QString &method)
{
    return core::Cart(core::CartKind::product)
        .addItem(kProduct, QStringLiteral("Riz"), 2500, 2000, qtyMilli, 50000)
        .withPaymentMethod(method);
}

class HostedSyncTest : public hosted::HostedBackendTest
{
protected:
    void setMaxRows(int rows)
    {
        // A fresh connection for each change; the update has no WHERE clause, so it sets max_rows
        // on every settings row, and the value stays in force until set again.
        hosted::PgConnection connection(backend().connectionString());
        connection.exec(QStringLiteral("update standin.settings set max_rows = $1"), {QByteArray::number(rows)});
    }
};

TEST_F(HostedSyncTest, ASecondDeviceEndsWithTheSameSalesTotalsAndReceiptNumbers)
{
    // One account shared by two devices, each with its own shop file but the same backend, so
    // whatever A pushes is what B pulls.
    const hosted::HostedAccount account = backend().createAccount();
    SyncDevice a(backend(), account);
    SyncDevice b(backend(), account);

    // The product and customer go straight into A's tables before any sale, because the carts and
    // the credit sale refer to them by id.
    await(a.db().run([](data::SqlConnection &c) {
        data::Product product;
        product.id = kProduct;
        product.name = QStringLiteral("Riz");
        product.createdAt = product.updatedAt = QDateTime::currentDateTime();
        product.purchasePrice = 2000;
        product.salePrice = 2500;
        product.stockQtyMilli = 50000;
        product.stockQty = 50;
        data::ProductsTable::insert(c, product);
        data::Customer customer;
        customer.id = kCustomer;
        customer.name = QStringLiteral("Rasoa");
        customer.createdAt = customer.updatedAt = QDateTime::currentDateTime();
        data::CustomersTable::insert(c, customer);
    }));
    data::SalesRepository sales(a.db());
    // A cash sale of two units, the first receipt on A.
    const data::Sale cash = await(sales.createSale(productCart(2000, QStringLiteral("cash")), QStringLiteral("u1"), std::nullopt));
    // A credit sale needs a customer and a due date; both go in through CreateSaleOptions.
    data::CreateSaleOptions credit;
    credit.customerId = kCustomer;
    credit.dueDate = QDateTime::currentDateTime().addDays(30);
    const data::Sale onCredit =
        await(sales.createSale(productCart(4000, QStringLiteral("credit")), QStringLiteral("u1"), std::nullopt, credit));
    // A cash payment of 3000 against the credit sale, so sale_payments holds a row to synchronise
    // as well.
    await(sales.recordCustomerPayment(3000, QStringLiteral("u1"), kCustomer, QStringLiteral("cash"), std::nullopt,
                                      onCredit.id, std::nullopt));

    // A sync returns "" on success; A pushes first, then B pulls, and zero waiting rows on each
    // means nothing is left unsent.
    ASSERT_EQ(a.sync(), "");
    EXPECT_EQ(waitingRows(a.db()), 0);
    ASSERT_EQ(b.sync(), "");
    EXPECT_EQ(waitingRows(b.db()), 0);

    const auto onA = syncedRows(a.db());
    const auto onB = syncedRows(b.db());
    // Each table must be non-empty on A, or the equality with B would hold without anything being
    // synchronised.
    for (const QString &table : {QStringLiteral("sales"), QStringLiteral("sale_items"), QStringLiteral("sale_payments"),
                                 QStringLiteral("products"), QStringLiteral("stock_movements"), QStringLiteral("customers")}) {
        EXPECT_FALSE(onA.value(table).isEmpty()) << table.toStdString();
        EXPECT_EQ(onA.value(table), onB.value(table)) << table.toStdString();
    }
    EXPECT_EQ(onB.value(QStringLiteral("sales")).size(), 2);
    // B keeps the receipt numbers A gave, in the same order.
    EXPECT_EQ(receiptNumbers(b.db()), (QList<qint64>{cash.receiptNumber, onCredit.receiptNumber}));
    const data::Sale creditOnB = await(b.db().run([id = onCredit.id](data::SqlConnection &c) {
        return data::SalesTable::selectSingle(c, QStringLiteral("\"id\" = ?"), {id});
    }));
    // 10000 is four units at 2500, read back from B's own file.
    EXPECT_EQ(creditOnB.total, 10000);
    EXPECT_EQ(creditOnB.paymentMethod, u"credit");
    EXPECT_EQ(cash.total, 5000);

    // Nothing changed: both devices stay as they are.
    ASSERT_EQ(a.sync(), "");
    ASSERT_EQ(b.sync(), "");
    // The snapshots taken after the first round still match, so a sync with nothing new rewrites
    // no row on either device.
    EXPECT_EQ(syncedRows(a.db()), onA);
    EXPECT_EQ(syncedRows(b.db()), onB);
}

TEST_F(HostedSyncTest, SalesRecordedOfflineOnTwoDevicesEndWithDistinctReceiptNumbers)
{
    const hosted::HostedAccount account = backend().createAccount();
    SyncDevice a(backend(), account);
    SyncDevice b(backend(), account);
    data::SalesRepository salesA(a.db());
    data::SalesRepository salesB(b.db());
    // A service cart needs no product or stock rows, so each device can sell with an empty file.
    const auto serviceCart = [] {
        return core::Cart(core::CartKind::service)
            .addItem(QStringLiteral("svc"), QStringLiteral("Coupe"), 5000, 0, 1000, 0)
            .withPaymentMethod(QStringLiteral("cash"));
    };
    // Offline, each device numbers its own first sale 1.
    EXPECT_EQ(await(salesA.createSale(serviceCart(), QStringLiteral("u1"), std::nullopt)).receiptNumber, 1);
    EXPECT_EQ(await(salesB.createSale(serviceCart(), QStringLiteral("u2"), std::nullopt)).receiptNumber, 1);

    // A pushes its sale, B then pushes and pulls, and A syncs again to receive what B's round left
    // on the backend; after that both hold receipts 1 and 2 and the same sales rows.
    ASSERT_EQ(a.sync(), "");
    ASSERT_EQ(b.sync(), "");
    ASSERT_EQ(a.sync(), "");

    EXPECT_EQ(receiptNumbers(a.db()), (QList<qint64>{1, 2}));
    EXPECT_EQ(receiptNumbers(b.db()), (QList<qint64>{1, 2}));
    EXPECT_EQ(syncedRows(a.db()).value(QStringLiteral("sales")), syncedRows(b.db()).value(QStringLiteral("sales")));
    EXPECT_EQ(waitingRows(a.db()), 0);
    EXPECT_EQ(waitingRows(b.db()), 0);
}

TEST_F(HostedSyncTest, ATableLargerThanAReplyComesThroughWhole)
{
    // With 25 rows per reply, the 130 customers need six reads: five full pages and one of 5 rows.
    setMaxRows(25);
    const hosted::HostedAccount account = backend().createAccount();
    SyncDevice a(backend(), account);
    SyncDevice b(backend(), account);
    await(a.db().run([](data::SqlConnection &c) {
        for (int n = 0; n < 130; ++n) {
            data::Customer customer;
            // Zero-padding n to twelve digits gives each customer a distinct id in the same form
            // as the other test ids.
            customer.id = QStringLiteral("00000000-0000-4000-8000-%1").arg(n, 12, 10, QLatin1Char('0'));
            customer.name = QStringLiteral("Client %1").arg(n);
            // Each customer is n seconds older than the last, so no two rows share a time.
            customer.createdAt = customer.updatedAt = QDateTime::currentDateTime().addSecs(-n);
            data::CustomersTable::insert(c, customer);
        }
    }));
    ASSERT_EQ(a.sync(), "");
    ASSERT_EQ(b.sync(), "");
    setMaxRows(1000);
    // All 130 rows on B show the pages were joined and none was lost at a page boundary.
    EXPECT_EQ(syncedRows(b.db()).value(QStringLiteral("customers")).size(), 130);
    EXPECT_EQ(syncedRows(b.db()), syncedRows(a.db()));
}

} // namespace
} // namespace korvi::test
