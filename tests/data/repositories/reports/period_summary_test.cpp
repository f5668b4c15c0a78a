#include "reports_fixture.h"

#include "data/repositories/expenses/expenses_repository.h"

#include <QStringList>
#include <sqlite3.h>

namespace korvi::test {
namespace {

using data::PeriodSummary;

class PeriodSummaryTest : public ReportsTest
{
protected:
    PeriodSummary summary(const QDateTime &start, const QDateTime &end)
    {
        auto live = reports().watchSummary(start, end);
        return awaitValue(*live);
    }
    PeriodSummary march() { return summary(at(2025, 3, 1, 0), at(2025, 4, 1, 0)); }
};

TEST(PeriodSummaryValue, NetEstimatedProfitIsGrossProfitLessOperatingExpenses)
{
    PeriodSummary s;
    s.revenue = 200000;
    s.grossProfit = 50000;
    s.operatingExpenses = 80000;
    s.inventoryPurchases = 120000;
    EXPECT_EQ(s.netEstimatedProfit(), -30000);
    EXPECT_EQ(s.profitability(), (core::Profitability{200000, 50000, 80000, 120000}));
}

TEST_F(PeriodSummaryTest, EmptyShopGivesZeros)
{
    EXPECT_EQ(march(), PeriodSummary{});
}

TEST_F(PeriodSummaryTest, CountsOnlyCompletedLiveSalesOfTheHalfOpenPeriod)
{
    // An older cash sale without payment rows: its total counts as received.
    const QString kept = addSale({.total = 10000, .soldAt = at(2025, 3, 5)});
    addItem(kept, {.productId = "p1", .name = "Riz", .lineTotal = 10000, .purchasePrice = 6000});
    // Exactly at the start: in. Paid by a row, with a purchase price of 0 (all margin).
    const QString atStart = addSale({.total = 2000, .soldAt = at(2025, 3, 1, 0), .method = "mvola"});
    addItem(atStart, {.productId = "p2", .name = "Savon", .lineTotal = 2000});
    addPayment(atStart, 2000, "mvola", at(2025, 3, 1, 0));
    // Cancelled after being paid: out of the sales figures, its payment stays received.
    const QString cancelled = addSale({.total = 5000, .soldAt = at(2025, 3, 10), .status = "cancelled"});
    addItem(cancelled, {.productId = "p1", .name = "Riz", .lineTotal = 5000, .purchasePrice = 1000});
    addPayment(cancelled, 5000, "cash", at(2025, 3, 10));
    const QString deleted = addSale({.total = 7000, .soldAt = at(2025, 3, 11), .deleted = true});
    addItem(deleted, {.productId = "p1", .name = "Riz", .lineTotal = 7000});
    // Exactly at the end: the next period.
    const QString atEnd = addSale({.total = 9000, .soldAt = at(2025, 4, 1, 0)});
    addItem(atEnd, {.productId = "p1", .name = "Riz", .lineTotal = 9000});

    const PeriodSummary s = march();
    EXPECT_EQ(s.revenue, 12000);
    EXPECT_EQ(s.salesCount, 2);
    EXPECT_EQ(s.grossProfit, 4000 + 2000);
    EXPECT_EQ(s.collected, 10000 + 2000 + 5000);
    EXPECT_EQ(s.receivable, 0);
    EXPECT_EQ(summary(at(2025, 4, 1, 0), at(2025, 5, 1, 0)).revenue, 9000);
}

TEST_F(PeriodSummaryTest, CreditSalesCountInCollectedOnlyThroughTheirPayments)
{
    // Down payment in March, a further payment in April.
    const QString withDown = addSale({.total = 30000, .soldAt = at(2025, 3, 20), .method = "credit"});
    addPayment(withDown, 10000, "cash", at(2025, 3, 20));
    addPayment(withDown, 5000, "mvola", at(2025, 4, 5));
    addPayment(withDown, 9999, "cash", at(2025, 3, 21), /*deleted=*/true);
    addSale({.total = 8000, .soldAt = at(2025, 3, 21), .method = "credit"});
    // An older credit sale without payment rows counts nothing received.
    // An overpaid sale owes nothing, never less than nothing.
    const QString overpaid = addSale({.total = 1000, .soldAt = at(2025, 3, 22)});
    addPayment(overpaid, 1500, "cash", at(2025, 3, 22));

    const PeriodSummary m = march();
    EXPECT_EQ(m.revenue, 39000);
    EXPECT_EQ(m.collected, 10000 + 1500);
    // Every payment so far counts against the balance, whatever its date.
    EXPECT_EQ(m.receivable, (30000 - 15000) + 8000);

    // A period without sales still counts the money received in it.
    const PeriodSummary april = summary(at(2025, 4, 1, 0), at(2025, 5, 1, 0));
    EXPECT_EQ(april.revenue, 0);
    EXPECT_EQ(april.salesCount, 0);
    EXPECT_EQ(april.grossProfit, 0);
    EXPECT_EQ(april.receivable, 0);
    EXPECT_EQ(april.collected, 5000);
}

TEST_F(PeriodSummaryTest, OlderSplitSaleCountsItsPartsAndCreditWithoutRowsCountsNothing)
{
    addSale({.total = 5000, .soldAt = at(2025, 3, 2), .method = "split",
             .split = R"([{"m":"cash","a":3000},{"m":"mvola","a":2500}])"});
    addSale({.total = 4000, .soldAt = at(2025, 3, 3), .method = "credit"});
    const PeriodSummary s = march();
    // The parts, not the sale's total, are what was received.
    EXPECT_EQ(s.collected, 5500);
    EXPECT_EQ(s.receivable, 4000);
}

TEST_F(PeriodSummaryTest, GrossProfitTakesMarginsFeesAndDiscounts)
{
    // 2 units bought at 3 000: margin 4 000; fees 2 000 and 500; discount 1 000.
    const QString withFees = addSale({.total = 11500, .soldAt = at(2025, 3, 4), .discount = 1000,
                                      .fees = R"([{"label":"Livraison","amount":2000},)"
                                              R"({"label":"Emballage","amount":500,"percentBp":500,"base":10000}])"});
    addItem(withFees, {.productId = "p1", .name = "Riz", .qtyMilli = 2000, .lineTotal = 10000, .purchasePrice = 3000});
    // A discount above the line totals takes back those totals only.
    const QString bigDiscount = addSale({.total = 0, .soldAt = at(2025, 3, 5), .discount = 5000});
    addItem(bigDiscount, {.productId = "p2", .name = "Huile", .lineTotal = 3000, .purchasePrice = 1000});
    // Whole units only (older line): 3 × 1 000 of cost.
    const QString legacy = addSale({.total = 4500, .soldAt = at(2025, 3, 6)});
    addItem(legacy, {.productId = "p3", .name = "Sucre", .qtyMilli = 3000, .lineTotal = 4500, .purchasePrice = 1000,
                     .legacyQtyOnly = true});
    // 1,5 × 333 costs 500 by the one rounding rule.
    const QString fraction = addSale({.total = 750, .soldAt = at(2025, 3, 7)});
    addItem(fraction, {.productId = "p4", .name = "Farine", .qtyMilli = 1500, .lineTotal = 750, .purchasePrice = 333});

    EXPECT_EQ(march().grossProfit, (4000 + 2500 - 1000) + (2000 - 3000) + 1500 + 250);
}

TEST_F(PeriodSummaryTest, FixedMonthlyExpenseCountsOnceInEachMonthOfThePeriod)
{
    // Spent on the 15th of the month before a period of three whole months.
    addExpense("transport", 100000, at(2024, 12, 15, 9), /*fixedMonthly=*/true);
    const PeriodSummary quarter = summary(at(2025, 1, 1, 0), at(2025, 4, 1, 0));
    EXPECT_EQ(quarter.operatingExpenses, 300000);
    EXPECT_EQ(quarter.inventoryPurchases, 0);
}

// Deleting a fixed monthly charge stops it: the months it was paid for keep it.
TEST_F(PeriodSummaryTest, FixedMonthlyExpenseDeletedInAprilStillCountsInTheMonthsBefore)
{
    addExpense("salaire", 100000, at(2025, 1, 31, 9), /*fixedMonthly=*/true);
    addExpense("achat_marchandises", 40000, at(2025, 1, 5, 9), /*fixedMonthly=*/true);
    data::ExpensesRepository expenses(db(), [] { return at(2025, 4, 12, 15); });
    const QStringList ids = write([](data::SqlConnection &c) {
        QStringList found;
        for (const data::Expense &e : data::ExpensesTable::select(c, {}, {}, QStringLiteral("rowid")))
            found.append(e.id);
        return found;
    });
    for (const QString &id : ids)
        await(expenses.deleteExpense(id));

    const PeriodSummary quarter = summary(at(2025, 1, 1, 0), at(2025, 4, 1, 0));
    EXPECT_EQ(quarter.operatingExpenses, 300000);
    EXPECT_EQ(quarter.inventoryPurchases, 120000);
    for (int month = 1; month <= 3; ++month) {
        const PeriodSummary one = summary(at(2025, month, 1, 0), at(2025, month + 1, 1, 0));
        EXPECT_EQ(one.operatingExpenses, 100000) << month;
        EXPECT_EQ(one.inventoryPurchases, 40000) << month;
    }
    // April, though its 5th came before the deletion, and every month after: nothing.
    for (const auto &[from, to] : {std::pair(at(2025, 4, 1, 0), at(2025, 5, 1, 0)),
                                  std::pair(at(2025, 4, 1, 0), at(2026, 4, 1, 0))}) {
        const PeriodSummary after = summary(from, to);
        EXPECT_EQ(after.operatingExpenses, 0);
        EXPECT_EQ(after.inventoryPurchases, 0);
    }
    // A year that spans the deletion counts the three months only.
    EXPECT_EQ(summary(at(2025, 1, 1, 0), at(2026, 1, 1, 0)).operatingExpenses, 300000);
}

TEST_F(PeriodSummaryTest, ExpensesSplitIntoPurchasesOfGoodsAndOperatingExpenses)
{
    addExpense("achat_marchandises", 120000, at(2025, 3, 3));
    addExpense("electricite", 30000, at(2025, 3, 4));
    addExpense("code d'une autre version", 50000, at(2025, 3, 5));
    addExpense("salaire", 999999, at(2025, 3, 6), false, /*deleted=*/true);
    addExpense("transport", 888888, at(2025, 2, 28, 23, 59, 59));
    // 50 000 of gross profit against 80 000 of operating expenses.
    const QString sale = addSale({.total = 150000, .soldAt = at(2025, 3, 10)});
    addItem(sale, {.productId = "p1", .name = "Riz", .lineTotal = 150000, .purchasePrice = 100000});

    const PeriodSummary s = march();
    EXPECT_EQ(s.inventoryPurchases, 120000);
    EXPECT_EQ(s.operatingExpenses, 80000);
    EXPECT_EQ(s.grossProfit, 50000);
    EXPECT_EQ(s.netEstimatedProfit(), -30000);
    EXPECT_EQ(s.profitability(), (core::Profitability{150000, 50000, 80000, 120000}));
}

// Rows from another device or a backup may hold fees that do not decode: the sale counts
// without fees, the report stays a value, and each such sale is logged once.
TEST_F(PeriodSummaryTest, UndecodableFeesCountAsNoneAndAreLoggedOnce)
{
    static QStringList warnings;
    warnings.clear();
    struct Capture
    {
        QtMessageHandler previous = qInstallMessageHandler(
            [](QtMsgType type, const QMessageLogContext &context, const QString &message) {
                if (type == QtWarningMsg && QByteArray(context.category) == "korvi.reports")
                    warnings.append(message);
            });
        ~Capture() { qInstallMessageHandler(previous); }
    } capture;

    const QString notJson = addSale({.total = 1000, .soldAt = at(2025, 3, 2), .fees = "livraison 500"});
    addItem(notJson, {.productId = "p1", .name = "Riz", .lineTotal = 1000});
    const QString blankLabel = addSale({.total = 2000, .soldAt = at(2025, 3, 3), .fees = R"([{"label":" ","amount":5}])"});
    addItem(blankLabel, {.productId = "p1", .name = "Riz", .lineTotal = 2000});

    auto live = reports().watchSummary(at(2025, 3, 1, 0), at(2025, 4, 1, 0));
    EXPECT_EQ(awaitValue(*live).grossProfit, 3000);
    // A new sale refreshes the summary, reading the bad rows again.
    addSale({.total = 400, .soldAt = at(2025, 3, 4)});
    EXPECT_EQ(nextValue(*live).revenue, 3400);

    ASSERT_EQ(warnings.size(), 2) << warnings.join(u'\n').toStdString();
    EXPECT_TRUE(warnings.at(0).contains(notJson));
    EXPECT_TRUE(warnings.at(1).contains(blankLabel));
}

TEST_F(PeriodSummaryTest, FollowsEveryTableItReads)
{
    auto live = reports().watchSummary(at(2025, 3, 1, 0), at(2025, 4, 1, 0));
    EXPECT_EQ(awaitValue(*live), PeriodSummary{});
    addExpense("eau", 7000, at(2025, 3, 2));
    EXPECT_EQ(nextValue(*live).operatingExpenses, 7000);
    const QString sale = addSale({.total = 6000, .soldAt = at(2025, 3, 9), .method = "credit"});
    EXPECT_EQ(nextValue(*live).receivable, 6000);
    // A line and a payment written later (synchronised apart from their sale).
    addItem(sale, {.productId = "p1", .name = "Riz", .lineTotal = 6000, .purchasePrice = 4000});
    EXPECT_EQ(nextValue(*live).grossProfit, 2000);
    addPayment(sale, 6000, "orange", at(2025, 3, 30));
    const PeriodSummary paid = nextValue(*live);
    EXPECT_EQ(paid.collected, 6000);
    EXPECT_EQ(paid.receivable, 0);
}

// A year is summed from whole months kept between reads: a write in a month already
// summed, backdated or a cancellation, still reaches the year, and the other months keep
// their figures.
TEST_F(PeriodSummaryTest, AYearFollowsWritesInMonthsAlreadySummed)
{
    addSale({.total = 1000, .soldAt = at(2025, 3, 10)});
    const QString june = addSale({.total = 2000, .soldAt = at(2025, 6, 5)});
    auto year = reports().watchSummary(at(2025, 1, 1, 0), at(2026, 1, 1, 0));
    EXPECT_EQ(awaitValue(*year).revenue, 3000);
    EXPECT_EQ(march().revenue, 1000);

    addSale({.total = 500, .soldAt = at(2025, 3, 20)});
    EXPECT_EQ(nextValue(*year).revenue, 3500);
    write([june](data::SqlConnection &c) {
        c.execute(QStringLiteral("UPDATE sales SET deleted_at = sold_at WHERE id = ?"), {june});
    });
    const PeriodSummary after = nextValue(*year);
    EXPECT_EQ(after.revenue, 1500);
    EXPECT_EQ(after.salesCount, 2);
    EXPECT_EQ(march().revenue, 1500);
    EXPECT_EQ(summary(at(2025, 6, 1, 0), at(2025, 7, 1, 0)).revenue, 0);
}

// A year of a busy shop holds more sales than SQLite takes bound parameters (999 in
// older builds, 32 766 in the Windows builds, 250 000 in Debian's): the lines and
// payments of the period are reached through the period, not an id list. The limit is
// lowered here so that a modest year shows the fault.
TEST_F(PeriodSummaryTest, YearWithMoreSalesThanBoundParametersIsReadWhole)
{
    await(db().run([](data::SqlConnection &c) { return sqlite3_limit(c.handle(), SQLITE_LIMIT_VARIABLE_NUMBER, 999); }));
    constexpr int count = 1500;
    const qint64 first = at(2025, 1, 1, 8).toSecsSinceEpoch();
    write([first](data::SqlConnection &c) {
        for (int i = 0; i < count; ++i) {
            const QString id = QStringLiteral("sale-%1").arg(i);
            const qint64 soldAt = first + qint64(i) * 3600 * 5;
            c.execute(QStringLiteral("INSERT INTO sales (id, receipt_number, total, payment_method, cashier_id, "
                                     "sold_at) VALUES (?, ?, 100, 'cash', 'c', ?)"),
                      QVariantList{id, i + 1, soldAt});
            c.execute(QStringLiteral("INSERT INTO sale_items (id, sale_id, product_id, product_name, unit_price, "
                                     "purchase_price, qty, qty_milli, line_total) "
                                     "VALUES (?, ?, 'p1', 'Riz', 100, 60, 1, 1000, 100)"),
                      QVariantList{QString(id + QStringLiteral("-l")), id});
            if (i % 2 == 0) {
                c.execute(QStringLiteral("INSERT INTO sale_payments (id, sale_id, amount, method, cashier_id, paid_at) "
                                         "VALUES (?, ?, 100, 'cash', 'c', ?)"),
                          QVariantList{QString(id + QStringLiteral("-p")), id, soldAt});
            }
        }
        return 0;
    });

    const PeriodSummary s = summary(at(2025, 1, 1, 0), at(2026, 1, 1, 0));
    EXPECT_EQ(s.revenue, 100 * count);
    EXPECT_EQ(s.salesCount, count);
    EXPECT_EQ(s.grossProfit, 40 * count);
    EXPECT_EQ(s.collected, 100 * count);
    EXPECT_EQ(s.receivable, 0);

    auto products = reports().watchProductRevenue(at(2025, 1, 1, 0), at(2026, 1, 1, 0));
    const QList<data::ProductRevenue> revenue = awaitValue(*products);
    ASSERT_EQ(revenue.size(), 1);
    EXPECT_EQ(revenue.first().qtyMilli, 1000 * count);
}

} // namespace
} // namespace korvi::test
