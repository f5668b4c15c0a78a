/*
 * Unit tests for InventoryCounts, the per-product count fields of an inventory. follow() refreshes
 * the fields from product stock, edit() stores typed text, and countedMilli(), adjustments() and
 * markRecorded() read or settle what was typed.
 */
#include "features/stock/inventory/inventory_counts.h"

#include <gtest/gtest.h>

namespace korvi::inventory {
namespace {

data::Product stocked(const QString &id, qint64 stockMilli)
{
    // Id and name are both the given id; stockQty is the whole-unit part by integer division, so 2
    // 500 thousandths gives 2.
    data::Product product;
    product.id = id;
    product.name = id;
    product.stockQtyMilli = stockMilli;
    product.stockQty = stockMilli / 1000;
    return product;
}

struct CountCase
{
    const char *name;
    qint64 stockAtOpening;
    std::optional<QString> typed; // none: the field is left as filled
    qint64 stockNow;
    qint64 counted;
    // Whether adjustments() should return one count for the product.
    bool adjusted;
};

class InventoryCountsTest : public ::testing::TestWithParam<CountCase>
{
};

TEST_P(InventoryCountsTest, CountsOnlyWhatTheUserTyped)
{
    const CountCase &c = GetParam();
    InventoryCounts counts;
    counts.follow({stocked(QStringLiteral("p"), c.stockAtOpening)});
    if (c.typed)
        counts.edit(QStringLiteral("p"), *c.typed);
    const data::Product now = stocked(QStringLiteral("p"), c.stockNow);
    counts.follow({now});
    // An untouched field follows a sale from 5 to 3 units, and a typed 4 holds at 4 000. Cleared
    // or unreadable text counts as the current stock. Typing 5 over a stock of 5 yields no
    // adjustment.
    EXPECT_EQ(counts.countedMilli(now), c.counted);
    EXPECT_EQ(counts.adjustments({now}).size(), c.adjusted ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    Fields, InventoryCountsTest,
    ::testing::Values(CountCase{"UntouchedFollowsASale", 5000, std::nullopt, 3000, 3000, false},
                      CountCase{"TypedCountHolds", 5000, QStringLiteral("4"), 3000, 4000, true},
                      CountCase{"Decimal", 2500, QStringLiteral("2,25"), 2500, 2250, true},
                      CountCase{"Zero", 5000, QStringLiteral("0"), 5000, 0, true},
                      CountCase{"Cleared", 5000, QString(), 5000, 5000, false},
                      CountCase{"Unreadable", 5000, QStringLiteral("abc"), 5000, 5000, false},
                      CountCase{"NegativeShown", -3000, std::nullopt, -3000, -3000, false},
                      CountCase{"SameAsStock", 5000, QStringLiteral("5"), 5000, 5000, false}),
    [](const auto &param) { return std::string(param.param.name); });

TEST(InventoryCountsRecordedTest, ARecordedFieldFollowsTheStockAgainUnlessRetyped)
{
    InventoryCounts counts;
    counts.follow({stocked(QStringLiteral("a"), 5000), stocked(QStringLiteral("b"), 5000)});
    counts.edit(QStringLiteral("a"), QStringLiteral("4"));
    counts.edit(QStringLiteral("b"), QStringLiteral("6"));
    const QList<data::StockCount> sent = counts.adjustments({stocked(QStringLiteral("a"), 5000),
                                                             stocked(QStringLiteral("b"), 5000)});
    ASSERT_EQ(sent.size(), 2);
    counts.edit(QStringLiteral("b"), QStringLiteral("7")); // typed while recording
    // Once the counts are marked recorded, a goes back to following the stock and shows 3, while
    // b, retyped to 7 after adjustments was taken, keeps its edit.
    counts.markRecorded(sent);
    counts.follow({stocked(QStringLiteral("a"), 3000), stocked(QStringLiteral("b"), 6000)});
    EXPECT_FALSE(counts.isEdited(QStringLiteral("a")));
    EXPECT_EQ(counts.text(QStringLiteral("a")), QStringLiteral("3"));
    EXPECT_TRUE(counts.isEdited(QStringLiteral("b")));
    EXPECT_EQ(counts.text(QStringLiteral("b")), QStringLiteral("7"));
}

} // namespace
} // namespace korvi::inventory
