/*
 * Fuzzes reading a cart from JSON text and writing it back. An input either reads as no cart, or
 * as a cart whose lines hold no negative quantity or price and whose totals and discounts can be
 * computed. That cart's written text must also read again and write to the same text.
 */
#include "core/sale/cart.h"
#include "fuzz_driver.h"

using namespace korvi::core;
using korvi::test::fuzz::require;

// Cart::fromJsonText never throws; a cart it reads has no negative quantity or price,
// its totals compute, and it is written and read back unchanged.
int main(int argc, char **argv)
{
    // The first seed has one line, a customer, loyalty, and one fixed and one percent fee. The
    // second uses "qty" and "availableStock" keys and the largest qint64 as its unit price.
    const QList<QByteArray> seeds{
        R"({"lines":[{"productId":"p1","name":"Riz","unitPrice":2500,"purchasePrice":2000,"qtyMilli":1500,)"
        R"("availableStockMilli":4000,"discount":300}],"discount":100,"paymentMethod":"cash","customerId":"c1",)"
        R"("customerName":"Rabe","loyaltyPercentBp":500,"fees":[{"label":"Livraison","value":2000,"isPercent":false},)"
        R"({"label":"Service","value":250,"isPercent":true}]})",
        R"({"lines":[{"productId":"s","name":"Coupe","unitPrice":9223372036854775807,"purchasePrice":0,"qty":2,)"
        R"("availableStock":0}],"discount":0,"paymentMethod":"mvola","kind":"service"})",
    };
    return korvi::test::fuzz::runFuzz(argc, argv, seeds, [](const QByteArray &input) {
        const std::optional<Cart> cart = Cart::fromJsonText(QString::fromUtf8(input));
        // An input that does not read as a cart is not a failure.
        if (!cart)
            return;
        for (const CartLine &line : cart->lines())
            require(line.qtyMilli() >= 0 && line.unitPrice() >= 0 && line.purchasePrice() >= 0, "negative line read");
        // Run under the sanitizers, these show any overflow of the totals.
        (void)cart->subtotal();
        (void)cart->netTotal();
        (void)cart->feesTotal();
        (void)cart->total();
        (void)cart->loyaltyDiscount();
        (void)cart->discount();
        (void)cart->maxManualDiscount();
        (void)cart->totalDiscount();
        (void)cart->itemCount();
        // The round trip compares texts: the reread cart must write exactly what the first cart
        // wrote.
        const QString written = cart->toJsonText();
        const std::optional<Cart> back = Cart::fromJsonText(written);
        require(back.has_value(), "a written cart does not read");
        require(back->toJsonText() == written, "a cart reads back differently");
    });
}
