/*
 * Checks ParkedSales, which holds carts set aside under numbers, each with an optional note. Each
 * call returns a new list: parked appends with nextNumber, without removes by number, and find
 * returns the cart if present. Loading continues after the highest loaded number, and a removed
 * highest number is not given again.
 */
#include "core/sale/parked_cart.h"

#include "utf8_text.h"

#include <gtest/gtest.h>

using namespace korvi::core;
using korvi::test::s;

namespace {

Cart oneLine(const char *id)
{
    return Cart().addItem(s(id), s(id), 1000, 500, 1000, 0);
}

QList<qint64> numbers(const ParkedSales &sales)
{
    QList<qint64> result;
    for (const ParkedCart &cart : sales.carts())
        result.append(cart.number());
    return result;
}

TEST(ParkedSalesTest, NextNumberAfterLoading)
{
    EXPECT_EQ(ParkedSales().nextNumber(), 1);
    EXPECT_EQ(ParkedSales::loaded({}).nextNumber(), 1);
    const ParkedSales loaded = ParkedSales::loaded({ParkedCart(2, oneLine("a")), ParkedCart(7, oneLine("b"), s("Table 3"))});
    // Loaded numbers 2 and 7 give 8, one past the highest rather than the count.
    EXPECT_EQ(loaded.nextNumber(), 8);
    EXPECT_EQ(loaded.count(), 2);
    EXPECT_EQ(loaded.parked(oneLine("c"), std::nullopt).carts().last().number(), 8);
}

TEST(ParkedSalesTest, NumbersAreNotGivenTwice)
{
    ParkedSales sales;
    EXPECT_TRUE(sales.isEmpty());
    sales = sales.parked(oneLine("a"), std::nullopt).parked(oneLine("b"), s("Revient à 14 h")).parked(oneLine("c"), {});
    EXPECT_EQ(numbers(sales), (QList<qint64>{1, 2, 3}));
    EXPECT_EQ(sales.find(2)->note(), s("Revient à 14 h"));

    // Taking the highest number back does not free it.
    const std::optional<ParkedCart> resumed = sales.find(3);
    ASSERT_TRUE(resumed.has_value());
    EXPECT_EQ(resumed->cart(), oneLine("c"));
    // Removing 3 and parking again gives 4, so a resumed cart's number is not handed out a second
    // time.
    sales = sales.without(3).parked(oneLine("d"), std::nullopt);
    EXPECT_EQ(numbers(sales), (QList<qint64>{1, 2, 4}));
    EXPECT_EQ(sales.nextNumber(), 5);

    // An unknown number changes nothing.
    EXPECT_EQ(sales.without(3), sales);
    EXPECT_EQ(sales.find(3), std::nullopt);
}

TEST(ParkedSalesTest, AParkedCartComesBackWhole)
{
    const Cart cart = oneLine("a").withCustomer(s("c1"), 500, s("Rasoa")).withFees({SaleFee(s("Sac"), 200, false)});
    const ParkedSales sales = ParkedSales().parked(cart, s("note"));
    // The customer, loyalty rate and fee survive parking unchanged.
    EXPECT_EQ(sales.find(1)->cart(), cart);
    // And through its stored form, as after a restart.
    EXPECT_EQ(Cart::fromJsonText(sales.find(1)->cart().toJsonText()), cart);
}

} // namespace
