/*
 * Checks the reports repository's breakdowns against raw rows written through the fixture. The
 * figures covered are net revenue per line once a sale discount is spread, revenue and margin per
 * product, best sellers, sold product ids, categories, payment methods, daily and monthly buckets,
 * and the error given for unset dates. Each test inserts sales, lines, payments and products, then
 * reads the first value of a live query, mostly over March 2025. Cancelled and deleted sales, and
 * rows just outside a period, are mixed in so the expected lists show that they are left out.
 */
#include "reports_fixture.h"
#include "support/time_zone_scope.h"

#include <algorithm>

namespace korvi::test {
namespace {

using data::CategorySlice;
using data::DayBucket;
using data::MarginHealth;
using data::MonthBucket;
using data::PaymentSlice;
using data::ProductRevenue;
using data::TopProduct;

// Returns the first value the live query emits, through the fixture's awaitValue; used where a
// test needs no later updates.
template<class T>
T firstValue(const std::shared_ptr<core::LiveSource<T>> &live)
{
    return awaitValue(*live);
}

// The March 2025 period used by most tests, from local midnight on March 1 to local midnight on
// April 1.
const QDateTime marchStart = at(2025, 3, 1, 0);
const QDateTime marchEnd = at(2025, 4, 1, 0);

// --- Net of each line -------------------------------------------------------------

struct Line
{
    // Gross total of the line before any discount.
    qint64 lineTotal;
    // Empty means no discount was recorded on the line, which the repository treats differently
    // from a recorded 0 (see one_line_without_a_recorded_discount).
    std::optional<qint64> lineDiscount;
};

struct NetCase
{
    const char *name;
    // Discount on the whole sale, to be shared among its lines.
    qint64 saleDiscount;
    QList<Line> lines;
    // Expected net revenue of each line, in the order of lines.
    QList<qint64> nets;
};

class NetPerLineTest : public ReportsTest, public ::testing::WithParamInterface<NetCase>
{
};

// The sale's own total is 0, so nets come only from line totals and discounts; each line gets its
// own product id line-0, line-1 and so on, so each net can be found on its own.
TEST_P(NetPerLineTest, SpreadsTheSaleDiscountOverItsLines)
{
    const NetCase &c = GetParam();
    const QString sale = addSale({.total = 0, .soldAt = at(2025, 3, 8), .discount = c.saleDiscount});
    for (qsizetype i = 0; i < c.lines.size(); ++i) {
        addItem(sale, {.productId = QStringLiteral("line-%1").arg(i), .name = "Article",
                       .lineTotal = c.lines.at(i).lineTotal, .lineDiscount = c.lines.at(i).lineDiscount});
    }
    const QList<ProductRevenue> products = firstValue(reports().watchProductRevenue(marchStart, marchEnd));
    ASSERT_EQ(products.size(), c.nets.size());
    for (qsizetype i = 0; i < c.nets.size(); ++i) {
        // Looked up by id because the order of the result is not what this test checks.
        const auto found = std::find_if(products.cbegin(), products.cend(), [i](const ProductRevenue &p) {
            return p.productId == QStringLiteral("line-%1").arg(i);
        });
        ASSERT_NE(found, products.cend()) << "line " << i;
        EXPECT_EQ(found->revenue, c.nets.at(i)) << "line " << i;
        // No purchase price: the margin is the net.
        EXPECT_EQ(found->margin, c.nets.at(i)) << "line " << i;
    }
}

// Worked cases: 800 against line discounts of 500 and 0 leaves 300, spread 180 and 120 by the line
// totals 6000:4000, giving 5320 and 3880. A sale discount of 1000 against 700 and 500 takes 700
// and then only the 300 left, giving 5300 and 3700. A line with no recorded discount makes the
// whole 1000 spread 600 and 400. A 1500 discount on a 1000 line stops at 1000. A -300 discount
// counts as 0, so 400 is spread 200 and 200.
INSTANTIATE_TEST_SUITE_P(
    Cases, NetPerLineTest,
    ::testing::Values(
        // 600,6 and 400,4: the missing unit goes to the larger remainder.
        NetCase{"no_line_discounts", 1001, {{6000, {}}, {4000, {}}}, {5399, 3600}},
        NetCase{"line_discounts_first_then_the_rest_spread", 800, {{6000, 500}, {4000, 0}}, {5320, 3880}},
        NetCase{"line_discounts_capped_by_the_sale_discount", 1000, {{6000, 700}, {4000, 500}}, {5300, 3700}},
        NetCase{"one_line_without_a_recorded_discount", 1000, {{6000, 500}, {4000, {}}}, {5400, 3600}},
        NetCase{"line_discount_capped_by_its_line", 1000, {{1000, 1500}, {3000, 0}}, {0, 3000}},
        NetCase{"negative_line_discount_counts_zero", 400, {{2000, -300}, {2000, 0}}, {1800, 1800}},
        NetCase{"no_discount", 0, {{2500, {}}}, {2500}}),
    [](const ::testing::TestParamInfo<NetCase> &param) { return std::string(param.param.name); });

// --- Revenue per product and best sellers -------------------------------------------

class ReportBreakdownsTest : public ReportsTest
{
};

TEST_F(ReportBreakdownsTest, ProductRevenueGroupsByProductUnderItsCurrentName)
{
    // Deleted and carrying a colour attribute; its entry below is named from the product row plus
    // the attribute value, not from the line's stored name.
    const QString red = addProduct("Pagne", std::nullopt, R"([{"n":"Couleur","v":"Rouge"}])", /*deleted=*/true);
    const QString plain = addProduct("Pagne");
    const QString first = addSale({.total = 15000, .soldAt = at(2025, 3, 2)});
    addItem(first, {.productId = red, .name = "Pagne", .lineTotal = 10000, .purchasePrice = 8000});
    addItem(first, {.productId = plain, .name = "Pagne", .lineTotal = 5000, .purchasePrice = 4600});
    const QString discounted = addSale({.total = 4500, .soldAt = at(2025, 3, 3), .discount = 500});
    addItem(discounted, {.productId = plain, .name = "Pagne", .lineTotal = 5000, .purchasePrice = 4000});
    const QString gone = addSale({.total = 3000, .soldAt = at(2025, 3, 4)});
    addItem(gone, {.productId = "gone", .name = "Ancien article", .lineTotal = 3000, .purchasePrice = 3500});
    const QString cancelled = addSale({.total = 99999, .soldAt = at(2025, 3, 5), .status = "cancelled"});
    addItem(cancelled, {.productId = plain, .name = "Pagne", .lineTotal = 99999});

    // Kept alive so the rename below can be seen as a second emission of the same query.
    auto live = reports().watchProductRevenue(marchStart, marchEnd);
    const QList<ProductRevenue> products = awaitValue(*live);
    // Traced: red sells 1000 milli for 10000 at a cost of 8000, so margin 2000. Plain has two
    // lines of 5000, one on a sale with a 500 discount, so revenue 9500 and margin 400 + 1000 -
    // 500. The id gone has no product row, keeps its stored line name and loses 500. The cancelled
    // 99999 adds nothing, and entries come in falling revenue order.
    const QList<ProductRevenue> expected{
        {red, "Pagne — Rouge", 1000, 10000, 2000},
        {plain, "Pagne", 2000, 9500, 400 + 1000 - 500},
        {"gone", "Ancien article", 1000, 3000, -500},
    };
    EXPECT_EQ(products, expected);
    // Margins are 20 % of revenue for red, about 9.5 % for plain and negative for gone, which land
    // in the three health bands checked.
    EXPECT_EQ(products.at(0).health(), MarginHealth::healthy);
    EXPECT_EQ(products.at(1).health(), MarginHealth::veryLow);
    EXPECT_EQ(products.at(2).health(), MarginHealth::loss);

    // Renaming a product renames its entry.
    write([plain](data::SqlConnection &c) {
        auto rename = data::ProductsCompanion{};
        rename.name = QStringLiteral("Pagne uni");
        return data::ProductsTable::update(c, rename, QStringLiteral("id = ?"), {plain});
    });
    // The query emits again after the write; the entry follows the product's new name while the
    // sale line still stores the old one.
    EXPECT_EQ(nextValue(*live).at(1).name, "Pagne uni");
}

TEST_F(ReportBreakdownsTest, TopProductsMergeStoredNamesAndKeepTheFiveLargestQuantities)
{
    const QString discounted = addSale({.total = 8999, .soldAt = at(2025, 3, 2), .discount = 1001});
    addItem(discounted, {.productId = "p1", .name = "Riz", .qtyMilli = 2000, .lineTotal = 6000});
    addItem(discounted, {.productId = "p2", .name = "Riz", .qtyMilli = 3000, .lineTotal = 4000});
    const QString other = addSale({.total = 0, .soldAt = at(2025, 3, 3)});
    addItem(other, {.productId = "p3", .name = "Savon", .qtyMilli = 4000, .lineTotal = 4000});
    addItem(other, {.productId = "p4", .name = "Huile", .qtyMilli = 1000, .lineTotal = 9000});
    addItem(other, {.productId = "p5", .name = "Sucre", .qtyMilli = 6000, .lineTotal = 6000});
    addItem(other, {.productId = "p6", .name = "Sel", .qtyMilli = 500, .lineTotal = 100});
    addItem(other, {.productId = "p7", .name = "Thé", .qtyMilli = 2500, .lineTotal = 2500});
    const QString deleted = addSale({.total = 0, .soldAt = at(2025, 3, 4), .deleted = true});
    addItem(deleted, {.productId = "p6", .name = "Sel", .qtyMilli = 90000, .lineTotal = 9000});

    // p1 and p2 share the stored name Riz and merge: 2000 + 3000 milli, and 5399 + 3600 once the
    // 1001 discount is spread as in no_line_discounts. Sel at 500 milli is sixth and dropped; its
    // 90000 milli on a deleted sale is left out, or it would lead.
    const QList<TopProduct> expected{
        {"Sucre", 6000, 6000}, {"Riz", 5000, 5399 + 3600}, {"Savon", 4000, 4000},
        {"Thé", 2500, 2500},   {"Huile", 1000, 9000},
    };
    EXPECT_EQ(firstValue(reports().watchTopProducts(marchStart, marchEnd)), expected);
    // April has no sales, so the list is empty rather than padded.
    EXPECT_TRUE(firstValue(reports().watchTopProducts(marchEnd, at(2025, 5, 1, 0))).isEmpty());
}

TEST_F(ReportBreakdownsTest, SoldProductIdsComeFromTheCompletedSalesOfThePeriod)
{
    const QString sale = addSale({.total = 0, .soldAt = at(2025, 3, 2)});
    addItem(sale, {.productId = "p1", .name = "Riz"});
    addItem(sale, {.productId = "p2", .name = "Savon"});
    addItem(addSale({.total = 0, .soldAt = at(2025, 3, 3)}), {.productId = "p1", .name = "Riz"});
    addItem(addSale({.total = 0, .soldAt = at(2025, 3, 3), .status = "cancelled"}), {.productId = "p9", .name = "X"});
    addItem(addSale({.total = 0, .soldAt = at(2025, 4, 3)}), {.productId = "p8", .name = "Y"});

    // p1 appears once though sold twice; p9 sits on a cancelled sale and p8 falls in April.
    EXPECT_EQ(firstValue(reports().watchSoldProductIds(marchStart, marchEnd)), (QSet<QString>{"p1", "p2"}));
}

// --- Categories and payment methods ---------------------------------------------------

TEST_F(ReportBreakdownsTest, CategoryBreakdownSumsLineTotalsBeforeDiscounts)
{
    const QString food = addProduct("Riz", QStringLiteral("cat-food"));
    const QString home = addProduct("Balai", QStringLiteral("cat-home"));
    const QString loose = addProduct("Divers");
    const QString sale = addSale({.total = 10200, .soldAt = at(2025, 3, 2), .discount = 1000});
    addItem(sale, {.productId = food, .name = "Riz", .lineTotal = 6000});
    addItem(sale, {.productId = home, .name = "Balai", .lineTotal = 4000});
    addItem(sale, {.productId = loose, .name = "Divers", .lineTotal = 500});
    addItem(sale, {.productId = "ghost", .name = "Inconnu", .lineTotal = 700});
    addItem(addSale({.total = 3000, .soldAt = at(2025, 3, 3)}), {.productId = food, .name = "Riz", .lineTotal = 3000});
    addItem(addSale({.total = 50000, .soldAt = at(2025, 3, 3), .status = "cancelled"}),
            {.productId = home, .name = "Balai", .lineTotal = 50000});

    // Category sums ignore the sale's 1000 discount: food is 6000 + 3000. The uncategorised
    // product's 500 joins the unknown id ghost's 700 under no category, and the cancelled 50000 is
    // left out.
    const QList<CategorySlice> expected{{"cat-food", 9000}, {"cat-home", 4000}, {std::nullopt, 1200}};
    EXPECT_EQ(firstValue(reports().watchCategoryBreakdown(marchStart, marchEnd)), expected);
    EXPECT_TRUE(firstValue(reports().watchCategoryBreakdown(marchEnd, at(2025, 5, 1, 0))).isEmpty());
}

TEST_F(ReportBreakdownsTest, PaymentBreakdownCountsRowsByMethodAndOlderSalesByTheirSplit)
{
    // Older sale without payment rows, split 3 000 cash and 2 000 MVola.
    addSale({.total = 5000, .soldAt = at(2025, 3, 2), .method = "split",
             .split = R"([{"m":"cash","a":3000},{"m":"mvola","a":2000}])"});
    // Credit sale paid later: only its payments count, each under its own method.
    const QString credit = addSale({.total = 10000, .soldAt = at(2025, 3, 3), .method = "credit"});
    addPayment(credit, 4000, "orange", at(2025, 3, 4));
    addPayment(credit, 6000, "orange", at(2025, 4, 2));
    addSale({.total = 8000, .soldAt = at(2025, 3, 5), .method = "credit"});
    const QString card = addSale({.total = 2500, .soldAt = at(2025, 3, 6), .method = "carte"});
    addPayment(card, 2500, "carte", at(2025, 3, 6));
    addSale({.total = 1500, .soldAt = at(2025, 3, 7)});
    // A February credit sale paid in March, and a sale cancelled after its payment.
    addPayment(addSale({.total = 700, .soldAt = at(2025, 2, 20), .method = "credit"}), 700, "mvola", at(2025, 3, 8));
    addPayment(addSale({.total = 900, .soldAt = at(2025, 3, 9), .status = "cancelled"}), 900, "cheque",
               at(2025, 3, 9));

    // Traced: cash is the split's 3000 plus the 1500 sale without rows. Orange is only the March
    // 4000, since the 6000 is paid in April. The unpaid 8000 credit sale adds nothing. Mvola is
    // the split's 2000 plus the 700 paid in March on a February sale. The cheque on the cancelled
    // sale still counts. Slices come in falling amount order.
    const QList<PaymentSlice> expected{
        {"cash", 4500}, {"orange", 4000}, {"mvola", 2700}, {"carte", 2500}, {"cheque", 900},
    };
    EXPECT_EQ(firstValue(reports().watchPaymentBreakdown(marchStart, marchEnd)), expected);
}

// --- Day by day and month by month ----------------------------------------------------

TEST_F(ReportBreakdownsTest, DailyTotalsPutMoneyOnTheLocalDayItWasReceived)
{
    // Antananarivo is UTC+3, so local and UTC days part and the 01:30 payment shows on which one
    // the buckets follow.
    TimeZoneScope zone("Indian/Antananarivo");
    // Credit sale paid two days later, at 01:30 local time (the evening before in UTC).
    const QString credit = addSale({.total = 10000, .soldAt = at(2025, 3, 10), .method = "credit"});
    addPayment(credit, 3000, "cash", at(2025, 3, 12, 1, 30));
    // Older split sale without rows: its whole total on its day.
    addSale({.total = 5000, .soldAt = at(2025, 3, 11), .method = "split",
             .split = R"([{"m":"cash","a":3000},{"m":"mvola","a":2000}])"});
    const QString last = addSale({.total = 800, .soldAt = at(2025, 3, 16, 23, 59, 59)});
    addPayment(last, 800, "cash", at(2025, 3, 16, 23, 59, 59));
    addPayment(credit, 4000, "cash", at(2025, 3, 17, 0));
    addSale({.total = 600, .soldAt = at(2025, 3, 9, 23)});

    // Starting mid-afternoon on March 10 still gives buckets from local midnight, seven of them
    // through March 16.
    const QList<DayBucket> days = firstValue(reports().watchDailyTotals(at(2025, 3, 10, 15), 7));
    // Day 0 is 0 because the credit sale counts only when paid. Day 1 is the split sale's whole
    // 5000, day 2 the 3000 paid at 01:30 on March 12, and day 6 the 800 at 23:59:59. The 4000 at
    // midnight on March 17 and the 600 sale late on March 9 fall outside.
    const qint64 totals[] = {0, 5000, 3000, 0, 0, 0, 800};
    ASSERT_EQ(days.size(), 7);
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(days.at(i).day, QDate(2025, 3, 10).addDays(i).startOfDay()) << "day " << i;
        EXPECT_EQ(days.at(i).total, totals[i]) << "day " << i;
    }
    // A count of zero or below gives no buckets rather than an error.
    EXPECT_TRUE(firstValue(reports().watchDailyTotals(at(2025, 3, 10), 0)).isEmpty());
    EXPECT_TRUE(firstValue(reports().watchDailyTotals(at(2025, 3, 10), -3)).isEmpty());
}

TEST_F(ReportBreakdownsTest, MonthlyRevenueGivesTwelveMonthsOfOneProduct)
{
    const QString december = addSale({.total = 8999, .soldAt = at(2024, 12, 3), .discount = 1001});
    addItem(december, {.productId = "target", .name = "Riz", .qtyMilli = 2000, .lineTotal = 6000});
    addItem(december, {.productId = "other", .name = "Savon", .lineTotal = 4000});
    addItem(addSale({.total = 3000, .soldAt = at(2025, 2, 28, 23)}),
            {.productId = "target", .name = "Riz", .lineTotal = 3000});
    addItem(addSale({.total = 1000, .soldAt = at(2025, 10, 31, 23, 59, 59)}),
            {.productId = "target", .name = "Riz", .lineTotal = 1000});
    addItem(addSale({.total = 7000, .soldAt = at(2025, 11, 1, 0)}), {.productId = "target", .name = "Riz", .lineTotal = 7000});
    addItem(addSale({.total = 7000, .soldAt = at(2024, 10, 31, 23)}), {.productId = "target", .name = "Riz", .lineTotal = 7000});
    addItem(addSale({.total = 7000, .soldAt = at(2025, 1, 5), .status = "cancelled"}),
            {.productId = "target", .name = "Riz", .lineTotal = 7000});

    // Twelve months from the month of the given date, November 2024 through October 2025, whatever
    // its day.
    const QList<MonthBucket> months = firstValue(reports().watchProductMonthlyRevenue("target", at(2024, 11, 17)));
    ASSERT_EQ(months.size(), 12);
    for (int i = 0; i < 12; ++i) {
        const QDate first = QDate(2024, 11, 1).addMonths(i);
        EXPECT_EQ(months.at(i).month, first.startOfDay()) << "month " << i;
        // Month 1 is December, where the 6000 line bears its share of the 1001 discount and leaves
        // 5399. Month 3 holds the 23:00 sale on February 28, and month 11 the one at 23:59:59 on
        // October 31. The sales on November 1 2025 and October 31 2024 are just outside, and the
        // cancelled January sale adds nothing.
        const qint64 revenue = i == 1 ? 5399 : i == 3 ? 3000 : i == 11 ? 1000 : 0;
        // Quantities are in milli: 2000 in December, the default 1000 elsewhere.
        const qint64 qty = i == 1 ? 2000 : (i == 3 || i == 11) ? 1000 : 0;
        EXPECT_EQ(months.at(i).revenue, revenue) << "month " << i;
        EXPECT_EQ(months.at(i).qtyMilli, qty) << "month " << i;
    }

    // A product never sold still gets twelve buckets, all zero.
    const QList<MonthBucket> unsold = firstValue(reports().watchProductMonthlyRevenue("never", at(2024, 11, 17)));
    ASSERT_EQ(unsold.size(), 12);
    EXPECT_TRUE(std::all_of(unsold.cbegin(), unsold.cend(),
                            [](const MonthBucket &m) { return m.revenue == 0 && m.qtyMilli == 0; }));
}

// A screen that passes an unset date gets an error value, not a report of every sale.
TEST_F(ReportBreakdownsTest, InvalidDatesGiveAnErrorValue)
{
    // A default QDateTime is invalid; each watch method below reports it as std::invalid_argument
    // through the awaited value.
    const QDateTime unset;
    EXPECT_THROW(awaitValue(*reports().watchSummary(unset, marchEnd)), std::invalid_argument);
    EXPECT_THROW(awaitValue(*reports().watchSummary(marchStart, unset)), std::invalid_argument);
    EXPECT_THROW(awaitValue(*reports().watchDailyTotals(unset, 7)), std::invalid_argument);
    EXPECT_THROW(awaitValue(*reports().watchPaymentBreakdown(unset, marchEnd)), std::invalid_argument);
    EXPECT_THROW(awaitValue(*reports().watchProductRevenue(marchStart, unset)), std::invalid_argument);
    EXPECT_THROW(awaitValue(*reports().watchProductMonthlyRevenue("p1", unset)), std::invalid_argument);
}

} // namespace
} // namespace korvi::test
