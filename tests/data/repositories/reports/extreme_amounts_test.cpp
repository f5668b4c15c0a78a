#include "reports_fixture.h"

#include "data/local/sql/sql_connection.h"

#include <limits>

namespace korvi::test {
namespace {

constexpr qint64 kMax = std::numeric_limits<qint64>::max();
const char *const kExtremeFees = R"([{"label":"Livraison","amount":9223372036854775807}])";

template<class T>
T liveValue(const std::shared_ptr<core::LiveSource<T>> &live)
{
    return awaitValue(*live);
}

// Rows at the 64-bit limits, as a damaged backup or another device may leave them:
// every sum of the reports holds at the limit instead of wrapping to a negative figure.
class ExtremeAmountsTest : public ReportsTest
{
protected:
    void SetUp() override
    {
        // A discounted sale and a plain one, each of one line at the limit with fees at
        // the limit; a line of an older version whose whole-unit quantity × 1000 passes
        // the limit.
        const QString discounted = addSale({.total = kMax, .soldAt = at(2025, 3, 5), .discount = kMax,
                                            .fees = QString::fromLatin1(kExtremeFees)});
        addItem(discounted, {.productId = "p1", .name = "Riz", .qtyMilli = kMax, .lineTotal = kMax});
        const QString plain = addSale({.total = kMax, .soldAt = at(2025, 3, 6), .fees = QString::fromLatin1(kExtremeFees)});
        addItem(plain, {.productId = "p1", .name = "Riz", .qtyMilli = kMax, .lineTotal = kMax});
        addItem(plain, {.productId = "p1", .name = "Riz", .lineTotal = kMax});
        write([](data::SqlConnection &c) {
            c.execute(QStringLiteral("UPDATE sale_items SET qty = ?, qty_milli = NULL WHERE rowid = 3"), {kMax});
        });
        // Credit sales at the limit, one almost unpaid.
        const QString credit = addSale({.total = kMax, .soldAt = at(2025, 3, 7), .method = "credit"});
        addPayment(credit, 1, "mvola", at(2025, 3, 7));
        addPayment(credit, kMax, "mvola", at(2025, 3, 7), /*deleted=*/true);
        addSale({.total = kMax, .soldAt = at(2025, 3, 8), .method = "credit"});
        for (const char *category : {"loyer", "achat_marchandises"}) {
            addExpense(QString::fromLatin1(category), kMax, at(2025, 3, 9));
            addExpense(QString::fromLatin1(category), kMax, at(2025, 3, 10));
        }
    }

    const QDateTime marchStart = at(2025, 3, 1, 0);
    const QDateTime marchEnd = at(2025, 4, 1, 0);
};

TEST_F(ExtremeAmountsTest, PeriodSummaryHoldsAtTheLimit)
{
    const data::PeriodSummary s = liveValue(reports().watchSummary(marchStart, marchEnd));
    EXPECT_EQ(s.salesCount, 4);
    EXPECT_EQ(s.revenue, kMax);
    EXPECT_EQ(s.collected, kMax);
    EXPECT_EQ(s.receivable, kMax);
    EXPECT_EQ(s.grossProfit, kMax);
    EXPECT_EQ(s.operatingExpenses, kMax);
    EXPECT_EQ(s.inventoryPurchases, kMax);
    EXPECT_EQ(s.netEstimatedProfit(), 0);
}

TEST_F(ExtremeAmountsTest, BreakdownsHoldAtTheLimit)
{
    const QList<data::DayBucket> days = liveValue(reports().watchDailyTotals(at(2025, 3, 5, 0), 4));
    ASSERT_EQ(days.size(), 4);
    EXPECT_EQ(days[0].total, kMax);
    EXPECT_EQ(days[1].total, kMax);
    EXPECT_EQ(days[2].total, 1);

    const QList<data::PaymentSlice> slices = liveValue(reports().watchPaymentBreakdown(marchStart, marchEnd));
    EXPECT_EQ(slices, (QList<data::PaymentSlice>{{"cash", kMax}, {"mvola", 1}}));

    const QList<data::CategorySlice> categories = liveValue(reports().watchCategoryBreakdown(marchStart, marchEnd));
    EXPECT_EQ(categories, (QList<data::CategorySlice>{{std::nullopt, kMax}}));

    const QList<data::TopProduct> top = liveValue(reports().watchTopProducts(marchStart, marchEnd));
    EXPECT_EQ(top, (QList<data::TopProduct>{{"Riz", kMax, kMax}}));

    // The discounted line nets 0 and its margin is taken by the discount; the others
    // bring their whole totals.
    const QList<data::ProductRevenue> products = liveValue(reports().watchProductRevenue(marchStart, marchEnd));
    ASSERT_EQ(products.size(), 1);
    EXPECT_EQ(products[0].qtyMilli, kMax);
    EXPECT_EQ(products[0].revenue, kMax);
    EXPECT_EQ(products[0].margin, kMax);

    const QList<data::MonthBucket> months = liveValue(reports().watchProductMonthlyRevenue("p1", at(2025, 3, 1)));
    ASSERT_EQ(months.size(), 12);
    EXPECT_EQ(months[0].revenue, kMax);
    EXPECT_EQ(months[0].qtyMilli, kMax);
}

} // namespace
} // namespace korvi::test
