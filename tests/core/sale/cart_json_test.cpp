/*
 * Checks how a Cart is written to and read from JSON. Each test either builds a cart through
 * chained calls that return new carts or writes a document by hand. It then reads the result with
 * fromJsonText or fromJson and compares fields, totals or whole carts. The writer is held to a
 * fixed key order that leaves out absent and zero-valued optional fields. The reader must accept
 * older whole-unit quantities and mistyped optional fields, but refuse the whole document when any
 * required field is missing, mistyped, fractional, negative or out of range.
 */
#include "core/sale/cart.h"

#include "utf8_text.h"

#include <gtest/gtest.h>

using namespace korvi::core;
using korvi::test::s;
using Json = nlohmann::ordered_json;

namespace {

// Gives none when the text is not a readable cart, so each test asserts has_value before using the
// result.
std::optional<Cart> read(const char *json)
{
    return Cart::fromJsonText(s(json));
}

// A cart with every kind of line, discount, customer field and fee.
Cart fullCart()
{
    QString longLabel;
    for (int i = 0; i < 40; ++i)
        longLabel += s("🚚"); // 80 UTF-16 code units: the longest label allowed
    // A service cart, so the kind key is written and must come back.
    Cart cart(CartKind::service);
    // p2 has a quantity of 0.333 units and p3 a negative stock. p3's discount of 1800 equals its
    // line total of 2 x 900, so it is stored whole. The fees mix a fixed fee, a percentage fee and
    // a zero-valued fee with the longest label.
    cart = cart.addItem(s("p1"), s("Café « Sambava » 250 g"), 2500, 1800, 1500, 4000)
               .addItem(s("p2"), s("Riz vrac"), 3200, 2900, 333, 0)
               .addItem(s("p3"), s("Savon"), 900, 600, 2000, -3000)
               .setLineDiscount(u"p1", 300)
               .setLineDiscount(u"p3", 1800)
               .withCustomer(s("c-1"), 250, s("Rasoanirina Hanta"))
               .withFees({SaleFee(s("Livraison"), 2000, false), SaleFee(s("Service"), 250, true),
                          SaleFee(longLabel, 0, false)})
               .withPaymentMethod(s("orange"));
    // The cart-wide discount is put in through the stored form and read back. value() throws
    // std::bad_optional_access if the reader refused it, which fails the test.
    Json json = cart.toJson();
    json["discount"] = 150;
    return Cart::fromJson(json).value();
}

// Equality, the total and the restored cart-wide discount of 150 are checked together, so a field
// dropped in either direction fails here.
TEST(CartJsonTest, AFullCartSurvivesTheRoundTrip)
{
    const Cart cart = fullCart();
    const std::optional<Cart> back = Cart::fromJsonText(cart.toJsonText());
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(*back, cart);
    EXPECT_EQ(back->total(), cart.total());
    EXPECT_EQ(back->manualDiscount(), 150);
    EXPECT_EQ(back->kind(), CartKind::service);
    // Text is written as itself, not as \u escapes.
    EXPECT_TRUE(cart.toJsonText().contains(s("« Sambava »")));
}

TEST(CartJsonTest, WritesTheKeysInOrderAndOnlyWhatIsPresent)
{
    // An empty product cart writes only the three required keys, with cash as the default payment
    // method.
    EXPECT_EQ(Cart().toJsonText(), s(R"({"lines":[],"discount":0,"paymentMethod":"cash"})"));

    const Cart cart = Cart(CartKind::service)
                          .addItem(s("p1"), s("Café 250 g"), 2500, 1800, 1500, 4000)
                          .addItem(s("p2"), s("Sel"), 500, 300, 1000, 2000)
                          .setLineDiscount(u"p1", 300)
                          .withCustomer(s("c1"), 500, s("Rasoa"))
                          .withFees({SaleFee(s("Livraison"), 2000, false)});
    // Line keys follow a fixed order, and the discount key appears only on p1, the line that has
    // one. The cart then adds customerName, a nonzero loyaltyPercentBp, kind because this is a
    // service cart, and fees because one is set.
    EXPECT_EQ(cart.toJsonText(),
              s(R"({"lines":[{"productId":"p1","name":"Café 250 g","unitPrice":2500,"purchasePrice":1800,)"
                R"("qtyMilli":1500,"availableStockMilli":4000,"discount":300},)"
                R"({"productId":"p2","name":"Sel","unitPrice":500,"purchasePrice":300,"qtyMilli":1000,)"
                R"("availableStockMilli":2000}],"discount":0,"paymentMethod":"cash","customerId":"c1",)"
                R"("customerName":"Rasoa","loyaltyPercentBp":500,"kind":"service",)"
                R"("fees":[{"label":"Livraison","value":2000,"isPercent":false}]})"));

    // A customer id without a name, and a product cart: no name, no kind.
    const Cart product = Cart().withCustomer(s("c2"), 0, std::nullopt);
    // With a loyalty rate of 0 and no name, only customerId follows the required keys.
    EXPECT_EQ(product.toJsonText(), s(R"({"lines":[],"discount":0,"paymentMethod":"cash","customerId":"c2"})"));
}

TEST(CartJsonTest, ALineDiscountAboveTheLineTotalIsWrittenCapped)
{
    // 2 units at 1000 take the 1800 discount. Dropping to 1 unit leaves 1800 stored against a line
    // total of 1000.
    const Cart cart = Cart().addItem(s("p"), s("P"), 1000, 0, 2000, 0).setLineDiscount(u"p", 1800).setQtyMilli(u"p", 1000);
    ASSERT_EQ(cart.lines()[0].storedDiscount(), 1800);
    // The writer caps the discount to the line total at the time of writing, so the stored form
    // holds 1000, not 1800.
    EXPECT_EQ(cart.lines()[0].toJson()["discount"], 1000);
    const Cart back = Cart::fromJsonText(cart.toJsonText()).value();
    // Reading back therefore stores 1000. The net total is unchanged because the line discount
    // already read as capped.
    EXPECT_EQ(back.lines()[0].storedDiscount(), 1000);
    EXPECT_EQ(back.netTotal(), cart.netTotal());
}

TEST(CartJsonTest, ReadsWhatEarlierVersionsAndOddDocumentsHold)
{
    // Builds a one-line document whose quantity, stock and discount keys come from the argument,
    // so each case varies only those.
    const auto line = [](const char *fields) {
        return std::string(R"({"lines":[{"productId":"p","name":"P","unitPrice":100,"purchasePrice":50,)") + fields
               + R"(}],"discount":0,"paymentMethod":"cash"})";
    };
    struct Case {
        const char *name;
        std::string json;
        qint64 qtyMilli;
        qint64 stockMilli;
        qint64 storedDiscount;
    };
    // qty and availableStock are whole units, multiplied by 1000 when read. The Milli keys win
    // when both are integers, and a null Milli key falls back to the whole-unit one.
    const Case cases[] = {
        {"whole units of earlier versions", line(R"("qty":2,"availableStock":5)"), 2000, 5000, 0},
        {"thousandths win over units", line(R"("qtyMilli":1500,"qty":9,"availableStockMilli":1,"availableStock":9)"),
         1500, 1, 0},
        {"null thousandths fall back to units", line(R"("qtyMilli":null,"qty":3,"availableStockMilli":null,"availableStock":0)"),
         3000, 0, 0},
        {"a discount that is no integer reads 0", line(R"("qtyMilli":1000,"availableStockMilli":0,"discount":"5")"), 1000,
         0, 0},
        {"a negative discount is kept", line(R"("qtyMilli":1000,"availableStockMilli":0,"discount":-5)"), 1000, 0, -5},
        {"a negative stock is kept: sold past it", line(R"("qtyMilli":1000,"availableStockMilli":-500)"), 1000, -500, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<Cart> cart = Cart::fromJsonText(QString::fromStdString(c.json));
        ASSERT_TRUE(cart.has_value());
        ASSERT_EQ(cart->lines().size(), 1);
        EXPECT_EQ(cart->lines()[0].qtyMilli(), c.qtyMilli);
        EXPECT_EQ(cart->lines()[0].availableStockMilli(), c.stockMilli);
        EXPECT_EQ(cart->lines()[0].storedDiscount(), c.storedDiscount);
    }
}

TEST(CartJsonTest, OptionalFieldsOfTheWrongTypeReadAsAbsent)
{
    struct Case {
        const char *name;
        const char *json;
        std::optional<QString> customerId;
        qint64 loyaltyPercentBp;
        CartKind kind;
    };
    // Each case sets one optional field with a wrong type or value and expects the defaults: no
    // customer id, a rate of 0 and a product cart. Only the exact lowercase code service gives a
    // service cart.
    const Case cases[] = {
        {"negative rate", R"({"lines":[],"discount":0,"paymentMethod":"cash","loyaltyPercentBp":-5})", {}, 0,
         CartKind::product},
        {"rate as a string", R"({"lines":[],"discount":0,"paymentMethod":"cash","loyaltyPercentBp":"500"})", {}, 0,
         CartKind::product},
        {"fractional rate", R"({"lines":[],"discount":0,"paymentMethod":"cash","loyaltyPercentBp":2.5})", {}, 0,
         CartKind::product},
        {"customer id as a number", R"({"lines":[],"discount":0,"paymentMethod":"cash","customerId":7})", {}, 0,
         CartKind::product},
        {"kind product", R"({"lines":[],"discount":0,"paymentMethod":"cash","kind":"product"})", {}, 0,
         CartKind::product},
        {"kind of another case", R"({"lines":[],"discount":0,"paymentMethod":"cash","kind":"SERVICE"})", {}, 0,
         CartKind::product},
        {"kind not a string", R"({"lines":[],"discount":0,"paymentMethod":"cash","kind":1})", {}, 0, CartKind::product},
        {"service", R"({"lines":[],"discount":0,"paymentMethod":"cash","kind":"service","customerId":"c"})", s("c"), 0,
         CartKind::service},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<Cart> cart = read(c.json);
        ASSERT_TRUE(cart.has_value());
        EXPECT_EQ(cart->customerId(), c.customerId);
        EXPECT_EQ(cart->loyaltyPercentBp(), c.loyaltyPercentBp);
        EXPECT_EQ(cart->kind(), c.kind);
    }
    // An unfamiliar payment method is kept verbatim and a negative cart-wide discount is kept,
    // while a null fees value reads as no fees.
    const std::optional<Cart> unknownMethod = read(R"({"lines":[],"discount":-20,"paymentMethod":"bitcoin","fees":null})");
    ASSERT_TRUE(unknownMethod.has_value());
    EXPECT_EQ(unknownMethod->paymentMethod(), s("bitcoin"));
    EXPECT_EQ(unknownMethod->manualDiscount(), -20);
    EXPECT_TRUE(unknownMethod->fees().isEmpty());

    // Fee labels are trimmed when read, so the padded label compares equal to Sac.
    const std::optional<Cart> paddedFee =
        read(R"({"lines":[],"discount":0,"paymentMethod":"cash","fees":[{"label":"  Sac ","value":200,"isPercent":false}]})");
    ASSERT_TRUE(paddedFee.has_value());
    EXPECT_EQ(paddedFee->fees(), QList<SaleFee>{SaleFee(s("Sac"), 200, false)});
}

TEST(CartJsonTest, UnreadableDocumentsGiveNone)
{
    // One ASCII character past the 80-unit label limit that fullCart reaches.
    const std::string label81(81, 'x');
    const std::string fee81 = R"({"lines":[],"discount":0,"paymentMethod":"cash","fees":[{"label":")" + label81
                              + R"(","value":1,"isPercent":false}]})";
    struct Case {
        const char *name;
        std::string json;
    };
    // Any one failing field, even in a single line or fee among valid ones, makes the whole
    // document unreadable rather than dropping the bad part. For example, qty 9223372036854776
    // times 1000 passes the qint64 maximum, so it is refused. A percentage fee of 10001 is refused
    // because percentages here are in basis points, with 10000 meaning 100 %.
    const Case cases[] = {
        {"not JSON", R"({"lines":[)"},
        {"an array", "[]"},
        {"no lines", R"({"discount":0,"paymentMethod":"cash"})"},
        {"lines not an array", R"({"lines":{},"discount":0,"paymentMethod":"cash"})"},
        {"no discount", R"({"lines":[],"paymentMethod":"cash"})"},
        {"discount as a string", R"({"lines":[],"discount":"0","paymentMethod":"cash"})"},
        {"fractional discount", R"({"lines":[],"discount":0.5,"paymentMethod":"cash"})"},
        {"no payment method", R"({"lines":[],"discount":0})"},
        {"payment method not a string", R"({"lines":[],"discount":0,"paymentMethod":null})"},
        {"line not an object", R"({"lines":[1],"discount":0,"paymentMethod":"cash"})"},
        {"fractional quantity",
         R"({"lines":[{"productId":"p","name":"P","unitPrice":1,"purchasePrice":1,"qtyMilli":1500.5,"availableStockMilli":0}],"discount":0,"paymentMethod":"cash"})"},
        {"fractional whole units",
         R"({"lines":[{"productId":"p","name":"P","unitPrice":1,"purchasePrice":1,"qty":1.5,"availableStockMilli":0}],"discount":0,"paymentMethod":"cash"})"},
        {"no quantity",
         R"({"lines":[{"productId":"p","name":"P","unitPrice":1,"purchasePrice":1,"availableStockMilli":0}],"discount":0,"paymentMethod":"cash"})"},
        {"whole units past 64 bits once in thousandths",
         R"({"lines":[{"productId":"p","name":"P","unitPrice":1,"purchasePrice":1,"qty":9223372036854776,"availableStockMilli":0}],"discount":0,"paymentMethod":"cash"})"},
        {"no stock",
         R"({"lines":[{"productId":"p","name":"P","unitPrice":1,"purchasePrice":1,"qtyMilli":1}],"discount":0,"paymentMethod":"cash"})"},
        {"price as a string",
         R"({"lines":[{"productId":"p","name":"P","unitPrice":"1","purchasePrice":1,"qtyMilli":1,"availableStockMilli":0}],"discount":0,"paymentMethod":"cash"})"},
        {"product id as a number",
         R"({"lines":[{"productId":1,"name":"P","unitPrice":1,"purchasePrice":1,"qtyMilli":1,"availableStockMilli":0}],"discount":0,"paymentMethod":"cash"})"},
        {"one bad line among good ones",
         R"({"lines":[{"productId":"p","name":"P","unitPrice":1,"purchasePrice":1,"qtyMilli":1,"availableStockMilli":0},{"productId":"q"}],"discount":0,"paymentMethod":"cash"})"},
        // No till makes a negative line: it would be a refund hidden in a sale.
        {"negative quantity",
         R"({"lines":[{"productId":"p","name":"P","unitPrice":1,"purchasePrice":1,"qtyMilli":-1,"availableStockMilli":0}],"discount":0,"paymentMethod":"cash"})"},
        {"negative whole units",
         R"({"lines":[{"productId":"p","name":"P","unitPrice":1,"purchasePrice":1,"qty":-2,"availableStockMilli":0}],"discount":0,"paymentMethod":"cash"})"},
        {"negative price",
         R"({"lines":[{"productId":"p","name":"P","unitPrice":-1,"purchasePrice":1,"qtyMilli":1,"availableStockMilli":0}],"discount":0,"paymentMethod":"cash"})"},
        {"negative purchase price",
         R"({"lines":[{"productId":"p","name":"P","unitPrice":1,"purchasePrice":-9223372036854775808,"qtyMilli":1,"availableStockMilli":0}],"discount":0,"paymentMethod":"cash"})"},
        {"fee label of 81 characters", fee81},
        {"fee without isPercent", R"({"lines":[],"discount":0,"paymentMethod":"cash","fees":[{"label":"Sac","value":1}]})"},
        {"fee percentage above 100",
         R"({"lines":[],"discount":0,"paymentMethod":"cash","fees":[{"label":"Sac","value":10001,"isPercent":true}]})"},
        {"blank fee label", R"({"lines":[],"discount":0,"paymentMethod":"cash","fees":[{"label":" ","value":1,"isPercent":false}]})"},
        {"fees not an array", R"({"lines":[],"discount":0,"paymentMethod":"cash","fees":{}})"},
        {"fee not an object", R"({"lines":[],"discount":0,"paymentMethod":"cash","fees":[3]})"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Cart::fromJsonText(QString::fromStdString(c.json)), std::nullopt);
    }
    // A null QString is refused like any other text that is not JSON.
    EXPECT_EQ(Cart::fromJsonText(QString()), std::nullopt);
}

} // namespace
