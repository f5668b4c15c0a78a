/*
 * Checks debtTotal, which sums what each UnpaidSale still owes, and the sale's own remaining and
 * isOpen. Each sale adds total minus paid, floored at zero. The sum holds at the qint64 maximum
 * instead of wrapping around.
 */
#include "core/credit/unpaid_sale.h"

#include <gtest/gtest.h>

#include <limits>

using korvi::core::debtTotal;
using korvi::core::UnpaidSale;

namespace {

constexpr qint64 kMax = std::numeric_limits<qint64>::max();
constexpr qint64 kMin = std::numeric_limits<qint64>::min();

UnpaidSale sale(qint64 total, qint64 paid)
{
    return UnpaidSale{.saleId = QStringLiteral("s"), .receiptNumber = 1, .total = total, .paid = paid,
                      .soldAt = QDateTime(QDate(2025, 1, 1), QTime(9, 0))};
}

TEST(UnpaidSale, DebtTotalCountsOnlyWhatIsStillOwed)
{
    struct Case
    {
        const char *name;
        QList<UnpaidSale> sales;
        qint64 debt;
    };
    // Worked case: 3000 unpaid plus 5000 with 1500 paid owes 3000 + 3500 = 6500.
    const Case cases[] = {
        {"no sales", {}, 0},
        {"unpaid and partly paid", {sale(3000, 0), sale(5000, 1500)}, 6500},
        {"settled sale counts 0", {sale(3000, 3000), sale(2000, 500)}, 1500},
        {"overpaid sale counts 0, never less", {sale(3000, 4000), sale(2000, 0)}, 2000},
        {"only overpaid", {sale(1000, 1200)}, 0},
        // Stored amounts at the 64-bit limits hold there instead of wrapping.
        {"debts past the 64-bit limit", {sale(kMax, 0), sale(kMax, 0)}, kMax},
        {"a negative payment at the limit", {sale(kMax, kMin)}, kMax},
    };
    for (const auto &c : cases)
        EXPECT_EQ(debtTotal(c.sales), c.debt) << c.name;

    // remaining is not floored, so an overpaid sale reports a negative amount. isOpen is true only
    // while something is still owed, so 3000 paid of 3000 is closed and 2999 is open.
    EXPECT_EQ(sale(3000, 4000).remaining(), -1000);
    EXPECT_FALSE(sale(3000, 3000).isOpen());
    EXPECT_TRUE(sale(3000, 2999).isOpen());
    // kMin minus kMax would overflow; remaining holds at kMin instead, and such a sale is not
    // open.
    EXPECT_EQ(sale(kMin, kMax).remaining(), kMin);
    EXPECT_FALSE(sale(kMin, kMax).isOpen());
}

} // namespace
