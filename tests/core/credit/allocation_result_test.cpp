/*
 * Exercises allocatePayment, which spreads a customer payment over unpaid sales, oldest first. It
 * returns either per-sale allocations or a refusal. The file also checks the refusal texts and how
 * PaymentAllocation compares and hashes. Each table case pairs an amount and a sale list with the
 * whole expected AllocationResult. Sales are ordered by sale instant and then by receipt number,
 * whatever order they are given in. An amount of zero or less is refused as invalid, and one above
 * the total still owed is refused as exceeding the debt.
 */
#include "core/credit/allocation_result.h"

#include <QHash>
#include <QSet>
#include <gtest/gtest.h>
#include <unordered_set>

using namespace korvi::core;

namespace {

// Nothing is paid unless paid is given. Amounts are plain integers, with the test's smallest
// payment being 1.
UnpaidSale sale(const char *id, qint64 receipt, QDateTime soldAt, qint64 total, qint64 paid = 0)
{
    return UnpaidSale{.saleId = QString::fromUtf8(id), .receiptNumber = receipt, .total = total, .paid = paid,
                      .soldAt = soldAt};
}

// A local time on a January 2025 day, at 10:00 unless another hour is given.
QDateTime day(int d, int h = 10)
{
    return QDateTime(QDate(2025, 1, d), QTime(h, 0));
}

PaymentAllocation on(const char *id, qint64 amount)
{
    return {QString::fromUtf8(id), amount};
}

// The older sale owes 3000, the newer 5000; given in the wrong order on purpose.
const QList<UnpaidSale> twoSales{sale("newer", 12, day(5), 5000), sale("older", 7, day(2), 3000)};

struct AllocationCase
{
    const char *name;
    qint64 amount;
    QList<UnpaidSale> sales;
    AllocationResult expected;
};

TEST(AllocatePayment, OldestDebtsFirstOrRefused)
{
    // Worked case: 4000 against older (3000) and newer (5000) settles older fully and puts the
    // remaining 1000 on newer. The full debt of 8000 is accepted, but 8001 is refused outright
    // with no partial allocation. Zero is refused as invalid even when nothing is owed, so the
    // amount check wins over the debt check.
    const AllocationCase cases[] = {
        {"first sale settled, second partly paid", 4000, twoSales, {{on("older", 3000), on("newer", 1000)}, {}}},
        {"both settled", 8000, twoSales, {{on("older", 3000), on("newer", 5000)}, {}}},
        {"within the first sale", 2500, twoSales, {{on("older", 2500)}, {}}},
        {"exactly the first sale", 3000, twoSales, {{on("older", 3000)}, {}}},
        {"one Ariary", 1, twoSales, {{on("older", 1)}, {}}},
        {"more than the debt", 8001, twoSales, {{}, PaymentRefusal::exceedsDebt}},
        {"zero", 0, twoSales, {{}, PaymentRefusal::invalidAmount}},
        {"negative", -500, twoSales, {{}, PaymentRefusal::invalidAmount}},
        {"zero with nothing owed", 0, {}, {{}, PaymentRefusal::invalidAmount}},
        {"nothing owed", 100, {}, {{}, PaymentRefusal::exceedsDebt}},
        {"what was paid is taken off",
         6000,
         {sale("a", 1, day(1), 3000, 2000), sale("b", 2, day(3), 5000, 0)},
         {{on("a", 1000), on("b", 5000)}, {}}},
        {"settled and overpaid sales are skipped and do not lower the debt",
         4000,
         {sale("paid", 1, day(1), 3000, 3000), sale("over", 2, day(1), 1000, 2500), sale("open", 3, day(4), 4000)},
         {{on("open", 4000)}, {}}},
        {"overpaid sale cannot absorb more",
         4001,
         {sale("over", 2, day(1), 1000, 2500), sale("open", 3, day(4), 4000)},
         {{}, PaymentRefusal::exceedsDebt}},
        {"same moment goes by receipt number",
         1500,
         {sale("r9", 9, day(3), 1000), sale("r4", 4, day(3), 1000), sale("early", 20, day(1), 1000)},
         {{on("early", 1000), on("r4", 500)}, {}}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(allocatePayment(c.amount, c.sales), c.expected) << c.name;
}

TEST(AllocatePayment, SaleTimesCompareAsInstants)
{
    // 08:00 UTC is 11:00 in Antananarivo: a later local clock time may be the earlier sale.
    const QDateTime utcMorning(QDate(2025, 1, 2), QTime(8, 0), Qt::UTC);
    // 11:30 at UTC+4 is 07:30 UTC, which is earlier than the 08:00 UTC sale. Compared by clock
    // reading alone, 08:00 would come first and take the whole payment.
    const QDateTime plusFourMorning(QDate(2025, 1, 2), QTime(11, 30), Qt::OffsetFromUTC, 4 * 3600);
    const QList<UnpaidSale> sales{sale("utc", 2, utcMorning, 1000), sale("plus4", 1, plusFourMorning, 1000)};
    EXPECT_EQ(allocatePayment(1000, sales).allocations, (QList<PaymentAllocation>{on("plus4", 1000)}));
}

TEST(AllocatePayment, RefusalTexts)
{
    EXPECT_EQ(paymentRefusalText(PaymentRefusal::invalidAmount), QStringLiteral("PaymentRefusal.invalidAmount"));
    EXPECT_EQ(paymentRefusalText(PaymentRefusal::exceedsDebt), QStringLiteral("PaymentRefusal.exceedsDebt"));
    // isAccepted is true only without a refusal: 10 fits within the 8000 debt, while 0 is refused
    // as invalid.
    EXPECT_TRUE(allocatePayment(10, twoSales).isAccepted());
    EXPECT_FALSE(allocatePayment(0, twoSales).isAccepted());
}

TEST(PaymentAllocation, ValueSemantics)
{
    EXPECT_EQ(on("s-1", 2500).toString(), QStringLiteral("PaymentAllocation(s-1, 2500)"));
    EXPECT_EQ(on("a", 1), on("a", 1));
    EXPECT_NE(on("a", 1), on("a", 2));
    EXPECT_NE(on("a", 1), on("b", 1));
    EXPECT_EQ(qHash(on("a", 1)), qHash(on("a", 1)));

    // Equal id and amount collapse in both Qt and standard hash sets, so 4 entries leave 3 and 3
    // leave 2. The std::unordered_set needs a std::hash specialisation for PaymentAllocation to
    // compile.
    const QSet<PaymentAllocation> set{on("a", 1), on("a", 1), on("a", 2), on("b", 1)};
    EXPECT_EQ(set.size(), 3);
    const std::unordered_set<PaymentAllocation> stdSet{on("a", 1), on("a", 1), on("b", 1)};
    EXPECT_EQ(stdSet.size(), 2u);
}

} // namespace
