/*
 * Checks the pure stock-listing functions on products built by listed, with no fixture around
 * them. The functions covered are status and badge against the low-stock threshold, stock in
 * thousandths, tab filtering, sorting and search, the summary and key figures, route filters and
 * product routes, journal texts, and the attribute catalogue with its grouped cards. Each test
 * builds plain data::Product values, passes them in directly and compares the returned values or
 * texts.
 */
#include "runtime/router/route_match.h"
#include "features/stock/attributes/attribute_group_cards.h"
#include "features/stock/desktop/desktop_stock_figures.h"
#include "features/stock/attributes/stock_attribute_catalogue_entry.h"
#include "features/stock/stock_listing.h"
#include "features/stock/list/stock_status_look.h"
#include "support/french_names.h"

#include <gtest/gtest.h>

namespace korvi::stock {
namespace {

// Builds a product from its stock in thousandths of a unit. The whole-unit stockQty is the integer
// quotient, which truncates toward zero, so 1500 gives 1 and -1000 gives -1. The id is "id-"
// followed by the name, which lets the key-figures test name Riz as sold through "id-Riz".
data::Product listed(const QString &name, qint64 stockMilli, qint64 threshold = 5,
                     QList<core::ProductAttribute> attributes = {}, std::optional<QString> categoryId = std::nullopt)
{
    data::Product product;
    product.id = QStringLiteral("id-") + name;
    product.name = name;
    product.stockQty = stockMilli / 1000;
    product.stockQtyMilli = stockMilli;
    product.lowStockThreshold = threshold;
    product.attributes = core::encodeProductAttributes(attributes);
    product.categoryId = std::move(categoryId);
    return product;
}

// Product names in list order, so a whole filtered and sorted result compares in one QStringList
// check.
QStringList namesOf(const QList<data::Product> &products)
{
    QStringList names;
    for (const data::Product &product : products)
        names.append(product.name);
    return names;
}

TEST(StockListingTest, StatusAndBadgeFollowTheThreshold)
{
    struct Case
    {
        qint64 stockMilli;
        qint64 threshold;
        core::StockStatus status;
        const char *badge;
    };
    // With threshold 5: 5 units is faible, 7 and 7.5 are bas yet keep the OK badge, 8 is ok, and 0
    // or a negative stock is rupture. A threshold of 0 with one thousandth in stock gives ok.
    const Case cases[] = {
        {5000, 5, core::StockStatus::faible, "Faible"}, {7000, 5, core::StockStatus::bas, "OK"},
        {7500, 5, core::StockStatus::bas, "OK"},        {8000, 5, core::StockStatus::ok, "OK"},
        {0, 5, core::StockStatus::rupture, "Rupture"},  {-2000, 5, core::StockStatus::rupture, "Rupture"},
        {1, 0, core::StockStatus::ok, "OK"},
    };
    for (const Case &c : cases) {
        const data::Product product = listed(QStringLiteral("P"), c.stockMilli, c.threshold);
        EXPECT_EQ(productStockStatus(product), c.status) << c.stockMilli << " / " << c.threshold;
        EXPECT_EQ(stockStatusLook(c.status).badge, QString::fromUtf8(c.badge)) << c.stockMilli;
    }
}

TEST(StockListingTest, TheStockInThousandthsWinsOverTheWholeUnits)
{
    data::Product product = listed(QStringLiteral("P"), 0);
    product.stockQty = 4;
    // With no thousandths stored, productStockMilli scales the whole units, so 4 gives 4000. Once
    // stockQtyMilli is set, 2500 is returned even though stockQty still says 4.
    product.stockQtyMilli = std::nullopt;
    EXPECT_EQ(productStockMilli(product), 4000);
    product.stockQtyMilli = 2500;
    EXPECT_EQ(productStockMilli(product), 2500);
}

TEST(StockListingTest, TabsFilterAndTheListIsSortedByStatusThenFrenchName)
{
    // Statuses at threshold 5: Ail and Café are rupture, beurre is faible, Ble is bas, and ananas
    // and Zèbre are ok.
    const QList<data::Product> active = {
        listed(QStringLiteral("ananas"), 20000), listed(QStringLiteral("Zèbre"), 20000),
        listed(QStringLiteral("beurre"), 3000),  listed(QStringLiteral("Café"), 0),
        listed(QStringLiteral("Ail"), -1000),    listed(QStringLiteral("Ble"), 7000),
    };
    // Rupture comes first, then faible, then bas and ok ranked together, since Ble (bas) sits
    // between ananas and Zèbre (ok). Inside a rank the name order ignores case.
    EXPECT_EQ(namesOf(displayedStockProducts(active, StockFilter::all, {})),
              QStringList({"Ail", "Café", "beurre", "ananas", "Ble", "Zèbre"}));
    // The low tab keeps rupture and faible but not bas; the out tab keeps only rupture.
    EXPECT_EQ(namesOf(displayedStockProducts(active, StockFilter::low, {})), QStringList({"Ail", "Café", "beurre"}));
    EXPECT_EQ(namesOf(displayedStockProducts(active, StockFilter::out, {})), QStringList({"Ail", "Café"}));

    QList<data::Product> sameStatus;
    // Every product has 20 units, so all share one status and only the French name order from the
    // support lists decides.
    for (const QString &name : korvi::test::kUnsortedNames)
        sameStatus.append(listed(name, 20000));
    EXPECT_EQ(namesOf(displayedStockProducts(sameStatus, StockFilter::all, {})), korvi::test::kNamesInFrenchOrder);
}

TEST(StockListingTest, TheSearchLooksInTheNameAndTheAttributeValuesOnly)
{
    // The T-shirt's category id holds "vetements" and its size attribute holds "XL"; both products
    // are ok.
    const QList<data::Product> active = {
        listed(QStringLiteral("T-shirt"), 10000, 5, {{QStringLiteral("Taille"), QStringLiteral("XL")}},
               QStringLiteral("cat-vetements")),
        listed(QStringLiteral("riz blanc"), 10000),
    };
    struct Case
    {
        const char *query;
        QStringList found;
    };
    // The query is trimmed and matched without case. "vetements" finds nothing because the
    // category id is not searched, and an empty query keeps everything in sorted order. "shirt xl"
    // finds the T-shirt though its two words sit in the name and in an attribute, so each word is
    // matched on its own.
    const Case cases[] = {
        {"xl", {"T-shirt"}},
        {"  RIZ ", {"riz blanc"}},
        {"vetements", {}},
        {"", {"riz blanc", "T-shirt"}},
        {"shirt xl", {"T-shirt"}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(namesOf(displayedStockProducts(active, StockFilter::all, QString::fromUtf8(c.query))), c.found)
            << c.query;
}

TEST(StockListingTest, TheSummaryCountsEveryActiveProductWithAPlainSum)
{
    // An empty list gives the default-constructed summary.
    EXPECT_EQ(stockSummary({}), StockSummary{});
    const QList<data::Product> active = {listed(QStringLiteral("A"), 10500), listed(QStringLiteral("B"), -2000),
                                         listed(QStringLiteral("C"), 4000), listed(QStringLiteral("D"), 0)};
    // There are 4 products, and 10500 - 2000 + 4000 + 0 = 12500 thousandths, with the negative
    // stock kept in the sum. The counts 3 and 2 agree with B, C and D at or under the threshold of
    // 5, and with B and D at zero or below.
    EXPECT_EQ(stockSummary(active), (StockSummary{4, 12500, 3, 2}));
}

TEST(StockListingTest, TheRouteFilterPicksTheTabAndAnAbsentOneKeepsIt)
{
    // Only the exact lowercase "low" and "out" pick a tab; "LOW" or no value gives all.
    EXPECT_EQ(stockFilterFromRoute(QStringLiteral("low")), StockFilter::low);
    EXPECT_EQ(stockFilterFromRoute(QStringLiteral("out")), StockFilter::out);
    EXPECT_EQ(stockFilterFromRoute(QStringLiteral("LOW")), StockFilter::all);
    EXPECT_EQ(stockFilterFromRoute(std::nullopt), StockFilter::all);
    // After a route change, an absent filter keeps the current tab, while an unknown one resets it
    // to all.
    EXPECT_EQ(stockFilterAfterRoute(StockFilter::out, std::nullopt), StockFilter::out);
    EXPECT_EQ(stockFilterAfterRoute(StockFilter::out, QStringLiteral("other")), StockFilter::all);
    EXPECT_EQ(stockFilterAfterRoute(StockFilter::all, QStringLiteral("low")), StockFilter::low);
}

TEST(StockListingTest, AProductRouteGivesTheIdBackWhateverItHolds)
{
    // These ids hold query separators, a blank, a plus, a fragment mark, a percent, a slash and a
    // non-ASCII letter. Each must come back unchanged from the productId parameter, so
    // productStockRoute has to encode them.
    for (const QString &id : {QStringLiteral("plain-id"), QStringLiteral("a&b=c d"), QStringLiteral("x+y#z?w"),
                              QStringLiteral("50%/é")}) {
        const QString location = productStockRoute(QStringLiteral("exit"), id);
        EXPECT_EQ(app::RouteMatch::pathOf(location), QStringLiteral("/stock/exit")) << id.toStdString();
        const app::RouteMatch match(location, QStringLiteral("/stock/exit"), {});
        EXPECT_EQ(match.queryParameter(QStringLiteral("productId")), id) << location.toStdString();
    }
}

TEST(StockListingTest, JournalDatesReadTodayYesterdayOrTheDay)
{
    // Today is passed in rather than read from the clock, so the expected texts are fixed.
    const QDate today(2024, 6, 15);
    struct Case
    {
        QDateTime when;
        const char *text;
    };
    // Times on today read "Auj.", and the day before reads "Hier" with a zero-padded hour. Any
    // other day, including one after today, reads day/month followed by the time.
    const Case cases[] = {
        {QDateTime(QDate(2024, 6, 15), QTime(0, 10)), "Auj. 00:10"},
        {QDateTime(QDate(2024, 6, 14), QTime(23, 50)), "Hier 23:50"},
        {QDateTime(QDate(2024, 6, 14), QTime(9, 5)), "Hier 09:05"},
        {QDateTime(QDate(2024, 3, 3), QTime(14, 30)), "03/03 14:30"},
        {QDateTime(QDate(2024, 6, 16), QTime(8, 0)), "16/06 08:00"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(journalDateText(c.when, today), QString::fromUtf8(c.text)) << c.text;
}

TEST(StockListingTest, JournalQuantitiesCarryTheirSign)
{
    // Negatives use the minus sign U+2212 rather than a hyphen, and zero gets a plus. A space
    // follows the sign and fractions use a decimal comma, so 1500 reads "+ 1,5".
    EXPECT_EQ(journalQtyText(-2000), QStringLiteral("\u2212 2"));
    EXPECT_EQ(journalQtyText(1500), QStringLiteral("+ 1,5"));
    EXPECT_EQ(journalQtyText(0), QStringLiteral("+ 0"));
}

TEST(StockListingTest, KeyFiguresNameTheLowestAndCountTheSleepingProducts)
{
    const QList<data::Product> active = {
        listed(QStringLiteral("Huile"), 4000), listed(QStringLiteral("Sel"), 0),
        listed(QStringLiteral("Sucre"), 2000), listed(QStringLiteral("Lait"), -1000),
        listed(QStringLiteral("Riz"), 50000),  listed(QStringLiteral("Farine"), 30000),
    };
    // Only id-Riz counts as sold, and the value 123456 is passed through unchanged.
    const StockKeyFigures figures = stockKeyFigures(active, {QStringLiteral("id-Riz")}, 123456);
    EXPECT_EQ(figures.stockValue, 123456);
    // Huile 4, Sucre 2, Sel 0 and Lait -1 are at or under the threshold of 5.
    EXPECT_EQ(figures.underThreshold, 4);
    // The lowest stocks appear in ascending order, at most three, joined by " · ". Huile at 4
    // units is under threshold too but is left out.
    EXPECT_EQ(figures.lowestNames, QStringLiteral("Lait · Sel · Sucre"));
    // Huile, Sucre and Farine have stock and no sale; Riz sold; Sel and Lait hold nothing.
    EXPECT_EQ(figures.sleeping, 3);
    // Riz at 50 units is above its threshold of 5 and is not named, so the text is empty.
    EXPECT_TRUE(stockKeyFigures({listed(QStringLiteral("Riz"), 50000)}, {}, 0).lowestNames.isEmpty());
}

// The articles of a clothing shop kept one product per size or colour.
QList<data::Product> clothingShop()
{
    // Each size is an attribute keyed "Taille". The unit attribute soldBy is what gives the card
    // stock texts their "pièce" suffix.
    const auto size = [](const char *value) { return core::ProductAttribute{QStringLiteral("Taille"), QString::fromUtf8(value)}; };
    const core::ProductAttribute soldBy{QStringLiteral("Unité"), QStringLiteral("pièce")};
    // Variants to note: "t-shirt " differs from "T-shirt" in case and a trailing blank, and one c1
    // T-shirt has no size. The c2 T-shirt lacks the unit, Robe holds two size keys that differ in
    // case, and couleur and Couleur differ in case.
    return {
        listed(QStringLiteral("T-shirt"), 4000, 5, {size("M"), soldBy}, QStringLiteral("c1")),
        listed(QStringLiteral("t-shirt "), 2000, 5, {size("S"), soldBy}, QStringLiteral("c1")),
        listed(QStringLiteral("T-shirt"), 0, 5, {size("L"), soldBy}, QStringLiteral("c1")),
        listed(QStringLiteral("T-shirt"), 1500, 5, {soldBy}, QStringLiteral("c1")),
        listed(QStringLiteral("T-shirt"), 3000, 5, {size("M")}, QStringLiteral("c2")),
        listed(QStringLiteral("Robe"), -1000, 5,
               {size("S"), {QStringLiteral("taille"), QStringLiteral("M")}, {QStringLiteral("couleur"), QStringLiteral("Rouge")}}),
        listed(QStringLiteral("Pagne"), 6000, 5, {{QStringLiteral("Couleur"), QStringLiteral("Bleu")}}),
    };
}

TEST(StockListingTest, TheCatalogueGroupsTheVariantsOfAClothingShop)
{
    const core::StockAttributeCatalogue catalogue = stockAttributeCatalogue(clothingShop());
    // Attribute names that differ only in case count once, so couleur and Couleur give one entry,
    // and Taille and taille give another.
    EXPECT_EQ(catalogue.names(), QList<QString>({QStringLiteral("couleur"), QStringLiteral("Taille")}));
    const QList<AttributeGroupCard> cards =
        attributeGroupCards(catalogue.groupsFor(QStringLiteral("Taille")), {{QStringLiteral("c1"), QStringLiteral("Vêtements")}}, {});
    ASSERT_EQ(cards.size(), 3);
    // Robe sorts before T-shirt, and having no category it reads "Sans catégorie".
    EXPECT_EQ(cards[0].model, QStringLiteral("Robe"));
    EXPECT_EQ(cards[0].category, QStringLiteral("Sans catégorie"));
    ASSERT_EQ(cards[0].lines.size(), 1);
    // Robe's two size values are sorted and joined on one line. Its stock of -1000 thousandths
    // reads "-1" with no unit and counts as empty.
    EXPECT_EQ(cards[0].lines[0].value, QStringLiteral("M / S"));
    EXPECT_EQ(cards[0].lines[0].stock, QStringLiteral("-1"));
    EXPECT_TRUE(cards[0].lines[0].empty);

    // Same name in another case and with blanks: one card, titled as the first in name order.
    EXPECT_EQ(cards[1].model, QStringLiteral("T-shirt"));
    EXPECT_EQ(cards[1].category, QStringLiteral("Vêtements"));
    ASSERT_EQ(cards[1].lines.size(), 4);
    const QStringList values = {cards[1].lines[0].value, cards[1].lines[1].value, cards[1].lines[2].value,
                                cards[1].lines[3].value};
    // Sized lines come in value order, and the product with no size comes last under "Non
    // renseigné".
    EXPECT_EQ(values, QStringList({"L", "M", "S", "Non renseigné"}));
    // Stock texts carry the unit value. 0 is marked empty while 4 units is not, and 1500
    // thousandths reads with a decimal comma.
    EXPECT_EQ(cards[1].lines[0].stock, QStringLiteral("0 pièce"));
    EXPECT_TRUE(cards[1].lines[0].empty);
    EXPECT_EQ(cards[1].lines[1].stock, QStringLiteral("4 pièce"));
    EXPECT_FALSE(cards[1].lines[1].empty);
    EXPECT_EQ(cards[1].lines[3].stock, QStringLiteral("1,5 pièce"));
    // The same name in a category the shop no longer has, without unit: its own card.
    EXPECT_EQ(cards[2].category, QStringLiteral("Sans catégorie"));
    // With no unit attribute, the stock is the bare number.
    EXPECT_EQ(cards[2].lines[0].stock, QStringLiteral("3"));

    // The last argument filters cards: it is trimmed, matched without case and matched inside the
    // model name, so " ROB" keeps only Robe.
    EXPECT_TRUE(attributeGroupCards(catalogue.groupsFor(QStringLiteral("Taille")), {}, QStringLiteral("manteau")).isEmpty());
    EXPECT_EQ(attributeGroupCards(catalogue.groupsFor(QStringLiteral("Taille")), {}, QStringLiteral(" ROB")).size(), 1);
}

TEST(StockListingTest, TheShownCharacteristicFallsBackOnTheFirst)
{
    const QList<QString> names = {QStringLiteral("Couleur"), QStringLiteral("Taille")};
    // An empty choice falls back to the first name, and so does an unknown one. A known choice is
    // matched without case but returned as spelled in the list. With no names the result is an
    // empty string.
    EXPECT_EQ(effectiveCharacteristic(names, {}), QStringLiteral("Couleur"));
    EXPECT_EQ(effectiveCharacteristic(names, QStringLiteral("taille")), QStringLiteral("Taille"));
    EXPECT_EQ(effectiveCharacteristic(names, QStringLiteral("Matière")), QStringLiteral("Couleur"));
    EXPECT_EQ(effectiveCharacteristic({}, QStringLiteral("Taille")), QString());
}

} // namespace
} // namespace korvi::stock
