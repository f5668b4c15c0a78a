/*
 * Fuzzes the product-attribute decoder: the decoded list is passed to productUnit, encoded, and
 * that encoding must survive a second decode and encode unchanged.
 */
#include "core/stock/product_attributes.h"
#include "fuzz_driver.h"

using namespace korvi::core;
using korvi::test::fuzz::require;

// decodeProductAttributes never throws; what it reads is written, and the written form
// reads back as itself.
int main(int argc, char **argv)
{
    const QList<QByteArray> seeds{
        R"([{"n":"Unité","v":"kg"},{"n":"Couleur","v":"rouge"}])",
        R"([{"n":" Taille ","v":" XL "},{"n":"","v":"x"},{"n":"a"},7])",
    };
    return korvi::test::fuzz::runFuzz(argc, argv, seeds, [](const QByteArray &input) {
        const QList<ProductAttribute> attributes = decodeProductAttributes(QString::fromUtf8(input));
        (void)productUnit(attributes);
        const std::optional<QString> written = encodeProductAttributes(attributes);
        // The check compares encoded text, not lists: decoding and re-encoding `written` must give
        // `written` again, whatever it holds, including no value.
        require(encodeProductAttributes(decodeProductAttributes(written)) == written,
                "attributes read back differently");
    });
}
