/*
 * Exercises the loyalty settings screen through the router with a real settings repository,
 * checking both what it shows and the JSON it stores in the settings row's loyalty_tiers column.
 * Each test stores a starting value with storeTiers, then opens the screen from /settings so the
 * back actions have a page to return to. It acts through buttons found by object name and through
 * the tier dialog. Then it waits until the stored column and the drawn rows match what is
 * expected. A cashier variant builds the screen directly, and a parameterised suite types many
 * threshold texts into the dialog.
 */
#include "features/loyalty/loyalty_settings_screen.h"
#include "features/loyalty/loyalty_settings_view.h"
#include "features/loyalty/tier_dialog.h"

#include "core/format/ariary.h"
#include "data/repositories/settings/settings_repository.h"
#include "support/stock_screen_fixture.h"
#include "support/typed_numbers.h"
#include "ui/app_top_bar.h"
#include "ui/elided_label.h"

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

#include <gtest/gtest.h>

namespace korvi::loyalty {
namespace {

using korvi::test::await;
using korvi::test::waitUntil;

// Rates are in basis points: 200 is 2 %, shown as "−2 %". This is the exact text the
// suggested-tiers button must store.
const QString suggestedJson = QStringLiteral(R"([{"name":"Bronze","threshold":100000,"percentBp":200},)"
                                             R"({"name":"Argent","threshold":300000,"percentBp":500},)"
                                             R"({"name":"Or","threshold":1000000,"percentBp":800}])");

class LoyaltySettingsTest : public korvi::test::StockScreenFixture
{
protected:
    void SetUp() override
    {
        StockScreenFixture::SetUp();
        // The shop row is created before updateSettings writes it; tiers then start as NULL, with
        // loyalty off.
        await(container().settingsRepositoryProvider()->initShop(QStringLiteral("Épicerie Soa")));
        storeTiers(std::nullopt);
    }

    // The shop's settings, with `tiers` as the stored column.
    void storeTiers(const std::optional<QString> &tiers)
    {
        // Writes every setting, not only the tiers, with fixed values the first test reads back to
        // show that a tier save leaves them alone.
        await(container().settingsRepositoryProvider()->updateSettings(
            {.shopName = QStringLiteral("Épicerie Soa"),
             .shopPhone = QStringLiteral("034 11 222 33"),
             .mmMvola = QStringLiteral("034 00 000 01"),
             .receiptFooter = QStringLiteral("Misaotra!"),
             .defaultLowStockThreshold = 7,
             .taxRateBp = 2000,
             .loyaltyTiers = tiers,
             .shopNif = QStringLiteral("NIF-1")}));
    }

    LoyaltySettingsScreen *openScreen()
    {
        router().view()->resize(1280, 720);
        // Going to /settings first puts it behind the loyalty page, which Escape and Alt+Left must
        // return to.
        router().go(QStringLiteral("/settings"));
        auto *screen = open<LoyaltySettingsScreen>(QStringLiteral("/settings/loyalty"));
        // Waits for the view to be built; the result is null when the route did not open the
        // screen.
        if (screen)
            waitUntil([screen] { return screen->view() != nullptr; });
        return screen;
    }

    // The column as stored, NULL as no value.
    std::optional<QString> storedTiers()
    {
        // Reads the column directly rather than through the repository.
        return await(container().appDatabaseProvider()->run([](data::SqlConnection &c) -> std::optional<QString> {
            const QVariant value = c.selectValue(QStringLiteral("SELECT loyalty_tiers FROM settings"));
            return value.isNull() ? std::nullopt : std::optional(value.toString());
        }));
    }

    void waitForStored(const std::optional<QString> &wanted)
    {
        // On failure, prints the stored value, or NULL.
        EXPECT_TRUE(waitUntil([&] { return storedTiers() == wanted; })) << storedTiers().value_or("NULL").toStdString();
    }

    bool waitIdle(LoyaltySettingsScreen *screen)
    {
        // True once no save is in flight, false if the wait runs out.
        return waitUntil([screen] { return !screen->isSaving(); });
    }

    // The text of the row of `index` ("name · −rate %" and "À partir de …").
    QStringList rowText(LoyaltySettingsScreen *screen, int index)
    {
        // Each tier row is a button named loyalty-edit-<index>. An empty list means the row is not
        // drawn yet; the tests wait for its two labels.
        auto *row = screen->findChild<QPushButton *>(QStringLiteral("loyalty-edit-") + QString::number(index));
        if (!row)
            return {};
        QStringList lines;
        for (QLabel *label : row->findChildren<QLabel *>())
            lines << label->text();
        return lines;
    }

    TierDialog *fillDialog(const QString &name, const QString &threshold, const QString &percent)
    {
        // Null when no dialog is open.
        auto *dialog = surface<TierDialog>();
        if (!dialog)
            return nullptr;
        // Each field is emptied by selecting all and pressing Backspace before typing, so a value
        // already filled in by editing does not mix with the new text.
        for (auto [field, text] : {std::pair{dialog->nameField(), name}, std::pair{dialog->thresholdField(), threshold},
                                   std::pair{dialog->percentField(), percent}}) {
            field->selectAll();
            QTest::keyClick(field, Qt::Key_Backspace);
            QTest::keyClicks(field, text);
        }
        return dialog;
    }

    void look(const QString &name)
    {
        router().view()->resize(1280, 720);
        // Lets pending layout and paint events run before the screenshot is taken.
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
        grab(name);
    }
};

TEST_F(LoyaltySettingsTest, WithoutTiersTheSuggestedOnesSwitchLoyaltyOnAndTheOtherSettingsStay)
{
    LoyaltySettingsScreen *screen = openScreen();
    ASSERT_NE(screen, nullptr);
    ASSERT_NE(screen->view(), nullptr);
    EXPECT_EQ(screen->view()->topBar()->titleLabel()->text(), QStringLiteral("Fidélité"));
    // The off notice shows while no tier is stored.
    auto *off = screen->findChild<QLabel *>(QStringLiteral("loyalty-off"));
    ASSERT_NE(off, nullptr);
    EXPECT_TRUE(off->isVisible());
    EXPECT_EQ(off->text(), QStringLiteral("Éteinte — aucun palier réglé"));
    look(QStringLiteral("loyalty_settings_off"));

    click(screen->findChild<QPushButton *>(QStringLiteral("loyalty-defaults")));
    // The suggested button alone writes the three suggested tiers.
    waitForStored(suggestedJson);
    // Row 2 having both labels means all three rows are drawn.
    ASSERT_TRUE(waitUntil([&] { return rowText(screen, 2).size() == 2; }));
    EXPECT_FALSE(off->isVisible());
    // The rate uses U+2212 for the minus and a space before %; the threshold uses the app's Ariary
    // format.
    EXPECT_EQ(rowText(screen, 0), (QStringList{QStringLiteral("Bronze · \u22122 %"),
                                               QStringLiteral("À partir de ") + core::Ariary::format(100000)}));
    EXPECT_EQ(rowText(screen, 2).first(), QStringLiteral("Or · \u22128 %"));
    look(QStringLiteral("loyalty_settings_tiers"));

    // Every value written by storeTiers is still there after the tier save, and the row is marked
    // as not synced.
    const data::Setting row = *await(container().settingsRepositoryProvider()->get());
    EXPECT_EQ(row.shopName, QStringLiteral("Épicerie Soa"));
    EXPECT_EQ(row.shopPhone, QStringLiteral("034 11 222 33"));
    EXPECT_EQ(row.mmMvola, QStringLiteral("034 00 000 01"));
    EXPECT_EQ(row.receiptFooter, QStringLiteral("Misaotra!"));
    EXPECT_EQ(row.defaultLowStockThreshold, 7);
    EXPECT_EQ(row.taxRateBp, 2000);
    EXPECT_EQ(row.shopNif, QStringLiteral("NIF-1"));
    EXPECT_FALSE(row.isSynced);
}

// A rate typed with a comma or with a point and a sign is the same 2,5 %.
// The page's ways back are the kit's: Escape and Alt+Left each lead back to the settings.
TEST_F(LoyaltySettingsTest, EscapeAndAltLeftLeadBackToTheSettings)
{
    // A fresh screen is opened for each key, since the first key leaves the page.
    for (const QKeyCombination keys : {QKeyCombination(Qt::Key_Escape), QKeyCombination(Qt::AltModifier, Qt::Key_Left)}) {
        ASSERT_NE(openScreen(), nullptr);
        // The key goes to the router's view, not to a particular widget.
        QTest::keyClick(router().view(), keys.key(), keys.keyboardModifiers());
        EXPECT_TRUE(waitUntil([&] { return router().path() == QStringLiteral("/settings"); }))
            << router().location().toStdString();
    }
}

TEST_F(LoyaltySettingsTest, ARateTypedEitherWayIsStoredInBasisPoints)
{
    // Both texts must be read as 2.5 % and stored as 250 basis points.
    for (const QString &typed : {QStringLiteral("2,5"), QStringLiteral("2.5 %")}) {
        // Reset to no tiers each round so the new tier is the only one stored.
        storeTiers(std::nullopt);
        LoyaltySettingsScreen *screen = openScreen();
        ASSERT_NE(screen, nullptr);
        ASSERT_TRUE(waitUntil([&] { return screen->view()->tiers().isEmpty(); }));
        click(screen->findChild<QPushButton *>(QStringLiteral("loyalty-add")));
        TierDialog *dialog = fillDialog(QStringLiteral("Argent"), QStringLiteral("300000"), typed);
        ASSERT_NE(dialog, nullptr);
        // Waits for the typed name to land before saving.
        EXPECT_TRUE(waitUntil([&] { return !dialog->nameField()->text().isEmpty(); }));
        if (typed.contains(u','))
            look(QStringLiteral("loyalty_tier_dialog"));
        click(dialog->saveButton());
        waitForStored(QStringLiteral(R"([{"name":"Argent","threshold":300000,"percentBp":250}])"));
        ASSERT_TRUE(waitUntil([&] { return rowText(screen, 0).size() == 2; })) << typed.toStdString();
        // The rate is shown back with a comma whichever way it was typed.
        EXPECT_EQ(rowText(screen, 0).first(), QStringLiteral("Argent · \u22122,5 %"));
    }
}

// A refused tier keeps the dialog open and says which field is wrong; nothing is written.
TEST_F(LoyaltySettingsTest, ARefusedTierSaysWhyAndSavesNothing)
{
    storeTiers(suggestedJson);
    LoyaltySettingsScreen *screen = openScreen();
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(waitUntil([&] { return rowText(screen, 2).size() == 2; }));
    click(screen->findChild<QPushButton *>(QStringLiteral("loyalty-add")));
    // Each case gives the three field texts, the expected message, and the dialog getter for the
    // label that should show it.
    struct Refused
    {
        QString name, threshold, percent, why;
        QLabel *(TierDialog::*under)() const;
    };
    const QString badRate = QStringLiteral("La remise doit être comprise entre 0,01 et 100 %.");
    // Zero and 150 fall outside the rate range; a blank name fails the name check. The dialog
    // stays open between cases, so fillDialog refills the same one.
    for (const Refused &r : {Refused{"Platine", "2000000", "0", badRate, &TierDialog::percentError},
                             Refused{"Platine", "2000000", "150", badRate, &TierDialog::percentError},
                             Refused{"  ", "2000000", "10", QStringLiteral("Donnez un nom au niveau."),
                                     &TierDialog::nameError}}) {
        TierDialog *dialog = fillDialog(r.name, r.threshold, r.percent);
        ASSERT_NE(dialog, nullptr);
        click(dialog->saveButton());
        EXPECT_TRUE(dialog->isVisible()) << r.percent.toStdString();
        // Calls the getter through the member pointer to reach the matching error label.
        EXPECT_TRUE((dialog->*r.under)()->isVisible());
        EXPECT_EQ((dialog->*r.under)()->text(), r.why);
        if (r.percent == QStringLiteral("150"))
            look(QStringLiteral("loyalty_tier_refused"));
    }
    TierDialog *dialog = surface<TierDialog>();
    ASSERT_NE(dialog, nullptr);
    // Once the name reads, its reason goes.
    QTest::keyClicks(dialog->nameField(), QStringLiteral("P"));
    EXPECT_FALSE(dialog->nameError()->isVisible());
    click(dialog->cancelButton());
    EXPECT_TRUE(waitUntil([&] { return surface<TierDialog>() == nullptr; }));
    // Cancel leaves the stored tiers exactly as they were.
    EXPECT_EQ(storedTiers(), suggestedJson);
}

TEST_F(LoyaltySettingsTest, EditingReplacesTheTierAndALowerThresholdComesFirst)
{
    storeTiers(suggestedJson);
    LoyaltySettingsScreen *screen = openScreen();
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(waitUntil([&] { return rowText(screen, 2).size() == 2; }));

    // Row 1 is Argent, the middle of the three tiers ordered by threshold.
    click(screen->findChild<QPushButton *>(QStringLiteral("loyalty-edit-1")));
    auto *dialog = surface<TierDialog>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->nameField()->text(), QStringLiteral("Argent"));
    EXPECT_EQ(dialog->thresholdField()->text(), QStringLiteral("300000"));
    // 500 basis points show in the field as 5.
    EXPECT_EQ(dialog->percentField()->text(), QStringLiteral("5"));
    EXPECT_TRUE(waitUntil([&] { return dialog->nameField()->hasFocus(); }));
    dialog->percentField()->setText(QStringLiteral("6"));
    // Return in the rate field saves as the Save button does.
    QTest::keyClick(dialog->percentField(), Qt::Key_Return);
    // value(0) gives an empty string until the row exists, so the wait never indexes an empty
    // list.
    ASSERT_TRUE(waitUntil([&] { return rowText(screen, 1).value(0) == QStringLiteral("Argent · \u22126 %"); }));

    click(screen->findChild<QPushButton *>(QStringLiteral("loyalty-add")));
    // Fer's 20000 is below every other threshold.
    dialog = fillDialog(QStringLiteral("Fer"), QStringLiteral("20000"), QStringLiteral("1"));
    ASSERT_NE(dialog, nullptr);
    click(dialog->saveButton());
    ASSERT_TRUE(waitUntil([&] { return rowText(screen, 3).size() == 2; }));
    // The new tier comes first and Or moves to row 3: rows follow the threshold, not the order of
    // entry.
    EXPECT_EQ(rowText(screen, 0).first(), QStringLiteral("Fer · \u22121 %"));
    EXPECT_EQ(rowText(screen, 3).first(), QStringLiteral("Or · \u22128 %"));
}

TEST_F(LoyaltySettingsTest, DeletingTheLastTierStoresNullAndOffersTheSuggestedTiersAgain)
{
    // A single tier, so deleting it empties the list.
    storeTiers(QStringLiteral(R"([{"name":"Or","threshold":1000000,"percentBp":800}])"));
    LoyaltySettingsScreen *screen = openScreen();
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(waitUntil([&] { return rowText(screen, 0).size() == 2; }));
    click(screen->findChild<QAbstractButton *>(QStringLiteral("loyalty-delete-0")));
    // An empty list is stored as NULL, not as [].
    waitForStored(std::nullopt);
    auto *off = screen->findChild<QLabel *>(QStringLiteral("loyalty-off"));
    ASSERT_NE(off, nullptr);
    EXPECT_TRUE(waitUntil([&] { return off->isVisible(); }));
    EXPECT_TRUE(screen->findChild<QPushButton *>(QStringLiteral("loyalty-defaults"))->isVisible());
    // No row buttons remain.
    EXPECT_EQ(screen->findChild<QPushButton *>(QStringLiteral("loyalty-edit-0")), nullptr);
}

// A stored value that cannot be read shows no tier, and the next save replaces it.
TEST_F(LoyaltySettingsTest, AnUnreadableStoredValueIsOverwrittenByTheNextSave)
{
    // Broken JSON with a decimal threshold in the column.
    storeTiers(QStringLiteral(R"([{"name":"Demi","threshold":1000.5,"percentBp":200}, pas du json)"));
    LoyaltySettingsScreen *screen = openScreen();
    ASSERT_NE(screen, nullptr);
    // It reads as no tier at all, so the off notice shows.
    EXPECT_TRUE(screen->findChild<QLabel *>(QStringLiteral("loyalty-off"))->isVisible());
    click(screen->findChild<QPushButton *>(QStringLiteral("loyalty-defaults")));
    // The save writes the whole new list over the unreadable text.
    waitForStored(suggestedJson);
}

TEST_F(LoyaltySettingsTest, AFailedWriteSaysSoAndKeepsTheStoredTiers)
{
    storeTiers(suggestedJson);
    LoyaltySettingsScreen *screen = openScreen();
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(waitUntil([&] { return rowText(screen, 2).size() == 2; }));
    // The trigger makes any update of the settings row fail, so the delete's write is refused.
    await(container().appDatabaseProvider()->run([](data::SqlConnection &c) {
        c.execute(QStringLiteral("CREATE TRIGGER refuse_settings BEFORE UPDATE ON settings "
                                 "BEGIN SELECT RAISE(ABORT, 'disk full'); END"));
    }));
    click(screen->findChild<QAbstractButton *>(QStringLiteral("loyalty-delete-0")));
    // Only the start of the snack message is fixed.
    EXPECT_TRUE(snack().startsWith(QStringLiteral("Paliers non enregistrés. ")));
    EXPECT_TRUE(waitIdle(screen));
    // Once idle, the add button can be used again.
    EXPECT_TRUE(screen->findChild<QPushButton *>(QStringLiteral("loyalty-add"))->isEnabled());
    EXPECT_EQ(storedTiers(), suggestedJson);
    // The screen shows the stored list again, with Bronze still first, rather than the list
    // without the deleted tier.
    EXPECT_EQ(rowText(screen, 0).first(), QStringLiteral("Bronze · \u22122 %"));
    look(QStringLiteral("loyalty_settings_write_failed"));
}

class CashierLoyaltySettingsTest : public LoyaltySettingsTest
{
protected:
    // The role is set in the constructor, before SetUp runs.
    CashierLoyaltySettingsTest() { role = QStringLiteral("cashier"); }
};

// Whatever the router does, the page itself shows a cashier nothing but the refusal.
TEST_F(CashierLoyaltySettingsTest, TheScreenRefusesACashierItself)
{
    // No route is involved: the screen has no parent, is shown on its own and is deleted at the
    // end.
    auto *screen = new LoyaltySettingsScreen(container(), router());
    const QPointer<LoyaltySettingsScreen> guard(screen);
    screen->resize(1280, 720);
    screen->show();
    // No settings view is built for a cashier, and no suggested button exists.
    EXPECT_EQ(screen->view(), nullptr);
    auto *text = screen->findChild<QLabel *>(QStringLiteral("admin-only-text"));
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text(), QStringLiteral("Réservé à l'administrateur"));
    EXPECT_EQ(screen->findChild<QPushButton *>(QStringLiteral("loyalty-defaults")), nullptr);
    ui::test::grabForLooking(screen, QStringLiteral("loyalty_settings_cashier"));
    delete screen;
}

class TierThresholdEntryTest
    : public LoyaltySettingsTest
    , public korvi::test::TypedNumberParams
{
};

// The threshold once dropped all but digits, so "1e30" made a tier from 130 Ar.
TEST_P(TierThresholdEntryTest, ATextThatIsNoWholeAmountIsRefusedWithItsMessageAndNoTierIsStored)
{
    // Each parameter is a number text and the way it is entered.
    const auto &[number, entry] = GetParam();
    storeTiers(suggestedJson);
    LoyaltySettingsScreen *screen = openScreen();
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(waitUntil([&] { return rowText(screen, 2).size() == 2; }));
    click(screen->findChild<QPushButton *>(QStringLiteral("loyalty-add")));
    // The threshold is left empty here so enterText can type it by the chosen entry.
    TierDialog *dialog = fillDialog(QStringLiteral("Platine"), QString(), QStringLiteral("10"));
    ASSERT_NE(dialog, nullptr);
    korvi::test::enterText(dialog->thresholdField(), number.typed(), entry);
    // The field keeps every character typed; the text is read only at save.
    EXPECT_EQ(dialog->thresholdField()->text(), number.typed()) << "nothing typed is dropped";
    click(dialog->saveButton());
    // A refused text keeps the dialog open with that number's own message under the threshold, and
    // cancelling leaves the stored tiers unchanged.
    if (const std::optional<QString> refusal = number.amountRefusal()) {
        EXPECT_TRUE(dialog->isVisible());
        EXPECT_EQ(dialog->thresholdError()->text(), *refusal);
        click(dialog->cancelButton());
        EXPECT_TRUE(waitUntil([&] { return surface<TierDialog>() == nullptr; }));
        EXPECT_EQ(storedTiers(), suggestedJson);
    } else {
        EXPECT_TRUE(waitUntil([&] {
            // An accepted text must be stored as the number's value, followed by a comma in the
            // JSON.
            return storedTiers().value_or(QString()).contains(QStringLiteral(R"("threshold":%1,)").arg(number.value));
        })) << storedTiers().value_or(QString()).toStdString();
    }
}

// Two suites run the same test, one over typed number texts and one over written amounts.
INSTANTIATE_TEST_SUITE_P(Texts, TierThresholdEntryTest, korvi::test::typedNumberCases(), korvi::test::typedNumberName);
INSTANTIATE_TEST_SUITE_P(WrittenAmountsTest, TierThresholdEntryTest, korvi::test::writtenAmountCases(),
                         korvi::test::typedNumberName);

} // namespace
} // namespace korvi::loyalty
