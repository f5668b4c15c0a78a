/*
 * Checks the built-in business types offered at setup. businessTypes() returns them in chooser
 * order, each with an emoji, starter categories (name and icon) and starter products. Each product
 * points to its category by name. The tests pin the order, that products point to real categories,
 * and sample entries of each catalogue.
 */
#include "core/catalog/business_type.h"

#include <gtest/gtest.h>

#include <QSet>

namespace korvi::core {
namespace {

// Collects category names in list order, so comparing the result checks order as well as content.
QStringList names(const QList<StarterCategory> &categories)
{
    QStringList out;
    for (const StarterCategory &c : categories)
        out << c.name;
    return out;
}

// Same for products, keeping their declared order.
QStringList names(const QList<StarterProduct> &products)
{
    QStringList out;
    for (const StarterProduct &p : products)
        out << p.name;
    return out;
}

TEST(BusinessTypeTest, FiveTypesInTheChooserOrder)
{
    QStringList codes;
    for (const BusinessType &type : businessTypes())
        codes << type.code;
    // StarterCatalogues below reads types by index 0 to 4, so this order and that test change
    // together.
    EXPECT_EQ(codes, (QStringList{u"epicerie"_qs, u"restaurant"_qs, u"mode"_qs,
                                  u"epicerie_fine"_qs, u"autre"_qs}));
}

TEST(BusinessTypeTest, EveryProductBelongsToOneOfItsTypesCategories)
{
    for (const BusinessType &type : businessTypes()) {
        const QStringList categoryNames = names(type.categories);
        // Building a set and comparing its size with the list size detects a category name used
        // twice within one type.
        EXPECT_EQ(QSet<QString>(categoryNames.begin(), categoryNames.end()).size(),
                  categoryNames.size())
            << type.code.toStdString();
        for (const StarterProduct &product : type.products) {
            // Products refer to categories only by name string, so renaming a category means
            // renaming it in every product that uses it.
            EXPECT_TRUE(categoryNames.contains(product.categoryName))
                << type.code.toStdString() << ": " << product.name.toStdString();
        }
        for (const StarterCategory &category : type.categories)
            EXPECT_FALSE(category.icon.isEmpty()) << category.name.toStdString();
    }
}

TEST(BusinessTypeTest, StarterCatalogues)
{
    const QList<BusinessType> &types = businessTypes();
    // ASSERT ends the test before the fixed indexes below can read past a shorter list.
    ASSERT_EQ(types.size(), 5);

    const BusinessType &grocery = types[0];
    EXPECT_EQ(grocery.emoji, u"🛒"_qs);
    EXPECT_EQ(names(grocery.categories),
              (QStringList{u"Boissons"_qs, u"Aliments"_qs, u"Entretien"_qs, u"Hygiène"_qs,
                           u"Divers"_qs}));
    EXPECT_EQ(names(grocery.products),
              (QStringList{u"Riz"_qs, u"Huile"_qs, u"Sucre"_qs, u"Pâtes"_qs, u"Eau 1,5L"_qs,
                           u"Coca 1,5L"_qs, u"Savon"_qs, u"Dentifrice"_qs}));
    EXPECT_EQ(grocery.categories[3], (StarterCategory{u"Hygiène"_qs, u"🧼"_qs}));
    EXPECT_EQ(grocery.products[7], (StarterProduct{u"Dentifrice"_qs, u"Hygiène"_qs}));

    const BusinessType &restaurant = types[1];
    // Compared as code points: a base symbol followed by the U+FE0F variation selector; a literal
    // without the selector would fail.
    EXPECT_EQ(restaurant.emoji.toUcs4(), (QList<uint>{0x1F37D, 0xFE0F}));
    EXPECT_EQ(restaurant.categories.size(), 4);
    // The first restaurant category reuses the type's own emoji as its icon.
    EXPECT_EQ(restaurant.categories[0].icon, restaurant.emoji);
    EXPECT_EQ(names(restaurant.products),
              (QStringList{u"Riz + viande"_qs, u"Riz + poulet"_qs, u"Soupe"_qs, u"Mine sao"_qs,
                           u"Sambos"_qs, u"Coca"_qs, u"Eau"_qs, u"Café"_qs, u"Yaourt"_qs}));
    EXPECT_EQ(restaurant.products[4].categoryName, u"Snacks"_qs);
    EXPECT_EQ(restaurant.products[8].categoryName, u"Desserts"_qs);

    const BusinessType &fashion = types[2];
    EXPECT_EQ(fashion.categories[2], (StarterCategory{u"Chaussures"_qs, u"👟"_qs}));
    EXPECT_EQ(fashion.products[4], (StarterProduct{u"Sac à main"_qs, u"Accessoires mode"_qs}));
    EXPECT_EQ(fashion.products.size(), 8);

    const BusinessType &delicatessen = types[3];
    EXPECT_EQ(delicatessen.categories[0], (StarterCategory{u"Épicerie fine"_qs, u"🧀"_qs}));
    EXPECT_EQ(delicatessen.products[3], (StarterProduct{u"Chocolat"_qs, u"Confiserie"_qs}));
    EXPECT_EQ(delicatessen.products.last(), (StarterProduct{u"Jus naturel"_qs, u"Boissons"_qs}));

    const BusinessType &other = types[4];
    EXPECT_EQ(other.emoji, u"🏪"_qs);
    EXPECT_EQ(names(other.categories),
              (QStringList{u"Boissons"_qs, u"Aliments"_qs, u"Entretien"_qs, u"Divers"_qs}));
    // The catch-all type offers categories but no starter products.
    EXPECT_TRUE(other.products.isEmpty());
}

} // namespace
} // namespace korvi::core
