/*
 * Checks the screen at "/stock/attributes", which groups products into models and compares their
 * stock for one characteristic at a time. The fixture creates products with attributes and stock
 * through the repositories, and openReady waits for the screen's state string to read "ready".
 * Tests then read the selector, the group model's cards and the screen's labels. Other tests
 * follow a stock change while open, a shop with only "Unité", back navigation and a failed read
 * forced by renaming the products table.
 */
#include "features/stock/attributes/attribute_group_model.h"
#include "features/stock/attributes/stock_by_attribute_screen.h"
#include "support/stock_screen_fixture.h"
#include "ui/error_state.h"
#include "ui/icon_tile_button.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

namespace korvi::stock {
namespace {

using korvi::test::await;
using korvi::test::waitUntil;

// Flattens a card into "value = stock" strings so a whole card compares as one list, such as "Bleu
// = 1".
QStringList valuesOf(const AttributeGroupCard &card)
{
    QStringList values;
    for (const AttributeValueLine &line : card.lines)
        values.append(line.value + QStringLiteral(" = ") + line.stock);
    return values;
}

class StockByAttributeScreenTest : public korvi::test::StockScreenFixture
{
protected:
    // Creates the product at a sale price of 15000, then brings its stock to stockMilli. The stock
    // counts in thousandths: 4000 shows as "4 pièce". Zero skips the adjustment.
    data::Product variant(const QString &name, QList<core::ProductAttribute> attributes, qint64 stockMilli,
                          const std::optional<QString> &categoryId)
    {
        const data::Product product = await(container().productsRepositoryProvider()->createProduct(
            {.name = name, .categoryId = categoryId, .salePrice = 15000, .attributes = std::move(attributes)}, 0));
        if (stockMilli != 0)
            await(container().stockRepositoryProvider()->adjustToCount(stockMilli, product.id, user.id));
        return product;
    }

    // A clothing shop: a T-shirt in three sizes and one without size, a dress in two
    // colours, all in "Vêtements", and a cap in no category.
    void clothingShop()
    {
        // Names and attribute keys vary in case ("t-shirt", "taille", "couleur"), yet the tests
        // expect one T-shirt model and one "Taille" key. The T-shirt without a size and the cap
        // without a category check the missing-value and missing-category cases.
        const QString clothes = await(container().categoriesRepositoryProvider()->create(
                                          QStringLiteral("Vêtements"), QStringLiteral("👕")))
                                    .id;
        const core::ProductAttribute soldBy{QStringLiteral("Unité"), QStringLiteral("pièce")};
        variant(QStringLiteral("T-shirt"), {{QStringLiteral("Taille"), QStringLiteral("S")}, soldBy}, 4000, clothes);
        variant(QStringLiteral("T-shirt"), {{QStringLiteral("Taille"), QStringLiteral("M")}, soldBy}, 0, clothes);
        variant(QStringLiteral("t-shirt"), {{QStringLiteral("taille"), QStringLiteral("L")}, soldBy}, 2000, clothes);
        variant(QStringLiteral("T-shirt"), {soldBy}, 1000, clothes);
        variant(QStringLiteral("Robe"), {{QStringLiteral("Couleur"), QStringLiteral("Rouge")}}, 3000, clothes);
        variant(QStringLiteral("Robe"), {{QStringLiteral("couleur"), QStringLiteral("Bleu")}}, 1000, clothes);
        variant(QStringLiteral("Casquette"), {{QStringLiteral("Couleur"), QStringLiteral("Noir")}}, 5000, std::nullopt);
    }

    StockByAttributeScreen *openReady()
    {
        auto *screen = open<StockByAttributeScreen>(QStringLiteral("/stock/attributes"));
        // The wait's result is not checked here; callers assert the state themselves.
        if (screen)
            waitUntil([&] { return screen->state() == QStringLiteral("ready"); });
        return screen;
    }
};

TEST_F(StockByAttributeScreenTest, AClothingShopComparesItsVariantsPerCharacteristic)
{
    clothingShop();
    auto *screen = openReady();
    ASSERT_NE(screen, nullptr);
    ASSERT_EQ(screen->state(), QStringLiteral("ready"));
    QComboBox *selector = screen->selector();
    // Only Couleur and Taille are offered, in that order; "Unité" is not, and the first one is
    // picked.
    ASSERT_EQ(selector->count(), 2);
    EXPECT_EQ(selector->itemText(0), QStringLiteral("Couleur"));
    EXPECT_EQ(selector->itemText(1), QStringLiteral("Taille"));
    EXPECT_EQ(selector->currentText(), QStringLiteral("Couleur"));

    const QList<AttributeGroupCard> colours = screen->groupModel()->cards();
    ASSERT_EQ(colours.size(), 2);
    EXPECT_EQ(colours[0].model, QStringLiteral("Casquette"));
    // A product with no category is grouped under "Sans catégorie".
    EXPECT_EQ(colours[0].category, QStringLiteral("Sans catégorie"));
    EXPECT_EQ(colours[1].model, QStringLiteral("Robe"));
    // The dresses carry no "Unité", so their stock has no unit: 3000 shows as "3".
    EXPECT_EQ(valuesOf(colours[1]), QStringList({"Bleu = 1", "Rouge = 3"}));

    selector->setCurrentIndex(1);
    // Setting the index does not emit activated, which Qt sends only for a user's choice, so the
    // test emits it as that choice would.
    emit selector->activated(1);
    EXPECT_EQ(screen->effective(), QStringLiteral("Taille"));
    const QList<AttributeGroupCard> sizes = screen->groupModel()->cards();
    ASSERT_EQ(sizes.size(), 1);
    EXPECT_EQ(sizes[0].model, QStringLiteral("T-shirt"));
    EXPECT_EQ(sizes[0].category, QStringLiteral("Vêtements"));
    // Sizes sort L, M, S, with the T-shirt that has no size last as "Non renseigné"; M's zero
    // stock marks its line empty.
    EXPECT_EQ(valuesOf(sizes[0]),
              QStringList({"L = 2 pièce", "M = 0 pièce", "S = 4 pièce", "Non renseigné = 1 pièce"}));
    EXPECT_TRUE(sizes[0].lines[1].empty);
    grab(QStringLiteral("stock_by_attribute"));

    ui::test::typeText(screen->searchField(), QStringLiteral("manteau"));
    EXPECT_TRUE(screen->noMatchLabel()->isVisible());
    EXPECT_EQ(screen->noMatchLabel()->text(), QStringLiteral("Aucun modèle ne correspond à cette recherche."));
    // With no match, the selector and search stay usable so the search can be changed.
    EXPECT_TRUE(screen->selector()->isEnabled());
    EXPECT_TRUE(screen->searchField()->isVisible());
    grab(QStringLiteral("stock_by_attribute_no_match"));
}

TEST_F(StockByAttributeScreenTest, TheComparisonFollowsTheStockWhileOpen)
{
    clothingShop();
    auto *screen = openReady();
    ASSERT_NE(screen, nullptr);
    // A lower-case name still resolves to the stored "Taille".
    screen->choose(QStringLiteral("taille"));
    EXPECT_EQ(screen->effective(), QStringLiteral("Taille"));
    const QList<data::Product> products = container().activeProductsProvider()->value().value();
    const auto small = std::find_if(products.begin(), products.end(), [](const data::Product &p) {
        // The attributes are held as text, so the small T-shirt is found by the quoted value "S"
        // inside it.
        return p.attributes && p.attributes->contains(QStringLiteral("\"S\""));
    });
    ASSERT_NE(small, products.end());
    await(container().stockRepositoryProvider()->adjustToCount(9000, small->id, user.id));
    // After the change, the third line (S, after L and M) reads "9 pièce" with no reopening.
    ASSERT_TRUE(waitUntil([&] {
        return screen->groupModel()->rowCount() == 1
               && screen->groupModel()->cardAt(0).lines.at(2).stock == QStringLiteral("9 pièce");
    }));
}

TEST_F(StockByAttributeScreenTest, AShopWithoutCharacteristicsSaysWhereToAddThem)
{
    variant(QStringLiteral("Riz"), {{QStringLiteral("Unité"), QStringLiteral("kg")}}, 5000, std::nullopt);
    auto *screen = open<StockByAttributeScreen>(QStringLiteral("/stock/attributes"));
    ASSERT_NE(screen, nullptr);
    // Products whose only attribute is "Unité" leave nothing to compare, so the screen reaches
    // "none" and its hint.
    ASSERT_TRUE(waitUntil([&] { return screen->state() == QStringLiteral("none"); }));
    EXPECT_TRUE(screen->findChild<QLabel *>(QStringLiteral("stock-attributes-none"))->isVisible());
}

TEST_F(StockByAttributeScreenTest, BackWithNothingBelowGoesToTheStock)
{
    // Going straight to the screen leaves nothing below it, so back goes to "/stock".
    router().go(QStringLiteral("/stock/attributes"));
    auto *screen = qobject_cast<StockByAttributeScreen *>(router().currentScreen());
    ASSERT_NE(screen, nullptr);
    click(screen->findChild<ui::IconTileButton *>(QStringLiteral("stock-attributes-back")));
    EXPECT_EQ(router().path(), QStringLiteral("/stock"));
}

TEST_F(StockByAttributeScreenTest, AFailedReadShowsTheErrorAndRetryReadsAgain)
{
    clothingShop();
    auto *screen = openReady();
    ASSERT_NE(screen, nullptr);
    const auto rename = [&](const QString &from, const QString &to) {
        await(container().appDatabaseProvider()->run([&](data::SqlConnection &c) {
            c.execute(QStringLiteral("ALTER TABLE %1 RENAME TO %2").arg(from, to));
        }));
    };
    // Renaming the products table makes the next read fail once the active products are refreshed.
    rename(QStringLiteral("products"), QStringLiteral("products_away"));
    container().invalidateActiveProducts();
    ASSERT_TRUE(waitUntil([&] { return screen->state() == QStringLiteral("error"); }));
    EXPECT_EQ(screen->errorState()->titleLabel()->text(), QStringLiteral("Une erreur est survenue"));
    grab(QStringLiteral("stock_by_attribute_error"));

    rename(QStringLiteral("products_away"), QStringLiteral("products"));
    click(screen->errorState()->retryButton());
    ASSERT_TRUE(waitUntil([&] { return screen->state() == QStringLiteral("ready"); }));
    // After retry the default Couleur view is back with its two models, the cap and the dress.
    EXPECT_EQ(screen->groupModel()->rowCount(), 2);
}

} // namespace
} // namespace korvi::stock
