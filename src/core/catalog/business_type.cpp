/*
 * Builds the fixed list of shop types once, each with its starter categories and products. Every
 * later call to `businessTypes` receives a reference to that same list. Each product names its
 * category through the same `QString` constant that built the category. In every type shown, each
 * product's `categoryName` therefore equals one of that type's own category names.
 */
#include "core/catalog/business_type.h"

namespace korvi::core {

namespace {

// Names and icons are stored exactly as written here (accents, the comma of
// "1,5L", the variation selector of the plate icon), so keep them verbatim.
QList<BusinessType> makeBusinessTypes()
{
    // A category and the products filed under it share one spelling through these locals. Renaming
    // one here renames both together, so the product-to-category link cannot drift.
    const QString drinks = QStringLiteral("Boissons");
    const QString food = QStringLiteral("Aliments");
    const QString cleaning = QStringLiteral("Entretien");
    const QString hygiene = QStringLiteral("Hygiène");
    const QString misc = QStringLiteral("Divers");
    const QString menu = QStringLiteral("Menu restaurant");
    const QString snacks = QStringLiteral("Snacks");
    const QString desserts = QStringLiteral("Desserts");
    const QString clothes = QStringLiteral("Vêtements");
    const QString accessories = QStringLiteral("Accessoires mode");
    const QString shoes = QStringLiteral("Chaussures");
    const QString delicatessen = QStringLiteral("Épicerie fine");
    const QString sweets = QStringLiteral("Confiserie");

    // Icons used by several types or categories are shared the same way, so they stay identical
    // wherever they appear.
    const QString drinksIcon = QStringLiteral("🥤");
    const QString foodIcon = QStringLiteral("🍞");
    const QString cleaningIcon = QStringLiteral("🧴");
    const QString miscIcon = QStringLiteral("📦");
    // The plate icon is both the restaurant type's emoji and the icon of its "Menu restaurant"
    // category.
    const QString plateIcon = QStringLiteral("🍽\uFE0F");

    // Each entry reads as code, emoji, categories as {name, icon} and products as {name,
    // categoryName}. "autre" has four categories but an empty product list, so seeding it inserts
    // only categories.
    return {
        {QStringLiteral("epicerie"), QStringLiteral("🛒"),
         {{drinks, drinksIcon}, {food, foodIcon}, {cleaning, cleaningIcon},
          {hygiene, QStringLiteral("🧼")}, {misc, miscIcon}},
         {{QStringLiteral("Riz"), food}, {QStringLiteral("Huile"), food},
          {QStringLiteral("Sucre"), food}, {QStringLiteral("Pâtes"), food},
          {QStringLiteral("Eau 1,5L"), drinks}, {QStringLiteral("Coca 1,5L"), drinks},
          {QStringLiteral("Savon"), cleaning}, {QStringLiteral("Dentifrice"), hygiene}}},
        {QStringLiteral("restaurant"), plateIcon,
         {{menu, plateIcon}, {drinks, drinksIcon}, {snacks, QStringLiteral("🍟")},
          {desserts, QStringLiteral("🍰")}},
         {{QStringLiteral("Riz + viande"), menu}, {QStringLiteral("Riz + poulet"), menu},
          {QStringLiteral("Soupe"), menu}, {QStringLiteral("Mine sao"), menu},
          {QStringLiteral("Sambos"), snacks}, {QStringLiteral("Coca"), drinks},
          {QStringLiteral("Eau"), drinks}, {QStringLiteral("Café"), drinks},
          {QStringLiteral("Yaourt"), desserts}}},
        {QStringLiteral("mode"), QStringLiteral("👕"),
         {{clothes, QStringLiteral("👕")}, {accessories, QStringLiteral("👜")},
          {shoes, QStringLiteral("👟")}},
         {{QStringLiteral("T-shirt"), clothes}, {QStringLiteral("Chemise"), clothes},
          {QStringLiteral("Robe"), clothes}, {QStringLiteral("Jean"), clothes},
          {QStringLiteral("Sac à main"), accessories}, {QStringLiteral("Ceinture"), accessories},
          {QStringLiteral("Sandales"), shoes}, {QStringLiteral("Baskets"), shoes}}},
        {QStringLiteral("epicerie_fine"), QStringLiteral("🧀"),
         {{delicatessen, QStringLiteral("🧀")}, {drinks, drinksIcon},
          {sweets, QStringLiteral("🍬")}},
         {{QStringLiteral("Fromage"), delicatessen}, {QStringLiteral("Charcuterie"), delicatessen},
          {QStringLiteral("Confiture"), delicatessen}, {QStringLiteral("Chocolat"), sweets},
          {QStringLiteral("Vin"), drinks}, {QStringLiteral("Jus naturel"), drinks}}},
        {QStringLiteral("autre"), QStringLiteral("🏪"),
         {{drinks, drinksIcon}, {food, foodIcon}, {cleaning, cleaningIcon}, {misc, miscIcon}},
         {}},
    };
}

} // namespace

const QList<BusinessType> &businessTypes()
{
    // This is a function-local static, built on the first call with initialisation that C++ makes
    // thread-safe. It then lives until program exit, so the returned reference never dangles.
    static const QList<BusinessType> types = makeBusinessTypes();
    return types;
}

} // namespace korvi::core
