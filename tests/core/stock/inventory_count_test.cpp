/*
 * Tests summarizeInventory, which turns lines of stock quantity, counted quantity and unit value,
 * with quantities in thousandths of a unit, into three totals: the count of lines with a gap, the
 * value missing and the value in excess.
 */
#include "core/stock/inventory_count.h"

#include <gtest/gtest.h>

namespace korvi::core {
namespace {

struct InventoryCase {
    const char* name;
    QList<InventoryCount> counts;
    InventorySummary expected;
};

TEST(InventorySummaryTest, CountsGapsAndValuesThemApart)
{
    // Three units short at 1500 is 4500 missing. One thousandth over at 500 is 0.5 and rounds to
    // 1, but at 499 it rounds to 0. A shortage and an excess are summed apart, never netted.
    const InventoryCase cases[] = {
        {"nothing typed", {{10000, 10000, 1500}, {0, 0, 200}}, {0, 0, 0}},
        {"empty inventory", {}, {0, 0, 0}},
        {"short by three units", {{10000, 7000, 1500}}, {1, 4500, 0}},
        {"half a unit over", {{10000, 10500, 1500}}, {1, 0, 750}},
        {"free product still a gap", {{4000, 1000, 0}}, {1, 0, 0}},
        {"one thousandth at 499", {{1000, 1001, 499}}, {1, 0, 0}},
        {"one thousandth at 500", {{1000, 1001, 500}}, {1, 0, 1}},
        {"one thousandth short at 500", {{1000, 999, 500}}, {1, 1, 0}},
        {"counted below zero stock", {{-2000, 0, 100}}, {1, 0, 200}},
        {"no cancelling out", {{5000, 3000, 1000}, {5000, 7000, 1000}}, {2, 2000, 2000}},
    };
    for (const InventoryCase& c : cases)
        EXPECT_EQ(summarizeInventory(c.counts), c.expected) << c.name;
}

} // namespace
} // namespace korvi::core
