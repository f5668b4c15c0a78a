/*
 * Tests the category editor sheet on its own inside a plain shown window. Each sheet is built
 * directly with a name, an optional icon and an editing flag, then driven by keyboard and mouse
 * through its name field, suggestion chips and emoji grid. The emoji follows keywords in the typed
 * name until a cell or suggestion is tapped, after which typing no longer changes it, and tapping
 * the chosen cell again clears it. Saving emits a result with the trimmed name and the chosen
 * icon; showCategoryEditor wraps the sheet in a future that finishes with that result, or with
 * none when the sheet is rejected.
 */
#include "features/products/categories/category_editor_sheet.h"

#include "support/temp_env.h"
#include "support/ui_test_support.h"
#include "ui/bottom_sheet.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace korvi::products {
namespace {

using namespace Qt::StringLiterals;
using korvi::test::waitUntil;

const QString kRice = u"🍚"_s;
const QString kCoffee = u"☕"_s;

class CategoryEditorSheetTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ui::test::ensureTheme();
        // The window is larger than the 640×780 sheet opened inside it.
        window.resize(900, 820);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    }

    CategoryEditorSheet *open(const QString &name = {}, std::optional<QString> icon = {}, bool editing = false)
    {
        // The sheet is a child of the window, so it is destroyed with the fixture unless a test
        // deletes it first.
        sheet = new CategoryEditorSheet(name, icon, editing, &window);
        sheet->resize(640, 780);
        sheet->show();
        return sheet;
    }
    void type(const QString &text) { ui::test::typeText(sheet->nameField(), text); }
    void tapEmoji(const QString &emoji)
    {
        for (QToolButton *cell : sheet->emojiCells()) {
            if (cell->text() == emoji) {
                QTest::mouseClick(cell, Qt::LeftButton);
                return;
            }
        }
        // Reports a missing emoji without stopping the test.
        ADD_FAILURE() << "no cell " << emoji.toStdString();
    }
    QString preview() const { return sheet->preview()->text(); }
    // The result of saving now, or none when nothing is emitted.
    std::optional<CategoryEditorResult> saveNow()
    {
        // The spy exists before Return is pressed, so an emission during keyClick is caught;
        // Return in the name field is the save path here.
        QSignalSpy saved(sheet, &CategoryEditorSheet::saved);
        QTest::keyClick(sheet->nameField(), Qt::Key_Return);
        if (saved.isEmpty())
            return std::nullopt;
        // Takes the first argument of the first emission only.
        return saved.takeFirst().at(0).value<CategoryEditorResult>();
    }

    QWidget window;
    CategoryEditorSheet *sheet = nullptr;
};

TEST_F(CategoryEditorSheetTest, OffersTheTwelveSuggestionsAndTheGridOfSeventyFiveEmojis)
{
    open();
    ASSERT_EQ(sheet->suggestionChips().size(), 12);
    EXPECT_EQ(sheet->suggestionChips().first()->text(), u"🧰 Quincaillerie"_s);
    EXPECT_EQ(sheet->suggestionChips().at(9)->text(), u"🍽\uFE0F Menu restaurant"_s);
    EXPECT_EQ(sheet->suggestionChips().last()->text(), u"📦 Divers"_s);
    ASSERT_EQ(sheet->emojiCells().size(), 75);
    EXPECT_EQ(sheet->emojiCells().first()->text(), u"🥤"_s);
    EXPECT_EQ(sheet->emojiCells().at(34)->text(), u"🕶\uFE0F"_s);
    EXPECT_EQ(sheet->emojiCells().last()->text(), u"🧲"_s);
    EXPECT_EQ(sheet->findChild<QLabel *>(u"category-editor-title"_s)->text(), u"Nouvelle catégorie"_s);
    EXPECT_NE(sheet->findChild<QLabel *>(u"category-editor-tip"_s), nullptr);
    // With nothing typed and no icon, the preview shows 🏷️.
    EXPECT_EQ(preview(), u"🏷\uFE0F"_s);
    EXPECT_TRUE(waitUntil([this] { return sheet->nameField()->hasFocus(); })) << "a new category is typed at once";
}

TEST_F(CategoryEditorSheetTest, TheEmojiFollowsTheTypedNameUntilOneIsPickedByHand)
{
    open();
    type(u"Riz"_s);
    EXPECT_EQ(preview(), kRice);
    type(u" café"_s);
    EXPECT_EQ(preview(), kCoffee) << "café comes before riz among the keywords";
    type(u"x"_s);
    sheet->nameField()->clear();
    // After clearing, the guess runs again on the new text; "Quincaille" matches no keyword.
    type(u"Quincaille"_s);
    EXPECT_EQ(preview(), u"🏷\uFE0F"_s) << "nothing recognised, no emoji";

    tapEmoji(u"🔑"_s);
    EXPECT_TRUE(sheet->isPickedByHand());
    type(u"rie"_s);
    EXPECT_EQ(preview(), u"🔑"_s) << "typing no longer changes a picked emoji";
    // Cell 63 is the 🔑 cell, which stays checked after the hand pick.
    EXPECT_TRUE(sheet->emojiCells().at(63)->isChecked());
    // The saved name is the full typed text, "Quincaille" followed by "rie".
    EXPECT_EQ(saveNow(), (CategoryEditorResult{u"🔑"_s, u"Quincaillerie"_s}));
}

TEST_F(CategoryEditorSheetTest, TappingTheChosenEmojiAgainClearsIt)
{
    open();
    type(u"Boissons"_s);
    // 🥤 was guessed from "Boissons"; tapping that cell unchecks it and leaves no icon.
    tapEmoji(u"🥤"_s);
    EXPECT_EQ(preview(), u"🏷\uFE0F"_s);
    EXPECT_FALSE(sheet->emojiCells().first()->isChecked());
    type(u" fraîches"_s);
    EXPECT_EQ(preview(), u"🏷\uFE0F"_s) << "clearing counts as picked by hand";
    // No icon is saved as nullopt.
    EXPECT_EQ(saveNow(), (CategoryEditorResult{std::nullopt, u"Boissons fraîches"_s}));
}

TEST_F(CategoryEditorSheetTest, ASuggestionReplacesTheTypedNameAndEmoji)
{
    open();
    type(u"Riz"_s);
    // Chip 2 is "Électricité"; choosing it replaces both the name and the emoji, and later typing
    // keeps the emoji.
    QTest::mouseClick(sheet->suggestionChips().at(2), Qt::LeftButton);
    EXPECT_EQ(sheet->nameField()->text(), u"Électricité"_s);
    EXPECT_EQ(preview(), u"💡"_s);
    type(u" et riz"_s);
    EXPECT_EQ(preview(), u"💡"_s);
    ui::test::grabForLooking(sheet, u"category-editor"_s);
}

TEST_F(CategoryEditorSheetTest, ABlankNameCannotBeSavedAndANameIsReturnedTrimmed)
{
    open();
    type(u"   "_s);
    EXPECT_FALSE(sheet->saveButton()->isEnabled());
    // Return on a blank name emits nothing, matching the disabled button.
    EXPECT_EQ(saveNow(), std::nullopt);
    sheet->nameField()->clear();
    type(u"  Boissons  "_s);
    EXPECT_TRUE(sheet->saveButton()->isEnabled());
    QSignalSpy saved(sheet, &CategoryEditorSheet::saved);
    QTest::mouseClick(sheet->saveButton(), Qt::LeftButton);
    ASSERT_EQ(saved.size(), 1);
    // The emoji was guessed from the untrimmed name, and the name comes back trimmed.
    EXPECT_EQ(saved.at(0).at(0).value<CategoryEditorResult>(), (CategoryEditorResult{u"🥤"_s, u"Boissons"_s}));
}

TEST_F(CategoryEditorSheetTest, EditingKeepsAnIconButGuessesOneForACategoryWithout)
{
    // Editing opens on the given icon, with another title and no tip.
    open(u"Boissons"_s, u"🧃"_s, true);
    EXPECT_EQ(sheet->findChild<QLabel *>(u"category-editor-title"_s)->text(), u"Modifier la catégorie"_s);
    EXPECT_EQ(sheet->findChild<QLabel *>(u"category-editor-tip"_s), nullptr);
    EXPECT_EQ(sheet->nameField()->text(), u"Boissons"_s);
    EXPECT_EQ(preview(), u"🧃"_s);
    sheet->nameField()->clear();
    type(u"Riz"_s);
    EXPECT_EQ(preview(), u"🧃"_s);
    // The first sheet is deleted before another opens; sheet then points to the new one.
    delete sheet;

    open(u"Stock"_s, std::nullopt, true);
    // Unlike a new category, an edited one does not focus the name field.
    EXPECT_FALSE(sheet->nameField()->hasFocus());
    type(u" riz"_s);
    // With no stored icon the guess runs on the edited name: "Stock riz" gives rice.
    EXPECT_EQ(preview(), kRice);
}

TEST_F(CategoryEditorSheetTest, TheSheetGivesTheResultOrNothingWhenClosedOtherwise)
{
    QFuture<std::optional<CategoryEditorResult>> result = showCategoryEditor(&window);
    auto *shown = ui::test::shownChild<CategoryEditorSheet>(&window);
    ASSERT_NE(shown, nullptr);
    ui::test::grabForLooking(&window, u"category-editor-sheet"_s);
    ui::test::typeText(shown->nameField(), u"Vary"_s);
    QTest::keyClick(shown->nameField(), Qt::Key_Return);
    // The future finishes after Return; "Vary" matches no keyword, so the icon is none.
    ASSERT_TRUE(waitUntil([&] { return result.isFinished(); }));
    EXPECT_EQ(result.result(), (CategoryEditorResult{std::nullopt, u"Vary"_s}));

    result = showCategoryEditor(&window, u"Divers"_s, u"📦"_s, true);
    // Found as the base BottomSheet; rejecting it ends the future with nullopt.
    auto *again = ui::test::shownChild<ui::BottomSheet>(&window);
    ASSERT_NE(again, nullptr);
    again->reject();
    ASSERT_TRUE(waitUntil([&] { return result.isFinished(); }));
    EXPECT_EQ(result.result(), std::nullopt);
}

} // namespace
} // namespace korvi::products
