/*
 * Tests the product attribute helpers: decoding stored JSON into name/value pairs, encoding them
 * back, joining the stored values into one text, and finding, removing or setting the unit
 * attribute. The stored form is a JSON array of objects with key n for the name and v for the
 * value.
 */
#include "core/stock/product_attributes.h"

#include "attribute_helpers.h"

#include <gtest/gtest.h>

namespace korvi::core {
namespace {

using Attributes = QList<ProductAttribute>;

struct DecodeCase {
    const char* name;
    std::optional<QString> text;
    Attributes expected;
};

TEST(ProductAttributesTest, DecodingIsTolerant)
{
    // Decoding never fails: any text that is not a JSON array gives an empty list. Inside an array
    // only objects whose n and v are both strings are kept, whatever their key order, untrimmed
    // and with extra keys ignored.
    const DecodeCase cases[] = {
        {"null", std::nullopt, {}},
        {"empty", QString(), {}},
        {"blanks", QStringLiteral("   "), {}},
        {"not JSON", QStringLiteral("Rouge, L"), {}},
        {"truncated JSON", QStringLiteral("[{\"n\":\"Taille\",\"v\":\"L\""), {}},
        {"object", QStringLiteral("{\"n\":\"Taille\",\"v\":\"L\"}"), {}},
        {"number", QStringLiteral("42"), {}},
        {"empty array", QStringLiteral("[]"), {}},
        {"mixed elements",
         QStringLiteral("[{\"n\":\"Taille\",\"v\":\"L\"},{\"n\":\"Poids\",\"v\":3},\"Rouge\","
                        "{\"n\":null,\"v\":\"x\"},{\"v\":\"y\"},{\"n\":\"Couleur\",\"v\":{}}]"),
         {attr("Taille", "L")}},
        {"values kept untrimmed, extra keys ignored",
         QStringLiteral("[{\"n\":\" Unité \",\"v\":\" kg \",\"x\":1},{\"n\":\"Couleur\",\"v\":\"\"}]"),
         {attr(" Unité ", " kg "), attr("Couleur", "")}},
        {"older key order", QStringLiteral("[{\"v\":\"Bleu\",\"n\":\"Couleur\"}]"),
         {attr("Couleur", "Bleu")}},
    };
    for (const DecodeCase& c : cases)
        EXPECT_EQ(decodeProductAttributes(c.text), c.expected) << c.name;
}

TEST(ProductAttributesTest, EncodingTrimsDropsBlanksAndKeepsAccents)
{
    // Encoding trims names and values and drops a pair whose name or value is blank. It escapes
    // quotes but writes accented letters as they are, and gives no value when no pair is left.
    EXPECT_EQ(encodeProductAttributes({attr(" Unité ", " kg "), attr("  ", "Rouge"),
                                       attr("Couleur", "Bleu \"nuit\"")}),
              QStringLiteral("[{\"n\":\"Unité\",\"v\":\"kg\"},{\"n\":\"Couleur\",\"v\":\"Bleu \\\"nuit\\\"\"}]"));
    EXPECT_EQ(encodeProductAttributes({attr(" ", "x"), attr("Taille", "  ")}), std::nullopt);
    EXPECT_EQ(encodeProductAttributes({}), std::nullopt);
}

TEST(ProductAttributesTest, RoundTripGivesTrimmedAttributes)
{
    const Attributes written{attr("Parfum", "  Vanille "), attr("Unité", "pièce")};
    EXPECT_EQ(decodeProductAttributes(encodeProductAttributes(written)),
              (Attributes{attr("Parfum", "Vanille"), attr("Unité", "pièce")}));
}

TEST(ProductAttributesTest, ValuesTextJoinsValuesAsStored)
{
    // Values are joined with single spaces exactly as stored, so the padded value and the empty
    // one leave three spaces before Blanc. A missing or unreadable text gives an empty string.
    EXPECT_EQ(attributeValuesText(QStringLiteral("[{\"n\":\"Unité\",\"v\":\" kg \"},"
                                                 "{\"n\":\"X\",\"v\":\"\"},{\"n\":\"C\",\"v\":\"Blanc\"}]")),
              QStringLiteral(" kg   Blanc"));
    EXPECT_EQ(attributeValuesText(std::nullopt), QString());
    EXPECT_EQ(attributeValuesText(QStringLiteral("oops")), QString());
}

TEST(ProductAttributesTest, UnitIsTheFirstNonBlankUnitAttribute)
{
    // The unit is the first attribute whose trimmed name reads unite, unit or unité in any case
    // and whose value is not blank, and it is returned trimmed. A plural name does not count.
    EXPECT_EQ(productUnit({attr("Couleur", "Rouge"), attr("unite", "  "), attr(" UNIT ", " kg ")}),
              QStringLiteral("kg"));
    EXPECT_EQ(productUnit({attr("UNITÉ", "litre")}), QStringLiteral("litre"));
    EXPECT_EQ(productUnit({attr("Unités", "x"), attr("Couleur", "Rouge")}), std::nullopt);
    EXPECT_EQ(productUnit({}), std::nullopt);
}

TEST(ProductAttributesTest, WithProductUnitPutsTheUnitFirstUnderOneName)
{
    // withoutProductUnit removes every unit-named attribute, blank or not. withProductUnit does
    // the same, then puts the trimmed unit first under the name Unité, or adds nothing when the
    // unit is blank.
    const Attributes stored{attr("Couleur", "Rouge"), attr("unite", "sac"), attr("Unit", "")};
    EXPECT_EQ(withoutProductUnit(stored), (Attributes{attr("Couleur", "Rouge")}));
    EXPECT_EQ(withProductUnit(stored, QStringLiteral("   ")), (Attributes{attr("Couleur", "Rouge")}));
    EXPECT_EQ(withProductUnit(stored, QStringLiteral(" kg ")),
              (Attributes{attr("Unité", "kg"), attr("Couleur", "Rouge")}));
}

TEST(ProductAttributesTest, TextForm)
{
    EXPECT_EQ(attr("Taille", "L").toString(), QStringLiteral("ProductAttribute(Taille: L)"));
}

} // namespace
} // namespace korvi::core
