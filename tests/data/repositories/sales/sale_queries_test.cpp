/*
 * Covers the read side of the sales repository. It checks a sale with its lines, the payments of a
 * sale, and per-day counts and lists held to local calendar days, even across clock changes. It
 * also checks receipt numbers of a period, customer and invoice lists, unpaid sales, debts and
 * customer payments. saleAt moves the clock before recording, so each test chooses its sales'
 * times, and ids reduces a list to ids for order checks. The watch calls return live sources:
 * awaitValue reads the current value, and nextValue waits for the value that follows a later
 * change.
 */
#include "sales_fixture.h"
#include "support/time_zone_scope.h"

using namespace korvi;
using namespace korvi::data;
using korvi::test::SalesDbTest;
using korvi::test::kCashier;
using korvi::test::cartOf;
using korvi::test::await;
using korvi::test::awaitValue;

namespace {


class SaleQueriesTest : public SalesDbTest
{
protected:
    // A one-line cart for svc, a service, so no product row is added for it.
    core::Cart serviceCart(qint64 price = 1000) const
    {
        return core::Cart(core::CartKind::service)
            .addItem(QStringLiteral("svc"), QStringLiteral("Coupe"), price, 0, 1000, 0);
    }

    // A sale recorded at `when`.
    Sale saleAt(const QDateTime &when, const core::Cart &cart)
    {
        // Recording reads the clock, so the sale's time is when.
        setNow(when);
        return record(cart);
    }

    QStringList ids(const QList<Sale> &list)
    {
        QStringList result;
        for (const Sale &sale : list)
            result.append(sale.id);
        return result;
    }
};

TEST_F(SaleQueriesTest, SaleWithItemsComesInStorageOrderDeletedOrNot)
{
    // The lines are added in the order svc, b, a, which is not id order. The expected read order
    // follows insertion.
    const core::Cart cart = serviceCart()
                                .addItem(QStringLiteral("b"), QStringLiteral("Brushing"), 500, 0, 1000, 0)
                                .addItem(QStringLiteral("a"), QStringLiteral("Tresses"), 700, 0, 2000, 0);
    const Sale sale = record(cart);
    // Marked deleted to show getSaleWithItems still returns it.
    markDeleted(QStringLiteral("sales"), sale.id);

    const std::optional<SaleWithItems> read = await(sales.getSaleWithItems(sale.id));
    ASSERT_TRUE(read.has_value());
    EXPECT_TRUE(read->sale.deletedAt.has_value());
    ASSERT_EQ(read->items.size(), 3);
    EXPECT_EQ(read->items[0].productId, u"svc");
    EXPECT_EQ(read->items[1].productId, u"b");
    EXPECT_EQ(read->items[2].productId, u"a");

    // An unknown id yields an empty optional, not an exception.
    EXPECT_FALSE(await(sales.getSaleWithItems(QStringLiteral("missing"))).has_value());
}

TEST_F(SaleQueriesTest, PaymentsOfASaleSkipDeletedRowsEarliestFirst)
{
    // The 1 000 down payment is the earliest payment, made at kMorning.
    const Sale sale = creditSale(QStringLiteral("c1"), 10000, 1000);
    setNow(kMorning.addSecs(3600));
    await(sales.recordCustomerPayment(2000, kCashier, QStringLiteral("c1"), QStringLiteral("cash"), std::nullopt,
                                      sale.id, std::nullopt));
    setNow(kMorning.addSecs(7200));
    const auto third = await(sales.recordCustomerPayment(3000, kCashier, QStringLiteral("c1"),
                                                         QStringLiteral("mvola"), std::nullopt, sale.id,
                                                         std::nullopt));
    // The third payment is removed, so the total counts only 1 000 + 2 000 = 3 000.
    markDeleted(QStringLiteral("sale_payments"), third.first().id);

    const QList<SalePayment> payments = await(sales.paymentsForSale(sale.id));
    ASSERT_EQ(payments.size(), 2);
    EXPECT_EQ(payments[0].amount, 1000);
    EXPECT_EQ(payments[1].amount, 2000);
    EXPECT_EQ(await(sales.paidTotalForSale(sale.id)), 3000);
    // An unknown sale sums to 0.
    EXPECT_EQ(await(sales.paidTotalForSale(QStringLiteral("missing"))), 0);
}

TEST_F(SaleQueriesTest, DayQueriesKeepToTheLocalCalendarDay)
{
    // A local midnight. The sales before and after sit one second outside this day.
    const QDateTime day(QDate(2025, 3, 14), QTime(0, 0), Qt::LocalTime);
    const Sale before = saleAt(day.addSecs(-1), serviceCart());
    const Sale first = saleAt(day, serviceCart());
    EXPECT_EQ(await(sales.completedCountForDay(day.addSecs(15 * 3600))), 1); // the greeting of the day's first sale

    const Sale cancelled = saleAt(day.addSecs(9 * 3600), serviceCart());
    const Sale deleted = saleAt(day.addSecs(10 * 3600), serviceCart());
    const Sale last = saleAt(day.addSecs(86399), serviceCart());
    const Sale after = saleAt(day.addSecs(86400), serviceCart());
    await(sales.cancelSale(QStringLiteral("erreur"), cancelled.id, kCashier));
    markDeleted(QStringLiteral("sales"), deleted.id);

    // Of first, cancelled, deleted and last, only first and last count as completed.
    EXPECT_EQ(await(sales.completedCountForDay(day.addSecs(12 * 3600))), 2);
    auto ofDay = sales.watchSalesForDay(day.addSecs(12 * 3600));
    // Newest first. The cancelled sale is listed; the deleted one is not.
    EXPECT_EQ(ids(awaitValue(*ofDay)), (QStringList{last.id, cancelled.id, first.id}));
    Q_UNUSED(before);
    Q_UNUSED(after);
}

// A day whose clocks change is 23 or 25 hours long: its sales run from one local
// midnight to the next, never for 86 400 seconds.
struct ClockChangeDay
{
    // Becomes the test name suffix through the instantiation's name generator.
    const char *name;
    QDate day;
};

class SaleQueriesOnClockChange : public SaleQueriesTest, public ::testing::WithParamInterface<ClockChangeDay>
{
protected:
    // Sets the local zone to Europe/Paris for the fixture's lifetime, so the Qt::LocalTime dates
    // below fall on that zone's clock changes.
    korvi::test::TimeZoneScope paris{"Europe/Paris"};
};

TEST_P(SaleQueriesOnClockChange, DayHoldsExactlyTheSalesOfItsCalendarDay)
{
    const QDate day = GetParam().day;
    const auto at = [](QDate date, int h, int m, int s) { return QDateTime(date, QTime(h, m, s), Qt::LocalTime); };
    saleAt(at(day.addDays(-1), 23, 59, 59), serviceCart());
    const Sale first = saleAt(at(day, 0, 0, 0), serviceCart());
    const Sale last = saleAt(at(day, 23, 59, 59), serviceCart());
    saleAt(at(day.addDays(1), 0, 0, 0), serviceCart());
    // Two sales just after the day ends. On the 23-hour day, a fixed 86 400-second window from
    // midnight would end at 01:00 next day and take both.
    saleAt(at(day.addDays(1), 0, 30, 0), serviceCart());

    const QDateTime noon = at(day, 12, 0, 0);
    // On the 25-hour day, such a window would end at 23:00 and miss last. Counting from midnight
    // to midnight gives 2 on both days.
    EXPECT_EQ(await(sales.completedCountForDay(noon)), 2);
    auto ofDay = sales.watchSalesForDay(noon);
    EXPECT_EQ(ids(awaitValue(*ofDay)), (QStringList{last.id, first.id}));
}

// Names each instance after its ClockChangeDay name.
INSTANTIATE_TEST_SUITE_P(Paris, SaleQueriesOnClockChange,
                         ::testing::Values(ClockChangeDay{"TwentyThreeHours", QDate(2024, 3, 31)},
                                           ClockChangeDay{"TwentyFiveHours", QDate(2024, 10, 27)}),
                         [](const auto &testCase) { return std::string(testCase.param.name); });

TEST_F(SaleQueriesTest, ReceiptNumbersCoverDeletedAndCancelledSalesOfThePeriod)
{
    const QDateTime start = kMorning;
    // Receipt numbers follow recording order: outside 1, kept 2, deleted 3, cancelled 4, atEnd 5.
    const Sale outside = saleAt(start.addSecs(-60), serviceCart());
    const Sale kept = saleAt(start, serviceCart());
    const Sale deleted = saleAt(start.addSecs(60), serviceCart());
    const Sale cancelled = saleAt(start.addSecs(120), serviceCart());
    const Sale atEnd = saleAt(start.addSecs(180), serviceCart());
    markDeleted(QStringLiteral("sales"), deleted.id);
    await(sales.cancelSale(QStringLiteral("erreur"), cancelled.id, kCashier));

    // kept, sold at the start bound, is included, while atEnd, sold exactly at start + 180 s, is
    // left out.
    const QHash<QString, qint64> numbers = await(sales.receiptNumbersBetween(start, start.addSecs(180)));
    const QHash<QString, qint64> expected{{kept.id, 2}, {deleted.id, 3}, {cancelled.id, 4}};
    EXPECT_EQ(numbers, expected);
    Q_UNUSED(outside);
    Q_UNUSED(atEnd);
}

TEST_F(SaleQueriesTest, CustomerAndInvoiceListsFollowTheirFilters)
{
    core::Cart mine = serviceCart().withCustomer(QStringLiteral("c1"), 0, QStringLiteral("Rasoa"));
    const Sale older = saleAt(kMorning, mine);
    const Sale cancelled = saleAt(kMorning.addSecs(60), mine);
    // Same time as cancelled and newer, but without a customer.
    const Sale other = saleAt(kMorning.addSecs(60), serviceCart());
    const Sale newer = saleAt(kMorning.addSecs(60), mine); // same time: higher receipt first
    const Sale deleted = saleAt(kMorning.addSecs(120), mine);
    await(sales.cancelSale(QStringLiteral("erreur"), cancelled.id, kCashier));
    markDeleted(QStringLiteral("sales"), deleted.id);

    auto customer = sales.watchSalesForCustomer(QStringLiteral("c1"));
    // The customer list drops the cancelled and deleted sales and the sale without this customer.
    EXPECT_EQ(ids(awaitValue(*customer)), (QStringList{newer.id, older.id}));
    auto invoices = sales.watchInvoiceSales();
    // The invoice list keeps the cancelled sale and the one without a customer, but not the
    // deleted one. Receipts 4, 3 and 2 order the three sales made at +60 s.
    EXPECT_EQ(ids(awaitValue(*invoices)), (QStringList{newer.id, other.id, cancelled.id, older.id}));
}

TEST_F(SaleQueriesTest, SalesForCustomerStopAtTwenty)
{
    const core::Cart mine = serviceCart().withCustomer(QStringLiteral("c1"), 0, std::nullopt);
    // 21 sales one second apart get receipts 1 to 21.
    for (int i = 0; i < 21; ++i)
        saleAt(kMorning.addSecs(i), mine);
    auto customer = sales.watchSalesForCustomer(QStringLiteral("c1"));
    const QList<Sale> listed = awaitValue(*customer);
    ASSERT_EQ(listed.size(), 20);
    EXPECT_EQ(listed.first().receiptNumber, 21);
    // The list keeps the 20 newest, 21 down to 2; receipt 1 falls off.
    EXPECT_EQ(listed.last().receiptNumber, 2);
}

TEST_F(SaleQueriesTest, UnpaidSalesListEveryCreditSaleWithWhatWasPaid)
{
    // A 5 000 total with 1 000 down; the 4 000 paid below settles it.
    const Sale paidOff = creditSale(QStringLiteral("c1"), 5000, 1000);
    setNow(kMorning.addSecs(60));
    const Sale open = creditSale(QStringLiteral("c1"), 8000, 0, kMorning.addDays(30));
    creditSale(QStringLiteral("c2"), 9000); // another customer
    record(serviceCart().withCustomer(QStringLiteral("c1"), 0, std::nullopt)); // paid at once, not credit
    await(sales.recordCustomerPayment(4000, kCashier, QStringLiteral("c1"), QStringLiteral("cash"), std::nullopt,
                                      paidOff.id, std::nullopt));

    auto unpaid = sales.watchUnpaidSales(QStringLiteral("c1"));
    const QList<core::UnpaidSale> listed = awaitValue(*unpaid);
    ASSERT_EQ(listed.size(), 2);
    // The older sale comes first.
    EXPECT_EQ(listed[0].saleId, paidOff.id);
    EXPECT_EQ(listed[0].paid, 5000); // fully paid, still listed
    EXPECT_EQ(listed[0].total, 5000);
    EXPECT_EQ(listed[1].saleId, open.id);
    EXPECT_EQ(listed[1].paid, 0);
    EXPECT_EQ(listed[1].receiptNumber, open.receiptNumber);
    EXPECT_EQ(listed[1].soldAt, open.soldAt);
    EXPECT_EQ(listed[1].dueDate, kMorning.addDays(30));

    // A payment elsewhere reaches the live list.
    await(sales.recordCustomerPayment(500, kCashier, QStringLiteral("c1"), QStringLiteral("cash"), std::nullopt,
                                      open.id, std::nullopt));
    // nextValue waits for the emission caused by the 500 payment on the open sale.
    EXPECT_EQ(test::nextValue(*unpaid)[1].paid, 500);
}

TEST_F(SaleQueriesTest, DebtsAddUpWhatEachCustomerOwesOldestFirst)
{
    // c1: 3 000 still owed on one sale and an overpaid one that does not lower it.
    setNow(kMorning.addSecs(600));
    // c1 owes 5 000 − 2 000 = 3 000 on this sale.
    creditSale(QStringLiteral("c1"), 5000, 2000);
    const Sale overpaid = creditSale(QStringLiteral("c1"), 1000);
    onDb([&](SqlConnection &c) {
        // 1 500 paid on a 1 000 sale. The 500 overpaid is not set against the 3 000 owed
        // elsewhere.
        SalePaymentsCompanion extra = SalePaymentsCompanion::insert(overpaid.id, 1500, QStringLiteral("cash"), kCashier);
        SalePaymentsTable::insert(c, extra);
    });
    // c2 owes since earlier; c3 has paid everything; a credit sale without customer is ignored.
    setNow(kMorning);
    // The clock was rewound, so c2's sale is older than c1's though recorded later.
    creditSale(QStringLiteral("c2"), 2000);
    // A 4 000 total with 1 000 down; the 3 000 below clears it, so c3 is left out.
    const Sale settled = creditSale(QStringLiteral("c3"), 4000, 1000);
    await(sales.recordCustomerPayment(3000, kCashier, QStringLiteral("c3"), QStringLiteral("cash"), std::nullopt,
                                      settled.id, std::nullopt));
    onDb([&](SqlConnection &c) {
        // A credit sale with no customer id, written directly.
        SalesCompanion anonymous = SalesCompanion::insert(99, QStringLiteral("credit"), kCashier);
        anonymous.total = 7000;
        SalesTable::insert(c, anonymous);
    });

    auto debts = sales.watchDebts();
    auto outstanding = sales.watchTotalOutstanding();
    // Oldest first by the time of each customer's owed sale: c2 at kMorning, c1 at +600 s.
    const QList<CustomerDebt> expected{{QStringLiteral("c2"), 2000, kMorning},
                                       {QStringLiteral("c1"), 3000, kMorning.addSecs(600)}};
    EXPECT_EQ(awaitValue(*debts), expected);
    // 2 000 + 3 000 = 5 000.
    EXPECT_EQ(awaitValue(*outstanding), 5000);

    setNow(kMorning.addSecs(1200));
    creditSale(QStringLiteral("c3"), 600);
    // A new 600 credit sale for c3 reaches the live total: 5 000 + 600 = 5 600.
    EXPECT_EQ(test::nextValue(*outstanding), 5600);
}

TEST_F(SaleQueriesTest, CustomerPaymentsAreThoseOfTheirCreditSalesNewestFirst)
{
    const Sale credit = creditSale(QStringLiteral("c1"), 10000, 1000);
    record(serviceCart().withCustomer(QStringLiteral("c1"), 0, std::nullopt)); // not credit
    creditSale(QStringLiteral("c2"), 10000, 1000);                              // another customer
    setNow(kMorning.addSecs(60));
    const auto later = await(sales.recordCustomerPayment(2000, kCashier, QStringLiteral("c1"),
                                                         QStringLiteral("cash"), std::nullopt, credit.id,
                                                         std::nullopt));
    await(sales.cancelSale(QStringLiteral("erreur"), credit.id, kCashier)); // payments of a cancelled sale stay

    auto payments = sales.watchCustomerPayments(QStringLiteral("c1"));
    const QList<SalePayment> listed = awaitValue(*payments);
    ASSERT_EQ(listed.size(), 2);
    // Newest first: the 2 000 payment at +60 s, then the 1 000 down payment from kMorning. The
    // non-credit sale's payment is not listed.
    EXPECT_EQ(listed[0].id, later.first().id);
    EXPECT_EQ(listed[1].amount, 1000);
}

} // namespace
