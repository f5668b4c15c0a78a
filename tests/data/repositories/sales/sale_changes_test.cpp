/*
 * Exercises the repository calls that change existing sales: customer payments against credit
 * sales, customer name edits and cancellations, plus the clamping of paid totals. Tests build rows
 * through the fixture helpers or write tables directly with onDb, then read them back with
 * saleRow, product, movements and count. setNow moves the clock that stamps paidAt, updatedAt and
 * occurredAt, so each test sets it before the step whose timestamp it checks. Refusals are
 * compared as the text of the expected exception type returned by failureOf.
 */
#include "sales_fixture.h"

#include "core/error/argument_error.h"

#include <limits>

using namespace korvi;
using namespace korvi::data;
using korvi::test::SalesDbTest;
using korvi::test::kCashier;
using korvi::test::cartOf;
using korvi::test::await;
using korvi::test::failureOf;
using korvi::test::awaitValue;

namespace {

// Default customer for pay and for the credit sales these tests open.
const QString kC1 = QStringLiteral("c1");

class SaleChangesTest : public SalesDbTest
{
protected:
    // Fixes the method, reference and session to mvola, MP-7 and session-2, so the settling test
    // can check each of those fields on the returned row.
    QFuture<QList<SalePayment>> pay(qint64 amount, const QString &saleId, const QString &customerId = kC1)
    {
        return sales.recordCustomerPayment(amount, kCashier, customerId, QStringLiteral("mvola"),
                                           QStringLiteral("MP-7"), saleId, QStringLiteral("session-2"));
    }
};

TEST_F(SaleChangesTest, CreditPaymentSettlesTheSaleAndClearsItsReminder)
{
    const QDateTime due = kMorning.addDays(15);
    // A 10 000 total with 4 000 down leaves 6 000 owed and sets the reminder to due.
    const Sale sale = creditSale(kC1, 10000, 4000, due);
    ASSERT_EQ(sale.nextPaymentReminderAt, due);

    // 6 001 is one more than the 6 000 still owed.
    EXPECT_EQ(failureOf<std::invalid_argument>(pay(6001, sale.id)), "payment refused: PaymentRefusal.exceedsDebt");
    EXPECT_EQ(failureOf<std::invalid_argument>(pay(0, sale.id)), "payment refused: PaymentRefusal.invalidAmount");
    // Only the down payment's row exists: neither refused payment wrote anything.
    EXPECT_EQ(count(QStringLiteral("sale_payments")), 1);

    setNow(kMorning.addDays(2));
    await(pay(5999, sale.id));
    // After 4 000 + 5 999 = 9 999 paid, 1 is still owed, so the reminder stays.
    EXPECT_EQ(saleRow(sale.id).nextPaymentReminderAt, due); // 1 Ar still owed

    setNow(kMorning.addDays(3));
    // The final 1 brings the paid total to exactly 10 000, which settles the sale.
    const QList<SalePayment> last = await(pay(1, sale.id));
    ASSERT_EQ(last.size(), 1);
    EXPECT_EQ(last[0].saleId, sale.id);
    EXPECT_EQ(last[0].amount, 1);
    EXPECT_EQ(last[0].method, u"mvola");
    EXPECT_EQ(last[0].reference, u"MP-7");
    EXPECT_EQ(last[0].cashierId, kCashier);
    EXPECT_EQ(last[0].sessionId, u"session-2");
    EXPECT_EQ(last[0].paidAt, now());
    EXPECT_FALSE(last[0].isSynced);

    // Settling clears the reminder, stamps updatedAt with the payment's clock and marks the sale
    // unsynced.
    const Sale settled = saleRow(sale.id);
    EXPECT_FALSE(settled.nextPaymentReminderAt.has_value());
    EXPECT_EQ(settled.updatedAt, now());
    EXPECT_FALSE(settled.isSynced);
    // Nothing is owed now, so even 1 exceeds the debt.
    EXPECT_EQ(failureOf<std::invalid_argument>(pay(1, sale.id)), "payment refused: PaymentRefusal.exceedsDebt");
}

TEST_F(SaleChangesTest, PaymentOfSixThousandOnFourThousandPaidIsOneRow)
{
    const Sale sale = creditSale(kC1, 10000, 4000, kMorning.addDays(15));
    // Paying exactly the 6 000 left is accepted as a single row, so the debt limit is inclusive.
    EXPECT_EQ(await(pay(6000, sale.id)).size(), 1);
    EXPECT_EQ(count(QStringLiteral("sale_payments")), 2);
    EXPECT_FALSE(saleRow(sale.id).nextPaymentReminderAt.has_value());
}

TEST_F(SaleChangesTest, PaymentRefusesASaleThatIsNotAnOpenCreditSaleOfTheCustomer)
{
    // A cash sale with a customer attached is still not a credit sale.
    const Sale cash = record(cartOf({{QStringLiteral("svc"), 1000}}, QStringLiteral("cash"), core::CartKind::service)
                                 .withCustomer(kC1, 0, std::nullopt));
    const Sale cancelled = creditSale(kC1, 3000);
    await(sales.cancelSale(QStringLiteral("erreur"), cancelled.id, kCashier));
    const Sale deleted = creditSale(kC1, 3000);
    markDeleted(QStringLiteral("sales"), deleted.id);
    const Sale othersSale = creditSale(QStringLiteral("c2"), 3000);

    const struct
    {
        const char *name;
        QString saleId;
    } cases[] = {{"cash sale", cash.id},
                 {"cancelled credit sale", cancelled.id},
                 {"deleted credit sale", deleted.id},
                 {"another customer's sale", othersSale.id},
                 {"unknown id", QStringLiteral("missing")}};
    // All five cases fail with the same message, so the caller cannot tell which condition refused
    // the payment.
    for (const auto &c : cases)
        EXPECT_EQ(failureOf<std::invalid_argument>(pay(100, c.saleId)), "payment refused: unknown or paid sale")
            << c.name;
    EXPECT_EQ(count(QStringLiteral("sale_payments")), 1); // the cash sale's own row
}

TEST_F(SaleChangesTest, ACollectionHandedInTwiceIsRecordedOnce)
{
    const Sale sale = creditSale(kC1, 10000);
    // Both calls pass the same collection id, collection-1, as the last argument.
    const auto collect = [&] {
        return sales.recordCustomerPayment(3000, kCashier, kC1, QStringLiteral("cash"), std::nullopt, sale.id,
                                           std::nullopt, QStringLiteral("collection-1"));
    };
    // Both queued before either runs, as a double press does.
    QFuture<QList<SalePayment>> first = collect();
    QFuture<QList<SalePayment>> second = collect();
    const QList<SalePayment> firstRows = await(first);
    const QList<SalePayment> secondRows = await(second);
    ASSERT_EQ(firstRows.size(), 1);
    // The collection id becomes the payment row's id. The second request returns that same row
    // instead of inserting another.
    EXPECT_EQ(firstRows[0].id, u"collection-1");
    EXPECT_EQ(secondRows, firstRows);
    EXPECT_EQ(count(QStringLiteral("sale_payments")), 1);
    EXPECT_EQ(await(sales.paidTotalForSale(sale.id)), 3000);

    // Another collection of the same amount is another payment.
    await(sales.recordCustomerPayment(3000, kCashier, kC1, QStringLiteral("cash"), std::nullopt, sale.id,
                                      std::nullopt, QStringLiteral("collection-2")));
    // A different collection id with the same amount adds 3 000 more: 3 000 + 3 000 = 6 000.
    EXPECT_EQ(await(sales.paidTotalForSale(sale.id)), 6000);
}

TEST_F(SaleChangesTest, ACollectionIsOneTransaction)
{
    const QDateTime due = kMorning.addDays(15);
    const Sale sale = creditSale(kC1, 10000, 0, due);
    // The sale's reminder cannot be written: the payment row goes with it.
    onDb([](data::SqlConnection &c) {
        // Aborts every update of sales, which makes the reminder write fail.
        c.execute(QStringLiteral("CREATE TRIGGER refuse_reminder BEFORE UPDATE ON sales "
                                 "BEGIN SELECT RAISE(ABORT, 'disk full'); END"));
    });
    // No payment row and an unchanged reminder show the payment insert was rolled back together
    // with the failed sale update.
    EXPECT_THROW(await(pay(4000, sale.id)), std::exception);
    EXPECT_EQ(count(QStringLiteral("sale_payments")), 0);
    EXPECT_EQ(saleRow(sale.id).nextPaymentReminderAt, due);
}

TEST_F(SaleChangesTest, CustomerNameIsTrimmedAndBlankClearsIt)
{
    const Sale sale = record(cartOf({{QStringLiteral("svc"), 1000}}, QStringLiteral("cash"), core::CartKind::service));
    await(sales.cancelSale(QStringLiteral("erreur"), sale.id, kCashier)); // whatever the status

    setNow(kMorning.addSecs(60));
    // Surrounding spaces are trimmed, and updatedAt takes the clock moved a minute on.
    await(sales.setCustomerName(sale.id, QStringLiteral("  Hery  ")));
    EXPECT_EQ(saleRow(sale.id).customerName, u"Hery");
    EXPECT_EQ(saleRow(sale.id).updatedAt, now());

    // A name of spaces only trims to empty and is stored as null.
    await(sales.setCustomerName(sale.id, QStringLiteral("   ")));
    EXPECT_FALSE(saleRow(sale.id).customerName.has_value());
    // An unknown sale id is ignored rather than refused.
    EXPECT_NO_THROW(await(sales.setCustomerName(QStringLiteral("missing"), QStringLiteral("Hery"))));
}

TEST_F(SaleChangesTest, CancellingReturnsTheStockOnceAndKeepsThePayments)
{
    const QString rice = addProduct(QStringLiteral("Riz"), 10000);
    const Sale sale = record(cartOf({{rice, 2500}}));
    // Selling 2 500 thousandths out of 10 000 leaves 7 500.
    ASSERT_EQ(product(rice).stockQtyMilli, 7500);

    setNow(kMorning.addSecs(3600));
    // Cancelled by admin-1, not by the cashier who sold, with a padded reason that is stored
    // trimmed.
    await(sales.cancelSale(QStringLiteral("  erreur de caisse "), sale.id, QStringLiteral("admin-1")));

    const Product back = product(rice);
    EXPECT_EQ(back.stockQtyMilli, 10000);
    // stockQty is the whole-unit view: 10 000 thousandths give 10.
    EXPECT_EQ(back.stockQty, 10);
    const StockMovement returned = movements().last();
    EXPECT_EQ(returned.type, u"adjustment");
    EXPECT_EQ(returned.reason, QString(u"cancel:" + sale.id));
    EXPECT_EQ(returned.qtyMilli, 2500);
    // 2 500 thousandths are 2.5 units, stored as 3 in the whole-unit column.
    EXPECT_EQ(returned.qty, 3);
    EXPECT_EQ(returned.occurredAt, now());
    // The return is attributed to whoever cancelled the sale.
    EXPECT_EQ(returned.createdBy, u"admin-1");

    const Sale cancelled = saleRow(sale.id);
    EXPECT_EQ(cancelled.status, u"cancelled");
    EXPECT_EQ(cancelled.cancellationReason, u"erreur de caisse");
    EXPECT_EQ(cancelled.updatedAt, now());
    EXPECT_FALSE(cancelled.isSynced);
    // The sale's payment row stays: cancelling does not remove payments.
    EXPECT_EQ(paymentRows(sale.id).size(), 1);

    EXPECT_EQ(failureOf<std::logic_error>(sales.cancelSale(QStringLiteral("encore"), sale.id, kCashier)),
              "sale already cancelled: " + sale.id.toStdString());
    // The refused second cancellation gave nothing back. Stock is unchanged, and there are still
    // two movements: the sale's and one return.
    EXPECT_EQ(product(rice).stockQtyMilli, 10000);
    EXPECT_EQ(count(QStringLiteral("stock_movements")), 2);
}

TEST_F(SaleChangesTest, CancellingAServiceSaleMovesNoStock)
{
    const Sale sale = record(cartOf({{QStringLiteral("svc"), 1000}}, QStringLiteral("cash"), core::CartKind::service));
    await(sales.cancelSale(QStringLiteral("erreur"), sale.id, kCashier));
    EXPECT_EQ(saleRow(sale.id).status, u"cancelled");
    // Service lines carry no stock, so not even the sale itself wrote a movement.
    EXPECT_EQ(count(QStringLiteral("stock_movements")), 0);
}

TEST_F(SaleChangesTest, CancellingAnOldLineWithoutThousandthsReturnsWholeUnits)
{
    const QString soap = addProduct(QStringLiteral("Savon"), 5000);
    onDb([&](SqlConnection &c) {
        // A sale and a line written directly, with no thousandths quantity on the line.
        SalesCompanion old = SalesCompanion::insert(1, QStringLiteral("cash"), kCashier);
        old.id = QStringLiteral("old-sale");
        SalesTable::insert(c, old);
        SaleItemsTable::insert(c, SaleItemsCompanion::insert(QStringLiteral("old-sale"), soap,
                                                             QStringLiteral("Savon"), 500, 3, 1500));
    });
    await(sales.cancelSale(QStringLiteral("retour"), QStringLiteral("old-sale"), kCashier));
    // The line's whole quantity of 3 is returned as 3 000 thousandths: 5 000 + 3 000 = 8 000. The
    // directly written sale never took stock out.
    EXPECT_EQ(product(soap).stockQtyMilli, 8000);
}

TEST_F(SaleChangesTest, CancellationRefusalsChangeNothing)
{
    const QString rice = addProduct(QStringLiteral("Riz"), 10000);
    const Sale deleted = record(cartOf({{rice, 1000}}));
    markDeleted(QStringLiteral("sales"), deleted.id);

    // A deleted sale is as good as missing: giving its stock back would count it twice.
    EXPECT_EQ(failureOf<std::logic_error>(sales.cancelSale(QStringLiteral("erreur"), deleted.id, kCashier)),
              "sale not found: " + deleted.id.toStdString());
    EXPECT_EQ(failureOf<std::logic_error>(sales.cancelSale(QStringLiteral("erreur"), QStringLiteral("x"), kCashier)),
              "sale not found: x");

    // A blank reason is refused before the sale is even looked for.
    try {
        await(sales.cancelSale(QStringLiteral("  "), QStringLiteral("x"), kCashier));
        FAIL() << "a blank reason was accepted";
    } catch (const korvi::core::ArgumentError &error) {
        // The ArgumentError names the parameter and keeps the raw, untrimmed value.
        EXPECT_EQ(error.name(), u"reason");
        EXPECT_EQ(error.invalidValue(), std::optional<QString>(QStringLiteral("  ")));
    }

    // Stock still shows the deleted sale's 1 000 taken out, and its status is unchanged.
    EXPECT_EQ(product(rice).stockQtyMilli, 9000);
    EXPECT_EQ(saleRow(deleted.id).status, u"completed");
}

TEST_F(SaleChangesTest, AFailingLineUndoesTheWholeCancellation)
{
    const QString rice = addProduct(QStringLiteral("Riz"), 10000);
    const QString gone = addProduct(QStringLiteral("Sel"), 10000);
    const Sale sale = record(cartOf({{rice, 1000}, {gone, 1000}}));
    // Deletes the salt product, so returning stock for its line fails during cancellation.
    onDb([&](SqlConnection &c) { ProductsTable::deleteWhere(c, QStringLiteral("\"id\" = ?"), {gone}); });

    EXPECT_FALSE(failureOf<std::runtime_error>(sales.cancelSale(QStringLiteral("erreur"), sale.id, kCashier)).empty());

    // Any rice return was rolled back with the failure: stock, status and the two sale movements
    // are as before.
    EXPECT_EQ(product(rice).stockQtyMilli, 9000);
    EXPECT_EQ(saleRow(sale.id).status, u"completed");
    EXPECT_EQ(count(QStringLiteral("stock_movements")), 2);
}

} // namespace

TEST_F(SaleChangesTest, TwoCancellationsAskedTogetherCancelOnce)
{
    const QString rice = addProduct(QStringLiteral("Riz"), 10000);
    const QString salt = addProduct(QStringLiteral("Sel"), 10000);
    const Sale sale = record(cartOf({{rice, 2000}, {salt, 500}}));

    // Both are queued before either runs, as a double click would send them.
    QFuture<void> first = sales.cancelSale(QStringLiteral("erreur"), sale.id, kCashier);
    QFuture<void> second = sales.cancelSale(QStringLiteral("erreur"), sale.id, kCashier);
    EXPECT_NO_THROW(await(first));
    // The second request is refused rather than run alongside the first.
    EXPECT_EQ(failureOf<std::logic_error>(second), "sale already cancelled: " + sale.id.toStdString());

    // Each product back at exactly 10 000 means each line was returned once.
    EXPECT_EQ(product(rice).stockQtyMilli, 10000);
    EXPECT_EQ(product(salt).stockQtyMilli, 10000);
    int returns = 0;
    for (const StockMovement &movement : movements()) {
        if (movement.type == u"adjustment") {
            ++returns;
            EXPECT_EQ(movement.reason, QString(u"cancel:" + sale.id));
        }
    }
    // One adjustment per sale line, each tagged with the sale.
    EXPECT_EQ(returns, 2);
}

TEST_F(SaleChangesTest, PaidTotalsOfAbsurdPaymentsAreClampedNotRefused)
{
    const Sale credit = creditSale(kC1, 10000, 4000);
    onDb([&](SqlConnection &c) {
        for (int i = 0; i < 2; ++i) {
            // Two payments of the largest qint64 on top of the 4 000 down payment: the exact sum
            // cannot fit in 64 bits.
            SalePaymentsCompanion row = SalePaymentsCompanion::insert(credit.id, std::numeric_limits<qint64>::max(),
                                                                      QStringLiteral("cash"), kCashier);
            SalePaymentsTable::insert(c, row);
        }
    });

    // SQLite's own SUM fails with "integer overflow" here.
    EXPECT_EQ(await(sales.paidTotalForSale(credit.id)), std::numeric_limits<qint64>::max());
    const QList<core::UnpaidSale> unpaid = awaitValue(*sales.watchUnpaidSales(kC1));
    ASSERT_EQ(unpaid.size(), 1);
    // The live unpaid list reports the same clamped total.
    EXPECT_EQ(unpaid.first().paid, std::numeric_limits<qint64>::max());
}
