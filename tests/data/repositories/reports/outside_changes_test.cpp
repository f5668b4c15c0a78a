// A repair of the shop file by another program (an SQL tool) while the shop is open:
// the report figures kept per day give way to what the file now holds.

#include "reports_fixture.h"
#include "support/outside_sql.h"

namespace korvi::test {
namespace {

using data::PeriodSummary;

class ReportsOutsideChangesTest : public ReportsTest
{
protected:
    PeriodSummary march()
    {
        auto live = reports().watchSummary(at(2025, 3, 1, 0), at(2025, 4, 1, 0));
        return awaitValue(*live);
    }

    // Runs `sql` through a connection of the test's own, as a tool would.
    void repairFromOutside(const char *sql) { korvi::test::runOutside(db().filePath(), sql); }
};

TEST_F(ReportsOutsideChangesTest, FiguresOfAKeptDayIncludeASaleAddedByAnotherProgram)
{
    const QString sale = addSale({.total = 10000, .soldAt = at(2025, 3, 5)});
    addItem(sale, {.productId = "p1", .name = "Riz", .lineTotal = 10000, .purchasePrice = 6000});
    ASSERT_EQ(march().revenue, 10000); // the 5th is now kept

    // A second sale on the same day, and the first one's total corrected.
    repairFromOutside("CREATE TEMP TABLE copied AS SELECT * FROM sales;"
                      "UPDATE copied SET id = 'repaired-1', receipt_number = 2, total = 5000, subtotal = 5000;"
                      "INSERT INTO sales SELECT * FROM copied;"
                      "UPDATE sales SET total = 12000, subtotal = 12000 WHERE receipt_number = 1;");

    const PeriodSummary after = march();
    EXPECT_EQ(after.revenue, 17000);
    EXPECT_EQ(after.salesCount, 2);
}

} // namespace
} // namespace korvi::test
