/*
 * Tests StockAttributeCatalogue, built from product records that each hold attributes, an optional
 * category, a model name and a stock quantity. names lists the attribute names found. For one
 * attribute, groupsFor gathers the stock held under each value, in groups keyed by model, category
 * and unit.
 */
#include "core/stock/stock_attribute_catalogue.h"

#include "attribute_helpers.h"

#include <gtest/gtest.h>

namespace korvi::core {

// Readable failure messages.
void PrintTo(const AttributeValueStock& entry, std::ostream* os)
{
    *os << (entry.value ? entry.value->toStdString() : std::string("<none>")) << "=" << entry.stockMilli;
}

void PrintTo(const AttributeStockGroup& group, std::ostream* os)
{
    *os << "{" << group.model.toStdString() << ", " << group.categoryId.value_or(QStringLiteral("<none>")).toStdString()
        << ", " << group.unit.value_or(QStringLiteral("<none>")).toStdString() << ":";
    for (const AttributeValueStock& entry : group.stockByValue) {
        *os << " ";
        PrintTo(entry, os);
    }
    *os << "}";
}

namespace {

// Builds a record in the field order of StockAttributeRecord: attributes, category, model, stock.
StockAttributeRecord product(const char* model, std::optional<QString> category,
                             QList<ProductAttribute> attributes, qint64 stockMilli)
{
    return {std::move(attributes), std::move(category), QString::fromUtf8(model), stockMilli};
}

const QString kShoes = QStringLiteral("cat-chaussures");
const QString kClothes = QStringLiteral("cat-vetements");

TEST(StockAttributeCatalogueTest, NamesAreDistinctIgnoringCaseAndSkipTheUnit)
{
    // Names are trimmed, compared without case and kept in the first spelling met. The unit
    // attribute, a blank name and a name whose only value is blank are left out.
    const StockAttributeCatalogue catalogue({
        product("T-shirt", kClothes, {attr("Unité", "pièce"), attr(" taille ", "M"), attr("Couleur", "Rouge")}, 1000),
        product("T-shirt", kClothes, {attr("TAILLE", "L"), attr("Épaisseur", "fine"), attr("Motif", "  ")}, 1000),
        product("Pagne", std::nullopt, {attr("zone", "Nord"), attr("  ", "x")}, 1000),
    });
    // French order: "Épaisseur" with the e, before "taille".
    EXPECT_EQ(catalogue.names(), (QList<QString>{QStringLiteral("Couleur"), QStringLiteral("Épaisseur"),
                                                 QStringLiteral("taille"), QStringLiteral("zone")}));
}

TEST(StockAttributeCatalogueTest, GroupsModelsByNameCategoryAndUnit)
{
    // The attribute name matches without case. Models are trimmed and merged without case, and so
    // are units, so the first two records share one kg group. The record with no unit forms its
    // own group without a unit, and the sac record forms another.
    const StockAttributeCatalogue catalogue({
        product(" Riz ", kClothes, {attr("Unité", "kg"), attr("Variété", "Makalioka")}, 4000),
        product("riz", kClothes, {attr("unite", "KG"), attr("Variété", "Vary gasy")}, 2500),
        product("Riz", kShoes, {attr("Variété", "Makalioka")}, 1000),
        product("Riz", kClothes, {attr("Unité", "sac"), attr("Variété", "Makalioka")}, 3000),
    });
    const QList<AttributeStockGroup> groups = catalogue.groupsFor(QStringLiteral("variété"));
    // "cat-chaussures" sorts before "cat-vetements"; within a category "kg" before "sac".
    const QList<AttributeStockGroup> expected{
        {QStringLiteral("Riz"), kShoes, std::nullopt, {{QStringLiteral("Makalioka"), 1000}}},
        {QStringLiteral("Riz"), kClothes, QStringLiteral("kg"),
         {{QStringLiteral("Makalioka"), 4000}, {QStringLiteral("Vary gasy"), 2500}}},
        {QStringLiteral("Riz"), kClothes, QStringLiteral("sac"), {{QStringLiteral("Makalioka"), 3000}}},
    };
    EXPECT_EQ(groups, expected);
}

TEST(StockAttributeCatalogueTest, ValueKeysJoinDistinctValuesAndMissingValueComesLast)
{
    // A record with several values is filed under its distinct values, merged without case and
    // joined with a slash in sorted order, so M, L and m make L / M. S and s merge to 500 + 250 =
    // 750. The blank value and the record without a size share the no-value entry, 1500 + 100 =
    // 1600, which comes last.
    const StockAttributeCatalogue catalogue({
        product("Chemise", kClothes, {attr("Taille", "M"), attr("taille", "L"), attr("Taille", "m")}, 2000),
        product("Chemise", kClothes, {attr("Couleur", "Bleu")}, 1500),
        product("Chemise", kClothes, {attr("Taille", "S")}, 500),
        product("Chemise", kClothes, {attr("Taille", "s")}, 250),
        product("Chemise", kClothes, {attr("Taille", "  ")}, 100),
        product("Bonnet", kClothes, {attr("Couleur", "Noir")}, 900),
    });
    const QList<AttributeStockGroup> groups = catalogue.groupsFor(QStringLiteral("Taille"));
    ASSERT_EQ(groups.size(), 1); // the bonnet has no size at all
    const QList<AttributeValueStock> expected{
        {QStringLiteral("L / M"), 2000},
        {QStringLiteral("S"), 750},
        {std::nullopt, 1600},
    };
    EXPECT_EQ(groups.first().stockByValue, expected);
}

TEST(StockAttributeCatalogueTest, UnknownAttributeGivesNoGroup)
{
    // An attribute absent from every record gives no group, and an empty catalogue has no names.
    const StockAttributeCatalogue catalogue({product("Savon", std::nullopt, {attr("Parfum", "Coco")}, 1000)});
    EXPECT_TRUE(catalogue.groupsFor(QStringLiteral("Taille")).isEmpty());
    EXPECT_TRUE(StockAttributeCatalogue({}).names().isEmpty());
}

} // namespace
} // namespace korvi::core
