/*
 * Unit tests for the cart controllers and the sale-kind lookups, run with no window and no
 * database. Each test builds a CartController or ServiceCartController, drives it through its
 * mutators and reads the resulting core::Cart back through state(). Quantities are in thousandths
 * of a unit, so 1000 is one unit, and prices are whole amounts. riceProduct supplies one product
 * whose stock figures the tests vary. The last test covers the free functions that map a source or
 * sale kind to a controller, a source name and a home route.
 */
#include "features/common/cart/cart_controller.h"
#include "features/common/cart/cart_sources.h"
#include "features/common/cart/service_cart_controller.h"

#include "data/local/tables/products_table.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

namespace korvi::common {
namespace {

// The milli stock (6500) is half a unit below the whole units (7); the first test shows the milli
// figure wins. The attributes JSON supplies the suffix added to the line name.
data::Product riceProduct(qint64 salePrice = 3000)
{
    data::Product product;
    product.id = QStringLiteral("p-riz");
    product.name = QStringLiteral("Riz");
    product.salePrice = salePrice;
    product.purchasePrice = 2200;
    product.stockQty = 7;
    product.stockQtyMilli = 6500;
    product.attributes = QStringLiteral(R"([{"n":"Sac","v":"5 kg"}])");
    return product;
}

TEST(CartControllerTest, AddingAProductTwiceGivesOneLineAtTheFirstPrice)
{
    CartController cart;
    // The first add fixes the unit price; the second add only raises the quantity by 1000.
    cart.addProduct(riceProduct(3000));
    cart.addProduct(riceProduct(3500)); // the price changed in the meantime

    ASSERT_EQ(cart.state().lines().size(), 1);
    const core::CartLine &line = cart.state().lines().first();
    EXPECT_EQ(line.qtyMilli(), 2000);
    EXPECT_EQ(line.unitPrice(), 3000);
    EXPECT_EQ(line.purchasePrice(), 2200);
    // The line name joins the product name and the attribute value with an em dash.
    EXPECT_EQ(line.name(), QStringLiteral("Riz — 5 kg"));
    EXPECT_EQ(line.availableStockMilli(), 6500);
    // Two units at 3000 each give 6000.
    EXPECT_EQ(cart.state().subtotal(), 6000);
}

// With no milli stock, the whole units are scaled up, so 3 becomes 3000. A negative milli stock is
// kept as it is, and an increment still adds to that line.
TEST(CartControllerTest, StockFallsBackOnWholeUnitsAndIsNeverChecked)
{
    data::Product sugar = riceProduct();
    sugar.id = QStringLiteral("p-sucre");
    sugar.stockQty = 3;
    sugar.stockQtyMilli.reset();
    data::Product empty = riceProduct();
    empty.id = QStringLiteral("p-vide");
    empty.stockQty = 0;
    empty.stockQtyMilli = -2000;

    CartController cart;
    cart.addProduct(sugar);
    cart.addProduct(empty);
    cart.increment(empty.id);
    ASSERT_EQ(cart.state().lines().size(), 2);
    EXPECT_EQ(cart.state().lines()[0].availableStockMilli(), 3000);
    EXPECT_EQ(cart.state().lines()[1].availableStockMilli(), -2000);
    EXPECT_EQ(cart.state().lines()[1].qtyMilli(), 2000) << "out of stock is added, not refused";
}

// A decrement takes away one unit (1000) and removes the line when nothing positive would remain.
// So 1000 and 500 vanish, while 2500 becomes 1500.
TEST(CartControllerTest, QuantityStepsRemoveTheLineAtOneUnitOrLess)
{
    struct Case {
        const char *name;
        qint64 start;
        std::optional<qint64> afterDecrement;
    };
    const Case cases[] = {
        {"one unit", 1000, std::nullopt},
        {"half a unit", 500, std::nullopt},
        {"two and a half", 2500, 1500},
    };
    for (const Case &c : cases) {
        CartController cart;
        cart.addProduct(riceProduct());
        cart.setQtyMilli(QStringLiteral("p-riz"), c.start);
        cart.decrement(QStringLiteral("p-riz"));
        if (c.afterDecrement) {
            ASSERT_EQ(cart.state().lines().size(), 1) << c.name;
            EXPECT_EQ(cart.state().lines().first().qtyMilli(), *c.afterDecrement) << c.name;
        } else {
            EXPECT_TRUE(cart.state().lines().isEmpty()) << c.name;
        }
    }

    // A fraction below one unit is kept when set directly. Setting zero or a negative quantity
    // removes the line instead.
    CartController cart;
    cart.addProduct(riceProduct());
    cart.setQtyMilli(QStringLiteral("p-riz"), 250);
    EXPECT_EQ(cart.state().lines().first().qtyMilli(), 250);
    for (qint64 removing : {0, -5}) {
        CartController other;
        other.addProduct(riceProduct());
        other.setQtyMilli(QStringLiteral("p-riz"), removing);
        EXPECT_TRUE(other.state().lines().isEmpty()) << removing;
    }
}

// Negative amounts are clamped to 0. A loyalty rate of 1000 bp on 3000 gives 300. A line discount
// of 99999 is then capped at 3000 − 300 = 2700. An unknown product id leaves the cart exactly as
// it was.
TEST(CartControllerTest, DiscountsAndCustomerAreClampedAndClearedTogether)
{
    CartController cart;
    cart.addProduct(riceProduct(3000));
    cart.setLineDiscount(QStringLiteral("p-riz"), -100);
    EXPECT_EQ(cart.state().discount(), 0);
    cart.setCustomer(QStringLiteral("c-1"), -500, QStringLiteral("Rasoa"));
    EXPECT_EQ(cart.state().loyaltyPercentBp(), 0);

    cart.setCustomer(QStringLiteral("c-1"), 1000, QStringLiteral("Rasoa"));
    EXPECT_EQ(cart.state().loyaltyDiscount(), 300);
    cart.setLineDiscount(QStringLiteral("p-riz"), 99999);
    EXPECT_EQ(cart.state().discount(), 2700) << "at most what loyalty leaves";
    const core::Cart before = cart.state();
    cart.setLineDiscount(QStringLiteral("absent"), 100);
    EXPECT_EQ(cart.state(), before);

    // Clearing the customer resets the id, the rate and the loyalty discount together.
    cart.clearCustomer();
    EXPECT_FALSE(cart.state().customerId().has_value());
    EXPECT_EQ(cart.state().loyaltyPercentBp(), 0);
    EXPECT_EQ(cart.state().loyaltyDiscount(), 0);
}

TEST(CartControllerTest, ClearKeepsTheKindAndGoesBackToCash)
{
    CartController cart;
    cart.addProduct(riceProduct());
    cart.setPaymentMethod(QStringLiteral("carte"));
    cart.setCustomer(QStringLiteral("c-1"), 500, QStringLiteral("Rasoa"));
    // Removing the last line keeps the payment method and the customer. Only clear() returns to
    // the default product cart, which is back on cash.
    cart.removeLine(QStringLiteral("p-riz"));
    EXPECT_EQ(cart.state().paymentMethod(), QStringLiteral("carte")) << "removing the last line keeps the rest";
    EXPECT_EQ(cart.state().customerId(), QStringLiteral("c-1"));
    cart.clear();
    EXPECT_EQ(cart.state(), core::Cart(core::CartKind::product));

    // A service controller starts from an empty cart of its own kind. Adding the same id again
    // adds 2000 to the 1000 already there but keeps the first name and price. Services get a
    // purchase price of 0, and replaceLine swaps the name.
    ServiceCartController services;
    EXPECT_EQ(services.state(), core::Cart(core::CartKind::service));
    services.addServiceLine(QStringLiteral("s-1"), QStringLiteral("Coupe"), 5000);
    services.addServiceLine(QStringLiteral("s-1"), QStringLiteral("Coupe homme"), 6000, 2000);
    ASSERT_EQ(services.state().lines().size(), 1);
    EXPECT_EQ(services.state().lines().first().qtyMilli(), 3000);
    EXPECT_EQ(services.state().lines().first().unitPrice(), 5000);
    EXPECT_EQ(services.state().lines().first().purchasePrice(), 0);
    services.replaceLine(QStringLiteral("s-1"), QStringLiteral("Brushing"), 1000, 4000);
    EXPECT_EQ(services.state().lines().first().name(), QStringLiteral("Brushing"));
    services.setPaymentMethod(QStringLiteral("carte"));
    services.clear();
    EXPECT_EQ(services.state(), core::Cart(core::CartKind::service));
}

TEST(CartControllerTest, WatchersHearEveryChangeAndOnlyChanges)
{
    ServiceCartController cart;
    // The signal fires for the add and for the first increment only. An increment or removal of an
    // absent id changes nothing, so it is silent. replaceState and reset then fire once each,
    // giving 4.
    QSignalSpy changes(&cart, &CartController::stateChanged);
    cart.addServiceLine(QStringLiteral("s-1"), QStringLiteral("Coupe"), 5000);
    cart.increment(QStringLiteral("s-1"));
    cart.increment(QStringLiteral("absent"));
    cart.removeLine(QStringLiteral("absent"));
    EXPECT_EQ(changes.count(), 2);

    core::Cart parked = core::Cart(core::CartKind::product).addItem(QStringLiteral("p"), QStringLiteral("Riz"), 100, 0,
                                                                   1000, 1000);
    // A product-kind cart can be put into a service controller, yet reset still returns to the
    // controller's own kind.
    cart.replaceState(parked);
    EXPECT_EQ(cart.state(), parked);
    // A shop switch: back to the initial cart of the controller's kind.
    cart.reset();
    EXPECT_EQ(cart.state(), core::Cart(core::CartKind::service));
    EXPECT_EQ(changes.count(), 4);
}

TEST(CartSourcesTest, SourcesAndRoutesFollowTheSaleKind)
{
    CartController productCart;
    ServiceCartController serviceCart;
    // Only the exact lower-case "service" picks the service cart. Anything else, including "" and
    // "Service", falls back to the product cart and to /cashier.
    EXPECT_EQ(&cartProviderFor(u"service", productCart, serviceCart), &serviceCart);
    EXPECT_EQ(&cartProviderFor(u"cashier", productCart, serviceCart), &productCart);
    EXPECT_EQ(&cartProviderFor(u"", productCart, serviceCart), &productCart);
    EXPECT_EQ(&cartProviderFor(u"Service", productCart, serviceCart), &productCart);

    EXPECT_EQ(sourceForSaleKind(u"service"), QStringLiteral("service"));
    EXPECT_EQ(sourceForSaleKind(u"product"), QStringLiteral("cashier"));
    EXPECT_EQ(homeRouteForSaleKind(u"service"), QStringLiteral("/services"));
    EXPECT_EQ(homeRouteForSaleKind(u"product"), QStringLiteral("/cashier"));
    EXPECT_EQ(homeRouteForSaleKind(u""), QStringLiteral("/cashier"));
}

} // namespace
} // namespace korvi::common
