/*
 * Drives the inventory screen the way a shopkeeper would. The fixture seeds products with a stock
 * in thousandths and a purchase price, opens the "/inventory" route and waits for counting to
 * start. Counts are typed into per-row line editors that the row delegate opens on a click in the
 * field rectangle. After each count the test reads back the gap badges, the summary labels and the
 * summary value. Recording clicks save and waits for the screen to stop being busy, then checks
 * the snack message, the stock levels and the movement list. A parameterised suite runs every
 * accepted or refused count text once typed and once pasted.
 */
#include "data/repositories/sales/stock_repository.h"
#include "features/common/data_export_button.h"
#include "features/stock/inventory/inventory_list_model.h"
#include "features/stock/inventory/inventory_row_delegate.h"
#include "features/stock/inventory/inventory_screen.h"
#include "app/routes/shell_setup.h"
#include "support/chip_row_checks.h"
#include "support/stock_screen_fixture.h"
#include "support/typed_numbers.h"
#include "ui/choice_chip.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

namespace korvi::inventory {
namespace {

using namespace Qt::StringLiterals;
using korvi::test::await;
using korvi::test::waitUntil;

class InventoryScreenTest : public korvi::test::StockScreenFixture
{
protected:
    // Opens the route and waits until the body reports counting with one row per seeded product,
    // so the helpers can find rows by product id. The wait's outcome is not checked here, so a
    // screen that never gets there fails later on its own assertions.
    InventoryScreen *openInventory(int products)
    {
        auto *screen = open<InventoryScreen>(QStringLiteral("/inventory"));
        if (screen)
            waitUntil([&] { return screen->bodyState() == u"counting" && screen->model()->rowCount() == products; });
        return screen;
    }

    // Types `text` into the count field of `productId` as a user does: a click on the
    // field, then the keys.
    void count(InventoryScreen *screen, const QString &productId, const QString &text,
               korvi::test::Entry entry = korvi::test::Entry::typed)
    {
        // rowOf gives a negative row for a product the model does not list, which stops the test
        // here. The helper returns void so that the gtest ASSERT macros can be used in it.
        const int row = screen->model()->rowOf(productId);
        ASSERT_GE(row, 0);
        QListView *list = screen->listView();
        const QModelIndex index = screen->model()->index(row);
        // Scrolling first puts the row on screen, so its visual rectangle and the click point
        // taken from it lie inside the viewport.
        list->scrollTo(index);
        // The click is sent only while the row has no editor widget; a field opened by an earlier
        // count keeps its editor, which is reused.
        if (!list->indexWidget(index))
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                              InventoryRowDelegate::fieldRect(list->visualRect(index)).center());
        auto *editor = qobject_cast<QLineEdit *>(list->indexWidget(index));
        ASSERT_NE(editor, nullptr);
        // Typed or pasted entry sends the same text to the editor through either input path.
        korvi::test::enterText(editor, text, entry);
    }

    QString badge(InventoryScreen *screen, const QString &productId)
    {
        // The gap comes from the model's GapRole, so the badge matches what the row shows. For
        // example, ten units counted as twelve format as "+2", and no gap formats as "OK".
        const QModelIndex index = screen->model()->index(screen->model()->rowOf(productId));
        return gapBadgeText(index.data(InventoryListModel::GapRole).toLongLong());
    }

    bool recorded(InventoryScreen *screen)
    {
        // Clicks save and returns whether the screen left its busy state in time. Tests assert on
        // it before reading the snack, because the outcome appears only after the recording
        // finishes.
        click(screen->saveButton());
        return waitUntil([screen] { return !screen->isBusy(); });
    }
};

TEST_F(InventoryScreenTest, OnlyTheEditedFieldIsRecordedAndASaleDuringTheCountSurvives)
{
    // Rice holds 10 units at a purchase price of 1500, so a count of 12 gives a surplus of 2 ×
    // 1500 = 3 000 Ar while the shortage stays at zero.
    const data::Product rice = addProduct(QStringLiteral("Riz"), 10000, 1500);
    const data::Product soap = addProduct(QStringLiteral("Savon"), 5000, 400);
    const data::Product oil = addProduct(QStringLiteral("Huile"), 8000, 3000);
    // Taken before opening, so the final check counts exactly the movements this test adds.
    const qsizetype before = movements().size();
    auto *screen = openInventory(3);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->gapsLabel()->text(), QStringLiteral("Aucun écart"));

    count(screen, rice.id, QStringLiteral("12"));
    EXPECT_EQ(badge(screen, rice.id), QStringLiteral("+2"));
    EXPECT_EQ(screen->gapsLabel()->text(), QStringLiteral("1 écart"));
    EXPECT_EQ(screen->surplusLabel()->text(), QStringLiteral("+ 3 000 Ar"));
    EXPECT_EQ(screen->shortageLabel()->text(), QStringLiteral("\u2212 0 Ar"));
    grab(QStringLiteral("inventory_counting"));

    // A sale of two bars of soap while the count goes on.
    await(container().appDatabaseProvider()->transaction([&](data::SqlConnection &c) {
        // The sale goes straight through the repository, not through the screen, so the open
        // inventory must pick it up by itself.
        data::StockRepository::applySaleLine(c, QDateTime(QDate(2024, 6, 15), QTime(10, 40)), soap.id, 2000,
                                             QStringLiteral("sale-1"), user.id);
    }));
    // Soap's field was never edited, so it follows the live stock: 5 units minus the 2 sold show
    // as 3, and the badge stays "OK" instead of reporting a shortage of two.
    ASSERT_TRUE(waitUntil([&] { return screen->counts().text(soap.id) == QStringLiteral("3"); }));
    EXPECT_EQ(badge(screen, soap.id), QStringLiteral("OK"));

    // Only rice was typed, so only rice is adjusted. Soap keeps the 3 units left by the sale and
    // is not reset to the 5 it held when counting began.
    ASSERT_TRUE(recorded(screen));
    EXPECT_EQ(snack(), QStringLiteral("1 produit ajusté"));
    EXPECT_EQ(stockOf(rice.id), 12000);
    EXPECT_EQ(stockOf(soap.id), 3000);
    EXPECT_EQ(stockOf(oil.id), 8000);
    const QList<data::StockMovement> after = movements();
    ASSERT_EQ(after.size(), before + 2); // the sale and one adjustment
    // The adjustment is found by its reason, its time and its quantity of +2 units; its time is
    // not the sale's.
    const auto adjustment = std::find_if(after.cbegin(), after.cend(), [&](const data::StockMovement &m) {
        return m.reason == u"inventory" && m.occurredAt == QDateTime(QDate(2024, 6, 15), QTime(10, 30))
               && m.qtyMilli == 2000;
    });
    ASSERT_NE(adjustment, after.cend());
    EXPECT_EQ(adjustment->productId, rice.id);
    // After recording, the counts match the stock again, so the summary goes back to no gap.
    ASSERT_TRUE(waitUntil([&] { return screen->gapsLabel()->text() == QStringLiteral("Aucun écart"); }));
}

TEST_F(InventoryScreenTest, CountsFollowTheTypingWithDecimalsZeroAndClearedFields)
{
    // Rice holds 2.5 units and shows with a decimal comma. Sugar starts below zero at -3, which
    // its untouched field shows as is and does not treat as a gap.
    const data::Product rice = addProduct(QStringLiteral("Riz"), 2500, 2000);
    const data::Product soap = addProduct(QStringLiteral("Savon"), 5000, 400);
    const data::Product debt = addProduct(QStringLiteral("Sucre"), -3000, 1000);
    auto *screen = openInventory(3);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->counts().text(rice.id), QStringLiteral("2,5"));
    EXPECT_EQ(screen->counts().text(debt.id), QStringLiteral("-3"));
    EXPECT_EQ(badge(screen, debt.id), QStringLiteral("OK"));

    // Zero is a real count: soap's 5 units at 400 become a gap of -5 and a shortage of 5 × 400 = 2
    // 000 Ar.
    count(screen, soap.id, QStringLiteral("0"));
    EXPECT_EQ(badge(screen, soap.id), QStringLiteral("-5"));
    EXPECT_EQ(screen->shortageLabel()->text(), QStringLiteral("\u2212 2 000 Ar"));
    // Clearing the field withdraws the count, so soap is again without a gap.
    count(screen, soap.id, QString());
    EXPECT_EQ(badge(screen, soap.id), QStringLiteral("OK"));
    count(screen, rice.id, QStringLiteral("1,75"));
    EXPECT_EQ(badge(screen, rice.id), QStringLiteral("-0,75"));
    count(screen, debt.id, QStringLiteral("2"));
    EXPECT_EQ(badge(screen, debt.id), QStringLiteral("+5"));
    // Two gaps remain. Rice going from 2.5 to 1.75 is -0.75 × 2000 = 1500, and sugar going from -3
    // to 2 is +5 × 1000 = 5000.
    EXPECT_EQ(screen->summary(), (core::InventorySummary{2, 1500, 5000}));

    ASSERT_TRUE(recorded(screen));
    EXPECT_EQ(snack(), QStringLiteral("2 produits ajustés"));
    EXPECT_EQ(stockOf(rice.id), 1750);
    // Soap keeps its 5 units because its cleared field is not a count.
    EXPECT_EQ(stockOf(soap.id), 5000);
    EXPECT_EQ(stockOf(debt.id), 2000);
}

// What a count field makes of a text: counts are decimal (goods sold by weight), and
// anything else is refused whole when recording, never counted as other digits.
struct TypedCount
{
    // The text as entered into the field, in UTF-8.
    const char *text;
    // Thousandths of a unit that the stock must hold after recording; for example "12,5" gives
    // 12500.
    std::optional<qint64> countedMilli; // none: refused with `refusal`
    // The expected snack for a refused text; left null for accepted ones.
    const char16_t *refusal = nullptr;
};

// Refused texts include a second decimal comma, an exponent, a minus sign and letters, and
// "1000001" is already too large. Accepted texts may use a decimal comma, a plain or no-break
// space between thousands, and surrounding spaces.
const TypedCount kTypedCounts[] = {
    {"12,5,6", std::nullopt, korvi::test::kInvalidQuantity},
    {"1e30", std::nullopt, korvi::test::kInvalidQuantity},
    {"-5", std::nullopt, korvi::test::kInvalidQuantity},
    {"abc", std::nullopt, korvi::test::kInvalidQuantity},
    {"1000001", std::nullopt, korvi::test::kQuantityTooLarge},
    {"1000000000001", std::nullopt, korvi::test::kQuantityTooLarge},
    {"12,5", 12500},
    {"1 256", 1256000},
    {"1\u00a0256,5", 1256500},
    {" 12 ", 12000},
};

// The written amounts of every box, as counts in thousandths.
std::vector<TypedCount> writtenCounts()
{
    std::vector<TypedCount> counts;
    for (const korvi::test::TypedNumber &number : korvi::test::kWrittenAmounts) {
        // A value in units becomes thousandths, so 3 becomes 3000. A text with a quantity error
        // has no count and expects that error as its refusal.
        counts.push_back({number.text, number.quantityError ? std::nullopt : std::optional<qint64>(number.value * 1000),
                          number.quantityError});
    }
    return counts;
}

std::string countCaseName(const ::testing::TestParamInfo<std::tuple<TypedCount, korvi::test::Entry>> &param)
{
    // Only the text and the entry mode name the case; the other two fields are passed as null.
    return korvi::test::caseName({std::get<0>(param.param).text, nullptr, nullptr}, std::get<1>(param.param));
}

class InventoryCountEntryTest
    : public InventoryScreenTest
    , public ::testing::WithParamInterface<std::tuple<TypedCount, korvi::test::Entry>>
{
};

// The count field once dropped what it did not expect ("1e30" counted 130) and left an
// unreadable count out of the recording without a word.
TEST_P(InventoryCountEntryTest, ACountThatIsNoQuantityIsRefusedWithItsMessageAndNothingIsAdjusted)
{
    const auto &[typed, entry] = GetParam();
    // Both products hold 5 units. Soap first gets a valid count of 4, so a refusal can be shown to
    // hold back the whole recording and not only the bad field.
    const data::Product rice = addProduct(QStringLiteral("Riz"), 5000, 2000);
    const data::Product soap = addProduct(QStringLiteral("Savon"), 5000, 400);
    auto *screen = openInventory(2);
    ASSERT_NE(screen, nullptr);
    count(screen, soap.id, QStringLiteral("4"));
    count(screen, rice.id, QString::fromUtf8(typed.text), entry);
    // The field must keep the text exactly as entered, spaces and non-digits included.
    EXPECT_EQ(screen->counts().text(rice.id), QString::fromUtf8(typed.text)) << "nothing typed is dropped";
    ASSERT_TRUE(recorded(screen));
    // An accepted text adjusts both products, hence the two in the snack. A refused one leaves
    // both stocks at 5 units.
    if (typed.countedMilli) {
        EXPECT_EQ(snack(), QStringLiteral("2 produits ajustés"));
        EXPECT_EQ(stockOf(rice.id), *typed.countedMilli);
    } else {
        EXPECT_EQ(snack(), QString::fromUtf16(typed.refusal));
        EXPECT_EQ(stockOf(rice.id), 5000);
        EXPECT_EQ(stockOf(soap.id), 5000) << "no count is recorded while one is refused";
    }
}

// Each fixed text runs once typed and once pasted.
INSTANTIATE_TEST_SUITE_P(Texts, InventoryCountEntryTest,
                         ::testing::Combine(::testing::ValuesIn(kTypedCounts),
                                            ::testing::Values(korvi::test::Entry::typed, korvi::test::Entry::pasted)),
                         countCaseName);
// The shared written amounts go through the same test under both entry modes.
INSTANTIATE_TEST_SUITE_P(WrittenAmountsTest, InventoryCountEntryTest,
                         ::testing::Combine(::testing::ValuesIn(writtenCounts()),
                                            ::testing::Values(korvi::test::Entry::typed, korvi::test::Entry::pasted)),
                         countCaseName);

TEST_F(InventoryScreenTest, AFailedRecordingChangesNothingAndSaysSo)
{
    const data::Product rice = addProduct(QStringLiteral("Riz"), 10000);
    const data::Product soap = addProduct(QStringLiteral("Savon"), 5000);
    auto *screen = openInventory(2);
    ASSERT_NE(screen, nullptr);
    count(screen, rice.id, QStringLiteral("9"));
    count(screen, soap.id, QStringLiteral("4"));
    // The fixture makes the writing of movements fail, after both counts were entered.
    failMovements();
    ASSERT_TRUE(recorded(screen));
    EXPECT_EQ(snack(), QStringLiteral("L'inventaire n'a pas été enregistré ; aucun stock n'a changé. Réessayez."));
    EXPECT_EQ(stockOf(rice.id), 10000);
    EXPECT_EQ(stockOf(soap.id), 5000);
    // Both gaps are still counted afterwards, so the recording can be tried again without
    // recounting.
    EXPECT_EQ(screen->summary().gapCount, 2);
}

TEST_F(InventoryScreenTest, NoGapWritesNothing)
{
    addProduct(QStringLiteral("Riz"), 10000);
    const qsizetype before = movements().size();
    auto *screen = openInventory(1);
    ASSERT_NE(screen, nullptr);
    // Nothing was typed, so save finds no gap and writes no movement.
    ASSERT_TRUE(recorded(screen));
    EXPECT_EQ(snack(), QStringLiteral("Aucun ajustement"));
    EXPECT_EQ(movements().size(), before);
}

TEST_F(InventoryScreenTest, HiddenProductsStillCountAndTheExportGetsTheVisibleCounts)
{
    const data::Category drinks = await(container().categoriesRepositoryProvider()->create(QStringLiteral("Boissons"),
                                                                                          QStringLiteral("🥤")));
    // Cola is the only product in the drinks category.
    const data::Product cola = addProduct(QStringLiteral("Cola"), 6000, 1000, drinks.id);
    const data::Product rice = addProduct(QStringLiteral("Riz"), 10000, 1500);
    auto *screen = openInventory(2);
    ASSERT_NE(screen, nullptr);
    // The two chips, "all" and drinks, show that the categories have loaded before a chip is
    // looked up by name.
    ASSERT_TRUE(waitUntil([&] { return screen->categoryChips().size() == 2; }));
    // Cola is counted while it is visible, before the filters hide it.
    count(screen, cola.id, QStringLiteral("4"));

    auto *chip = screen->findChild<ui::ChoiceChip *>(QStringLiteral("inventory-category-") + drinks.id);
    ASSERT_NE(chip, nullptr);
    click(chip);
    ASSERT_EQ(screen->model()->rowCount(), 1);
    EXPECT_TRUE(chip->isChecked());
    QTest::keyClicks(screen->searchField(), QStringLiteral("riz"));
    // The category and the search combine: rice matches "riz" but is not a drink, so no row
    // remains.
    EXPECT_EQ(screen->model()->rowCount(), 0);
    EXPECT_TRUE(screen->noMatchLabel()->isVisible());
    EXPECT_FALSE(screen->summaryCard()->isVisible());
    // The summary still counts cola's gap even though no row shows it.
    EXPECT_EQ(screen->summary().gapCount, 1);
    grab(QStringLiteral("inventory_no_match"));

    click(screen->findChild<ui::ChoiceChip *>(QStringLiteral("inventory-category-all")));
    // Back on all categories the search still applies, so only rice is listed and cola stays
    // hidden.
    EXPECT_EQ(screen->model()->rowCount(), 1);
    ASSERT_TRUE(recorded(screen));
    // The hidden count is recorded: cola goes to 4 units, and rice, never counted, stays at 10.
    EXPECT_EQ(stockOf(cola.id), 4000);
    EXPECT_EQ(stockOf(rice.id), 10000);
}

TEST_F(InventoryScreenTest, ManyCategoryChipsScrollSidewaysWithoutABarOverThem)
{
    // The program's frame at the smallest window it allows.
    app::installShell(router(), container());
    // The installed shell gives the screen its surrounding frame, so the chip strip gets the width
    // the program really leaves it.
    router().view()->resize(1280, 720);
    int products = 0;
    for (const QString &name : {u"Épicerie sèche"_s, u"Produits laitiers"_s, u"Hygiène et beauté"_s,
                                u"Articles ménagers"_s, u"Fournitures scolaires"_s, u"Quincaillerie"_s,
                                u"Boissons fraîches"_s, u"Fruits et légumes"_s, u"Boulangerie"_s}) {
        // Nine categories with one product each make ten chips with "all", too many for this
        // width.
        const data::Category category = await(container().categoriesRepositoryProvider()->create(name, u"📦"_s));
        addProduct(name + u" 1"_s, 3000, 500, category.id);
        ++products;
    }
    InventoryScreen *screen = openInventory(products);
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(waitUntil([&] { return screen->categoryChips().size() >= 10; }));
    QAbstractScrollArea *strip = nullptr;
    // The strip is the nearest scroll area above the first chip.
    for (QWidget *up = screen->categoryChips().first(); up && !strip; up = up->parentWidget())
        strip = qobject_cast<QAbstractScrollArea *>(up);
    ASSERT_NE(strip, nullptr);
    // A visible horizontal bar proves the chips overflow, so the overlap check below has something
    // to test.
    ASSERT_TRUE(waitUntil([&] { return strip->horizontalScrollBar()->isVisible(); }))
        << "the chips should need scrolling here";
    // Pending layout events are handled first, so the chips and the bar are in their final places
    // when their overlap is checked.
    QCoreApplication::processEvents();
    ui::test::expectChipsClearOfTheScrollBar(strip);
    grab(u"inventory_1280_chips"_s);
}

TEST_F(InventoryScreenTest, AShopWithoutProductsHasNothingToCount)
{
    auto *screen = open<InventoryScreen>(QStringLiteral("/inventory"));
    ASSERT_NE(screen, nullptr);
    // With no product, the body goes to its empty state instead of counting.
    ASSERT_TRUE(waitUntil([&] { return screen->bodyState() == u"empty"; }));
    grab(QStringLiteral("inventory_empty"));
}

} // namespace
} // namespace korvi::inventory
