// What the cache of report days keeps within its budget: the months used least recently
// go first, the days of a month whose sum is kept before any sum, and what is read
// stays exact whatever was dropped.

#include "reports_fixture.h"

#include "data/local/sql/sql_connection.h"
#include "data/repositories/reports/report_day_cache.h"

namespace korvi::test {
namespace {

using data::SqlConnection;
using data::internal::DayDetail;
using data::internal::ReportDayCache;

class ReportDayCacheTest : public ReportsTest
{
protected:
    void SetUp() override
    {
        // A sale of two lines in each of the first three months of 2025.
        for (int month = 1; month <= 3; ++month) {
            const QString sale = addSale({.total = 1000 * month, .soldAt = at(2025, month, 10)});
            addItem(sale, {.productId = QStringLiteral("p1"), .name = QStringLiteral("Riz"), .lineTotal = 400 * month});
            addItem(sale, {.productId = QStringLiteral("p2"), .name = QStringLiteral("Sel"), .lineTotal = 600 * month});
        }
    }

    // Runs `fn` on the cache of the shop's connection, on its worker.
    template<class F>
    auto onCache(F fn)
    {
        return await(db().run([fn](SqlConnection &c) { return fn(c, ReportDayCache::of(c)); }));
    }

    static QDate day(int month, int dayOfMonth) { return QDate(2025, month, dayOfMonth); }
    static QDate monthEnd(int month) { return day(month, 1).addMonths(1).addDays(-1); }
};

TEST_F(ReportDayCacheTest, TheMonthUsedLeastRecentlyGoesFirst)
{
    onCache([](SqlConnection &c, ReportDayCache &cache) {
        // The size of each month's days alone, then a budget one byte short of all three.
        qint64 sizes = 0;
        for (int month = 1; month <= 3; ++month)
            cache.days(c, day(month, 1), monthEnd(month), DayDetail::Lines);
        sizes = cache.keptBytes();
        EXPECT_EQ(cache.knownDays(), 31 + 28 + 31);
        cache.setBudget(0);
        EXPECT_EQ(cache.knownDays(), 0);
        EXPECT_EQ(cache.keptBytes(), 0);

        cache.setBudget(sizes - 1);
        cache.days(c, day(1, 1), monthEnd(1), DayDetail::Lines);
        cache.days(c, day(2, 1), monthEnd(2), DayDetail::Lines);
        cache.days(c, day(1, 5), day(1, 6), DayDetail::Totals); // January used again
        const data::internal::Days march = cache.days(c, day(3, 1), monthEnd(3), DayDetail::Lines);
        // February went, whole; January and March stay.
        EXPECT_EQ(cache.knownDays(), 31 + 31);
        EXPECT_LE(cache.keptBytes(), sizes - 1);
        EXPECT_EQ(march.size(), 31);
        EXPECT_EQ(march.at(9)->revenue, 3000);
    });
}

TEST_F(ReportDayCacheTest, DaysOfASummedMonthGoBeforeItsSumAndTheSumStillAnswers)
{
    onCache([](SqlConnection &c, ReportDayCache &cache) {
        const data::internal::Days first = cache.blocks(c, day(1, 1), monthEnd(3), DayDetail::Lines);
        ASSERT_EQ(first.size(), 3);
        const qint64 all = cache.keptBytes();
        EXPECT_EQ(cache.knownMonths(), 3);

        // Room for the sums, not for their days.
        cache.setBudget(all / 4);
        EXPECT_EQ(cache.knownDays(), 0);
        EXPECT_EQ(cache.knownMonths(), 3);

        const data::internal::Days again = cache.blocks(c, day(1, 1), monthEnd(3), DayDetail::Lines);
        EXPECT_EQ(cache.knownDays(), 0) << "the sums answer without their days";
        ASSERT_EQ(again.size(), 3);
        for (int m = 0; m < 3; ++m) {
            EXPECT_EQ(again.at(m), first.at(m)) << m;
            EXPECT_EQ(again.at(m)->revenue, 1000 * (m + 1)) << m;
            EXPECT_EQ(again.at(m)->products.value(QStringLiteral("p2")).net, 600 * (m + 1)) << m;
        }
        // Nothing kept: the months are read again, with the same figures.
        cache.setBudget(0);
        EXPECT_EQ(cache.knownMonths(), 0);
        const data::internal::Days read = cache.blocks(c, day(1, 1), monthEnd(3), DayDetail::Lines);
        ASSERT_EQ(read.size(), 3);
        for (int m = 0; m < 3; ++m) {
            EXPECT_EQ(read.at(m)->revenue, 1000 * (m + 1)) << m;
            EXPECT_EQ(read.at(m)->products.value(QStringLiteral("p1")).net, 400 * (m + 1)) << m;
        }
        EXPECT_EQ(cache.keptBytes(), 0);
    });
}

TEST_F(ReportDayCacheTest, AChangedDayLeavesTheCountOfKeptBytesRight)
{
    const qint64 before = onCache([](SqlConnection &c, ReportDayCache &cache) {
        cache.blocks(c, day(1, 1), monthEnd(2), DayDetail::Lines);
        return cache.keptBytes();
    });
    addSale({.total = 500, .soldAt = at(2025, 2, 3)});
    // February's day and sum went with the change; January's stay.
    const auto [days, months, bytes] = onCache([](SqlConnection &, ReportDayCache &cache) {
        return std::tuple(cache.knownDays(), cache.knownMonths(), cache.keptBytes());
    });
    EXPECT_EQ(days, 31 + 27);
    EXPECT_EQ(months, 1);
    EXPECT_LT(bytes, before);
    // Whatever is left is counted: a budget of nothing drops all of it, to the byte.
    const auto [daysLeft, monthsLeft, bytesLeft] = onCache([](SqlConnection &, ReportDayCache &cache) {
        cache.setBudget(0);
        return std::tuple(cache.knownDays(), cache.knownMonths(), cache.keptBytes());
    });
    EXPECT_EQ(daysLeft, 0);
    EXPECT_EQ(monthsLeft, 0);
    EXPECT_EQ(bytesLeft, 0);
}

} // namespace
} // namespace korvi::test
