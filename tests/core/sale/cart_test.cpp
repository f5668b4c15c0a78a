/*
 * Checks the money arithmetic and line editing of Cart. Editing methods return a new cart, so
 * cases are built by chaining calls and compared as values. Totals follow one order: the subtotal
 * comes from the rounded lines and loyalty is taken from that subtotal. Line and cart-wide
 * discounts are then capped by what loyalty leaves, and fees are applied to the net total. The
 * helpers set a cart-wide discount through the JSON reader and look lines up by id.
 */
#include "core/sale/cart.h"

#include "utf8_text.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace korvi::core;
using korvi::test::s;

namespace {

// One unit of a product at a price, with a stock of 10 units.
Cart withProduct(const Cart &cart, const char *id, qint64 unitPrice, qint64 qtyMilli = 1000)
{
    // The purchase price is half the unit price and the stock is 10000 thousandths, that is 10
    // units. The name repeats the id.
    return cart.addItem(s(id), s(id), unitPrice, unitPrice / 2, qtyMilli, 10000);
}

// The cart-wide discount is restored only by the reader of the stored form,
// as when a parked cart comes back.
Cart withManualDiscount(const Cart &cart, qint64 discount)
{
    // value() throws std::bad_optional_access if the reader refuses the edited form.
    nlohmann::ordered_json json = cart.toJson();
    json["discount"] = discount;
    return Cart::fromJson(json).value();
}

// Returns the first line with the id. It throws when there is none, so a missing line fails the
// test instead of leaving nothing to return.
const CartLine &lineOf(const Cart &cart, const char *id)
{
    for (const CartLine &line : cart.lines()) {
        if (line.productId() == s(id))
            return line;
    }
    throw std::logic_error("no such line");
}

// Expected values of the nine Cart accessors checked by expectTotals, in the same order as its
// checks.
struct Totals {
    qint64 subtotal;
    qint64 loyaltyDiscount;
    qint64 discount;
    qint64 maxManualDiscount;
    qint64 totalDiscount;
    qint64 netTotal;
    qint64 feesTotal;
    qint64 total;
    qint64 itemCount;
};

void expectTotals(const Cart &cart, const Totals &expected)
{
    EXPECT_EQ(cart.subtotal(), expected.subtotal);
    EXPECT_EQ(cart.loyaltyDiscount(), expected.loyaltyDiscount);
    EXPECT_EQ(cart.discount(), expected.discount);
    EXPECT_EQ(cart.maxManualDiscount(), expected.maxManualDiscount);
    EXPECT_EQ(cart.totalDiscount(), expected.totalDiscount);
    EXPECT_EQ(cart.netTotal(), expected.netTotal);
    EXPECT_EQ(cart.feesTotal(), expected.feesTotal);
    EXPECT_EQ(cart.total(), expected.total);
    EXPECT_EQ(cart.itemCount(), expected.itemCount);
}

TEST(CartTotalsTest, DerivedFromLinesDiscountsLoyaltyAndFees)
{
    const SaleFee fixed(s("Livraison"), 2000, false);
    const SaleFee tenPercent(s("Service"), 1000, true);

    // 2 x 2500 with 500 off the line, 1.5 x 1000, 1000 off the cart, 10 %
    // loyalty, then a 10 % fee on the net total and a fixed fee.
    Cart mixed = withProduct(withProduct(Cart(), "a", 2500, 2000), "b", 1000, 1500).setLineDiscount(u"a", 500);
    // Traced: the subtotal is 5000 + 1500 = 6500 and 10 % loyalty is 650. Discounts of 500 + 1000
    // = 1500 fit under the 5850 ceiling, so the net is 6500 - 650 - 1500 = 4350. Fees are 435 +
    // 2000 = 2435, for a total of 6785. The 2 units plus 1.5 counted as 2 make 4 items.
    mixed = withManualDiscount(mixed, 1000).withCustomer(s("c1"), 1000, s("Rasoa")).withFees({tenPercent, fixed});

    // Line discounts above the subtotal: the discount stops at the subtotal.
    Cart overflowing = withProduct(withProduct(Cart(), "a", 1000), "b", 1000);
    // 2000 of line discounts plus 500 cart-wide is capped at the 2000 subtotal, which leaves a net
    // of 0.
    overflowing = overflowing.setLineDiscount(u"a", 1000).setLineDiscount(u"b", 1000);
    overflowing = withManualDiscount(overflowing, 500);

    // Loyalty is taken from the subtotal before the line discounts.
    const Cart loyaltyFirst = withProduct(Cart(), "a", 10000)
                                  .setLineDiscount(u"a", 9800)
                                  .withCustomer(s("c1"), 500, std::nullopt)
                                  .withFees({tenPercent});

    // For loyaltyFirst above, 5 % of 10000 is 500, so the 9800 line discount is held to 9500 and
    // the 10 % fee falls on a net of 0. Here a cart-wide -300 against a line discount of 200
    // brings the discount to 0, not below.
    const Cart negativeManual = withManualDiscount(withProduct(Cart(), "a", 1000).setLineDiscount(u"a", 200), -300);
    // A 10000 bp rate takes the whole 1000 subtotal, leaving a ceiling of 0 for the line discount.
    const Cart fullLoyalty = withProduct(Cart(), "a", 1000).setLineDiscount(u"a", 100).withCustomer(s("c"), 10000, {});

    struct Case {
        const char *name;
        Cart cart;
        Totals expected;
    };
    // A fixed fee is charged even on an empty cart, while a percentage fee only takes a share of
    // the net total. Part units count as a whole item per line: 0.333 counts 1, and 2.5 plus 0.3
    // counts 3 plus 1. For the fractional line, 1500 x 0.333 is 499.5, which rounds to 500.
    const Case cases[] = {
        {"empty", Cart(), {0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {"empty with fees charges the fixed fee", Cart().withFees({fixed, tenPercent}),
         {0, 0, 0, 0, 0, 0, 2000, 2000, 0}},
        {"mixed", mixed, {6500, 650, 1500, 5850, 2150, 4350, 2435, 6785, 4}},
        {"line and cart discounts above the subtotal", overflowing, {2000, 0, 2000, 2000, 2000, 0, 0, 0, 2}},
        {"loyalty before line discounts", loyaltyFirst, {10000, 500, 9500, 9500, 10000, 0, 0, 0, 1}},
        {"negative cart-wide discount cancels line discounts", negativeManual, {1000, 0, 0, 1000, 0, 1000, 0, 1000, 1}},
        {"loyalty of 100 % leaves no room", fullLoyalty, {1000, 1000, 0, 0, 1000, 0, 0, 0, 1}},
        {"fractional quantity rounds the line and counts one item", withProduct(Cart(), "a", 1500, 333),
         {500, 0, 0, 500, 0, 500, 0, 500, 1}},
        {"2.5 units count 3 items", withProduct(withProduct(Cart(), "a", 100, 2500), "b", 100, 300),
         {280, 0, 0, 280, 0, 280, 0, 280, 4}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        expectTotals(c.cart, c.expected);
    }
    EXPECT_FALSE(Cart().isNotEmpty());
    EXPECT_TRUE(mixed.isNotEmpty());
}

TEST(CartTotalsTest, AppliedFeesUseTheNetTotalInOrder)
{
    const Cart cart = withProduct(Cart(), "a", 10001)
                          .withFees({SaleFee(s("Service"), 500, true), SaleFee(s("Sac"), 300, false),
                                     SaleFee(s("Taxe"), 500, true)});
    // Each percentage fee is taken on the net total of 10001, not on the amount after earlier
    // fees. Both therefore come to 500.05, rounded to 500, and with the fixed 300 the fees add
    // 1300.
    const QList<AppliedSaleFee> expected{AppliedSaleFee(s("Service"), 500, 500, 10001), AppliedSaleFee(s("Sac"), 300),
                                         AppliedSaleFee(s("Taxe"), 500, 500, 10001)};
    EXPECT_EQ(cart.appliedFees(), expected);
    EXPECT_EQ(cart.total(), 10001 + 1300);
}

TEST(CartDiscountTest, SetLineDiscountStaysWithinWhatTheTotalsLeave)
{
    // a: 1000, b: 3000; subtotal 4000.
    const Cart base = withProduct(withProduct(Cart(), "a", 1000), "b", 3000);
    struct Case {
        const char *name;
        Cart cart;
        qint64 asked;
        qint64 granted;
    };
    // Traced: with 3500 cart-wide, the ceiling leaves 4000 - 3500 = 500. With 10 % loyalty (400)
    // and 3000 on b, 3600 - 3000 = 600 remains. A grant never exceeds the line total or falls
    // below 0, and a new discount replaces the old one rather than adding to it.
    const Case cases[] = {
        {"within the line", base, 400, 400},
        {"capped at the line total", base, 5000, 1000},
        {"negative gives 0", base, -5, 0},
        {"what the cart-wide discount leaves", withManualDiscount(base, 3500), 800, 500},
        {"nothing once others reach the ceiling", withManualDiscount(base.setLineDiscount(u"b", 3000), 1000), 500, 0},
        {"loyalty comes off first", base.setLineDiscount(u"b", 3000).withCustomer(s("c"), 1000, {}), 1000, 600},
        {"loyalty alone leaves the line whole", base.withCustomer(s("c"), 1000, {}), 1000, 1000},
        {"replaces an earlier discount of the line", base.setLineDiscount(u"a", 900), 100, 100},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const Cart after = c.cart.setLineDiscount(u"a", c.asked);
        EXPECT_EQ(lineOf(after, "a").storedDiscount(), c.granted);
        // The other line is left untouched whatever line a is granted.
        EXPECT_EQ(lineOf(after, "b"), lineOf(c.cart, "b"));
    }
    // An unknown id returns an equal cart.
    EXPECT_EQ(base.setLineDiscount(u"zz", 100), base);
    // The ceiling for the cart-wide discount is the subtotal less loyalty: 4000 - 400.
    EXPECT_EQ(base.withCustomer(s("c"), 1000, {}).maxManualDiscount(), 3600);
}

TEST(CartDiscountTest, EffectiveLineDiscountsShareTheCappedDiscountInLineOrder)
{
    Cart cart = withProduct(withProduct(withProduct(Cart(), "a", 1000), "b", 1000), "c", 1000);
    cart = cart.setLineDiscount(u"a", 1000).setLineDiscount(u"b", 1000).setLineDiscount(u"c", 1000);
    // 50 % loyalty leaves a ceiling of 1500 for the 3000 of line discounts.
    cart = cart.withCustomer(s("c1"), 5000, {});
    ASSERT_EQ(cart.discount(), 1500);
    // Lines are served in order from the 1500 ceiling: a takes its 1000, b the remaining 500 and c
    // nothing. An unknown id reads 0.
    EXPECT_EQ(cart.effectiveLineDiscount(u"a"), 1000);
    EXPECT_EQ(cart.effectiveLineDiscount(u"b"), 500);
    EXPECT_EQ(cart.effectiveLineDiscount(u"c"), 0);
    EXPECT_EQ(cart.effectiveLineDiscount(u"zz"), 0);

    // The cart-wide discount is served before any line.
    const Cart withCartWide = withManualDiscount(cart, 200);
    ASSERT_EQ(withCartWide.discount(), 1500);
    // The 200 cart-wide comes off the ceiling first, leaving 1300, so a gets 1000 and b gets 300.
    EXPECT_EQ(withCartWide.effectiveLineDiscount(u"a"), 1000);
    EXPECT_EQ(withCartWide.effectiveLineDiscount(u"b"), 300);
    EXPECT_EQ(withCartWide.effectiveLineDiscount(u"c"), 0);

    // Uncapped, every line keeps its own discount.
    const Cart plain = withProduct(withProduct(Cart(), "a", 1000), "b", 2000).setLineDiscount(u"a", 100).setLineDiscount(
        u"b", 250);
    EXPECT_EQ(plain.effectiveLineDiscount(u"a"), 100);
    EXPECT_EQ(plain.effectiveLineDiscount(u"b"), 250);
}

TEST(CartLinesTest, AddingAProductAgainAddsToItsFirstLine)
{
    const Cart first = Cart().addItem(s("p1"), s("Riz 1 kg"), 2500, 2000, 1000, 5000);
    const Cart again = first.addItem(s("p1"), s("Autre nom"), 9999, 1, 500, 0);
    ASSERT_EQ(again.lines().size(), 1);
    // Only the quantity is summed, 1000 + 500. The first line's name, prices and stock win over
    // those of the new call.
    EXPECT_EQ(again.lines()[0], CartLine(s("p1"), s("Riz 1 kg"), 2500, 2000, 1500, 5000, 0));
    // The receiver is left as it was.
    EXPECT_EQ(first.lines()[0].qtyMilli(), 1000);

    const Cart two = again.addItem(s("p2"), s("Huile"), 8000, 7000, 1000, 0);
    // A different id gets a new line at the end.
    ASSERT_EQ(two.lines().size(), 2);
    EXPECT_EQ(two.lines()[1].productId(), s("p2"));
}

TEST(CartLinesTest, QuantityChanges)
{
    const Cart base = withProduct(withProduct(withProduct(Cart(), "a", 100, 1500), "b", 100, 500), "c", 100, 1000);
    struct Case {
        const char *name;
        Cart cart;
        QList<qint64> quantities; // of the remaining lines, in order
    };
    // Starting from a 1.5, b 0.5 and c 1, increment and decrement move by 1000 thousandths. Any
    // change that reaches 0 or below removes the line, and unknown ids leave the cart as it was.
    const Case cases[] = {
        {"increment", base.increment(u"b"), {1500, 1500, 1000}},
        {"decrement leaves 500 of 1500", base.decrement(u"a"), {500, 500, 1000}},
        {"decrement removes half a unit", base.decrement(u"b"), {1500, 1000}},
        {"decrement removes one unit", base.decrement(u"c"), {1500, 500}},
        {"set quantity", base.setQtyMilli(u"b", 2250), {1500, 2250, 1000}},
        {"set quantity 0 removes", base.setQtyMilli(u"a", 0), {500, 1000}},
        {"set a negative quantity removes", base.setQtyMilli(u"a", -5), {500, 1000}},
        {"remove", base.removeLine(u"c"), {1500, 500}},
        {"unknown id", base.increment(u"zz").decrement(u"zz").setQtyMilli(u"zz", 9).removeLine(u"zz"),
         {1500, 500, 1000}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QList<qint64> quantities;
        for (const CartLine &line : c.cart.lines())
            quantities.append(line.qtyMilli());
        EXPECT_EQ(quantities, c.quantities);
    }
}

TEST(CartLinesTest, ALineDiscountFollowsTheLineTotalDown)
{
    // 2 units at 1000 with 1500 off; down to one unit the discount reads 1000.
    const Cart discounted = withProduct(Cart(), "a", 1000, 2000).setLineDiscount(u"a", 1500);
    const Cart smaller = discounted.setQtyMilli(u"a", 1000);
    EXPECT_EQ(lineOf(smaller, "a").discount(), 1000);
    EXPECT_EQ(smaller.netTotal(), 0);
    // The change stored the discount as read before it (1500); the next one
    // stores the 1000 read then, so going back up does not restore 1500.
    EXPECT_EQ(lineOf(smaller, "a").storedDiscount(), 1500);
    // Going back to 2 units gives a line total of 2000, less the stored 1000.
    const Cart back = smaller.increment(u"a");
    EXPECT_EQ(lineOf(back, "a").storedDiscount(), 1000);
    EXPECT_EQ(back.netTotal(), 1000);
}

TEST(CartLinesTest, ReplaceLineKeepsItsIdPurchasePriceAndStock)
{
    const Cart cart = Cart().addItem(s("svc"), s("Coupe"), 5000, 0, 1000, 1000).setLineDiscount(u"svc", 700);
    // The arguments after the name are the new quantity 2000 and unit price 8000. The 700 discount
    // is kept, along with the id, purchase price 0 and stock.
    const Cart replaced = cart.replaceLine(u"svc", s("Coupe + brushing"), 2000, 8000);
    EXPECT_EQ(replaced.lines()[0], CartLine(s("svc"), s("Coupe + brushing"), 8000, 0, 2000, 1000, 700));
    EXPECT_EQ(cart.replaceLine(u"zz", s("x"), 1, 1), cart);
}

TEST(CartTest, CustomerFeesMethodAndClearing)
{
    const SaleFee fee(s("Sac"), 200, false);
    // A negative loyalty rate is read as 0.
    const Cart full = withProduct(Cart(CartKind::service), "a", 1000)
                          .withCustomer(s("c1"), -5, s("Rasoa"))
                          .withFees({fee})
                          .withPaymentMethod(s("mvola"));
    EXPECT_EQ(full.customerId(), s("c1"));
    EXPECT_EQ(full.customerName(), s("Rasoa"));
    EXPECT_EQ(full.loyaltyPercentBp(), 0);
    EXPECT_EQ(full.fees(), QList<SaleFee>{fee});
    EXPECT_EQ(full.paymentMethod(), s("mvola"));
    EXPECT_EQ(full.kind(), CartKind::service);
    EXPECT_EQ(full.lines().size(), 1);

    // withoutCustomer drops the id, name and rate together, but keeps the payment method and fees.
    const Cart anonymous = full.withCustomer(s("c2"), 300, std::nullopt).withoutCustomer();
    EXPECT_EQ(anonymous.customerId(), std::nullopt);
    EXPECT_EQ(anonymous.customerName(), std::nullopt);
    EXPECT_EQ(anonymous.loyaltyPercentBp(), 0);
    EXPECT_EQ(anonymous.paymentMethod(), s("mvola"));
    EXPECT_EQ(anonymous.fees(), full.fees());

    // cleared() keeps only the kind: it equals a fresh service cart, with cash and no cart-wide
    // discount.
    const Cart cleared = withManualDiscount(full, 100).cleared();
    EXPECT_EQ(cleared, Cart(CartKind::service));
    EXPECT_EQ(cleared.paymentMethod(), s("cash"));
    EXPECT_EQ(cleared.manualDiscount(), 0);
    EXPECT_EQ(Cart().kind(), CartKind::product);
}

TEST(CartKindTest, StoredCodes)
{
    EXPECT_EQ(cartKindCode(CartKind::product), s("product"));
    EXPECT_EQ(cartKindCode(CartKind::service), s("service"));
    EXPECT_EQ(cartKindFromCode(u"service"), CartKind::service);
    EXPECT_EQ(cartKindFromCode(u"product"), CartKind::product);
    // Only the exact lowercase code service maps to service; empty or other-cased text falls back
    // to product.
    EXPECT_EQ(cartKindFromCode(u""), CartKind::product);
    EXPECT_EQ(cartKindFromCode(u"Service"), CartKind::product);
}

} // namespace
