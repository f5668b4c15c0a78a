/*
 * Drives the desktop settings page through the shared settings fixture: it opens the page through
 * the router, taps rows, answers their text dialogs, and checks both what the rows show and what
 * lands in the settings row, the daily-goal store or the key-sound store. Saves finish
 * asynchronously, so most checks poll through subtitleBecomes, valueBecomes or settingBecomes
 * instead of reading once. A parameterised suite types number cases into the threshold and
 * daily-goal dialogs and expects either the case's refusal message or its stored value. The env
 * member gives each test its own application folder for values kept outside the shop file.
 */
#include "core/appinfo/app_version.h"
#include "data/local/prefs/daily_goal_store.h"
#include "data/local/prefs/key_sound_store.h"
#include "settings_screen_fixture.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>

#include "support/photo_test_images.h"
#include "support/temp_env.h"
#include "support/typed_numbers.h"

#include <gtest/gtest.h>

namespace korvi::settings {
namespace {

using namespace Qt::StringLiterals;
using korvi::test::await;
using korvi::test::waitUntil;

class DesktopSettingsScreenTest : public korvi::test::SettingsScreenFixture
{
protected:
    // Polls until the row exists on the current screen and shows the text, and returns waitUntil's
    // result. The null check runs on every poll because the current screen may not be the settings
    // page yet.
    bool subtitleBecomes(const QString &key, const QString &text)
    {
        return waitUntil([&] { return rowOf(key) && rowOf(key)->subtitle() == text; });
    }
    // Same polling as subtitleBecomes, but on the row's right-hand value, which the tax and
    // loyalty rows use instead of a subtitle.
    bool valueBecomes(const QString &key, const QString &text)
    {
        return waitUntil([&] { return rowOf(key) && rowOf(key)->value() == text; });
    }

    // Marks the settings row as sent, so that a test sees an edit mark it again.
    void markSynced()
    {
        // The row is stamped synced with an earlier time, so a later edit can be seen to clear
        // isSynced and take the fixture's clock.
        data::SettingsCompanion sent;
        sent.isSynced = true;
        sent.updatedAt = QDateTime(QDate(2024, 1, 1), QTime(8, 0));
        // The "1 = 1" condition matches every settings row, so the stamp lands whatever the row's
        // key is.
        await(container().appDatabaseProvider()->run(
            [sent](data::SqlConnection &c) { data::SettingsTable::update(c, sent, u"1 = 1"_s); }));
    }

    // The daily goal lives in the application folder, outside the shop file: each test
    // has a folder of its own, since the test programs run side by side.
    korvi::test::TempEnv env;
};

TEST_F(DesktopSettingsScreenTest, ShowsTheShopsValuesInFiveGroups)
{
    // The version is loaded before the page opens, because the about row's subtitle is read from
    // it.
    core::AppVersion::load();
    DesktopSettingsScreen *screen = openSettings();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(rowOf(u"settings-shop-name"_s)->subtitle(), u"Boutique A"_s);
    EXPECT_EQ(rowOf(u"settings-phone"_s)->subtitle(), u"Non renseigné"_s);
    EXPECT_EQ(rowOf(u"settings-invoice-header"_s)->subtitle(), u"Non configuré"_s);
    EXPECT_EQ(rowOf(u"settings-invoice-logo"_s)->subtitle(), u"Ajouter un logo"_s);
    EXPECT_EQ(rowOf(u"settings-daily-goal"_s)->subtitle(), u"Calculé automatiquement (moyenne des 7 derniers jours)"_s);
    // The users row is filled by a query that finishes later, so it is polled; the other rows
    // already hold their text once openSettings returns.
    EXPECT_TRUE(subtitleBecomes(u"settings-users"_s, u"1 utilisateur · Patron (admin)"_s));
    EXPECT_EQ(rowOf(u"settings-cloud-sync"_s)->subtitle(), u"Activer la synchronisation"_s);
    EXPECT_EQ(rowOf(u"settings-cloud-account"_s)->title(), u"Activer la synchronisation"_s);
    EXPECT_EQ(rowOf(u"settings-tax"_s)->value(), u"Non configuré"_s);
    EXPECT_EQ(rowOf(u"settings-loyalty"_s)->value(), u"Éteinte — aucun palier réglé"_s);
    EXPECT_EQ(rowOf(u"settings-threshold"_s)->subtitle(), u"Alerte quand il reste 5 unités ou moins"_s);
    EXPECT_EQ(rowOf(u"settings-about"_s)->subtitle(), u"Version PC 1.80.5+127"_s);
    // The about row only shows the version, so tapping it must do nothing.
    EXPECT_FALSE(rowOf(u"settings-about"_s)->isTappable());
    QStringList groups;
    // Group titles come back in child order, which is the order the page builds them, so the list
    // also checks their order.
    for (QLabel *title : screen->findChildren<QLabel *>(u"settings-group-title"_s))
        groups.append(title->text());
    EXPECT_EQ(groups,
              (QStringList{u"BOUTIQUE"_s, u"COMPTE ET SYNCHRONISATION"_s, u"CAISSE ET REÇUS"_s, u"SAUVEGARDE"_s,
                           u"APPLICATION"_s}));
    look(u"settings_page"_s);
    auto *scroll = screen->findChild<QScrollArea *>(u"settings-scroll"_s);
    ASSERT_NE(scroll, nullptr);
    // Scrolling to half and then to the end puts the lower groups in view for the middle and end
    // snapshots.
    scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum() / 2);
    look(u"settings_page_middle"_s);
    scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum());
    look(u"settings_page_end"_s);
}

TEST_F(DesktopSettingsScreenTest, ACashierSeesOnlyTheNotice)
{
    // A cashier account is created and signed in before the screen is built, so the screen sees a
    // non-admin user from the start.
    const data::User cashier
        = await(container().usersRepositoryProvider()->createUser(u"Hery"_s, u"5678"_s, u"cashier"_s));
    container().authControllerProvider().setUser(cashier);
    // The screen is built directly instead of through the router, and it is shown so that
    // isVisible reflects the real state of its children.
    DesktopSettingsScreen screen(container(), router());
    screen.resize(900, 600);
    screen.show();
    auto *notice = screen.findChild<QLabel *>(u"admin-only-text"_s);
    ASSERT_NE(notice, nullptr);
    EXPECT_TRUE(notice->isVisible());
    EXPECT_EQ(notice->text(), u"Réservé à l'administrateur"_s);
    // The rows still exist under the notice, but they stay hidden.
    EXPECT_FALSE(screen.row(u"settings-shop-name"_s)->isVisible());
}

TEST_F(DesktopSettingsScreenTest, TextRowsStoreTrimmedTextOrNoneAndCancelKeepsTheValue)
{
    ASSERT_NE(openSettings(), nullptr);
    // Without this mark the row starts unsynced, and the isSynced check after the edit would prove
    // nothing.
    markSynced();
    tap(u"settings-mvola"_s);
    // Spaces at both ends are typed on purpose: the stored value must be trimmed.
    answer(u" 034 11 222 33 "_s);
    ASSERT_TRUE(settingBecomes([](const data::Setting &s) { return s.mmMvola == u"034 11 222 33"_s; }));
    EXPECT_FALSE(setting().isSynced);
    // The edit stamps the fixture's clock time, not the earlier time written by markSynced.
    EXPECT_EQ(setting().updatedAt, QDateTime(QDate(2024, 6, 15), QTime(10, 30)));
    EXPECT_TRUE(subtitleBecomes(u"settings-mvola"_s, u"034 11 222 33"_s));

    tap(u"settings-mvola"_s);
    // Cancelling leaves the number; the empty save that follows is what removes it.
    answer(QString(), false);
    tap(u"settings-mvola"_s);
    look(u"settings_prompt"_s);
    // Saving an empty text stores no value at all, and the row then falls back to its placeholder.
    answer(QString());
    ASSERT_TRUE(settingBecomes([](const data::Setting &s) { return !s.mmMvola.has_value(); }));
    EXPECT_TRUE(subtitleBecomes(u"settings-mvola"_s, u"Non renseigné"_s));

    tap(u"settings-shop-name"_s);
    answer(u"   "_s);
    tap(u"settings-shop-name"_s);
    // Only this second answer's trimmed text is checked; the blank answer before it must not leave
    // its mark on the name.
    answer(u"  Épicerie Chez Soa  "_s);
    ASSERT_TRUE(settingBecomes([](const data::Setting &s) { return s.shopName == u"Épicerie Chez Soa"_s; }));

    tap(u"settings-invoice-header"_s);
    answer(u"  SARL Chez Soa — Antsirabe "_s);
    ASSERT_TRUE(
        settingBecomes([](const data::Setting &s) { return s.invoiceHeader == u"SARL Chez Soa — Antsirabe"_s; }));
}

TEST_F(DesktopSettingsScreenTest, TaxRateTypedAsPercentagesInFrench)
{
    ASSERT_NE(openSettings(), nullptr);
    // The steps run in order on the same row, so each step's expected value depends on the one
    // before it. "150" is above 100 % and writes nothing, so 2000 and "20 %" stay from the first
    // step. "0" and empty text both clear the rate. "2,5 %" stores 250, the percentage times 100.
    const struct
    {
        QString typed;
        std::optional<qint64> stored;
        QString shown;
    } steps[] = {
        {u"20"_s, 2000, u"20 %"_s},    {u"150"_s, 2000, u"20 %"_s},
        {u"2,5 %"_s, 250, u"2,5 %"_s}, {u"0"_s, std::nullopt, u"Non configuré"_s},
        {u"12"_s, 1200, u"12 %"_s},    {QString(), std::nullopt, u"Non configuré"_s},
    };
    for (const auto &step : steps) {
        tap(u"settings-tax"_s);
        answer(step.typed);
        ASSERT_TRUE(valueBecomes(u"settings-tax"_s, step.shown)) << step.typed.toStdString();
        EXPECT_EQ(setting().taxRateBp, step.stored) << step.typed.toStdString();
    }
}

TEST_F(DesktopSettingsScreenTest, ThresholdKeepsZeroAndTheDailyGoalGoesBackToAutomatic)
{
    ASSERT_NE(openSettings(), nullptr);
    tap(u"settings-threshold"_s);
    answer(u"0"_s);
    // A threshold of zero is a real value and is stored as 0, not cleared.
    ASSERT_TRUE(settingBecomes([](const data::Setting &s) { return s.defaultLowStockThreshold == 0; }));
    EXPECT_TRUE(subtitleBecomes(u"settings-threshold"_s, u"Alerte quand il reste 0 unités ou moins"_s));
    tap(u"settings-threshold"_s);
    // Cancelling the dialog must leave the stored 0 alone.
    answer(QString(), false);
    EXPECT_EQ(setting().defaultLowStockThreshold, 0);

    tap(u"settings-daily-goal"_s);
    answer(u"150000"_s);
    // 150000 is shown with a space grouping the thousands and the "Ar par jour" suffix.
    EXPECT_TRUE(subtitleBecomes(u"settings-daily-goal"_s, u"150 000 Ar par jour"_s));
    EXPECT_EQ(data::DailyGoalStore().read(), 150000);
    tap(u"settings-daily-goal"_s);
    // Unlike the threshold, a daily goal of 0 removes the stored goal and the row goes back to
    // automatic.
    answer(u"0"_s);
    EXPECT_TRUE(subtitleBecomes(u"settings-daily-goal"_s, u"Calculé automatiquement (moyenne des 7 derniers jours)"_s));
    EXPECT_EQ(data::DailyGoalStore().read(), std::nullopt);
}

TEST_F(DesktopSettingsScreenTest, AnEditWritesOnlyItsOwnValueAndKeepsAConcurrentChange)
{
    ASSERT_NE(openSettings(), nullptr);
    tap(u"settings-mvola"_s);
    // The dialog is confirmed open before the other writes happen, so those writes land while the
    // edit is pending.
    ASSERT_NE(surface<ui::TextInputDialog>(), nullptr);
    // Meanwhile another screen (or a pull from another till) changes other values.
    await(container().settingsRepositoryProvider()->updateText(data::SettingsField::receiptFooter, u"Merci !"_s));
    await(container().settingsRepositoryProvider()->updateNumber(data::SettingsField::taxRateBp, 500));
    // The save writes only the edited field. If it wrote back the whole row it had read before,
    // the footer and the tax rate set meanwhile would be lost.
    answer(u"034 00 000 01"_s);
    ASSERT_TRUE(settingBecomes([](const data::Setting &s) { return s.mmMvola == u"034 00 000 01"_s; }));
    EXPECT_EQ(setting().receiptFooter, u"Merci !"_s);
    EXPECT_EQ(setting().taxRateBp, 500);
}

TEST_F(DesktopSettingsScreenTest, AFailedWriteSaysSoAndKeepsTheValue)
{
    ASSERT_NE(openSettings(), nullptr);
    // The trigger aborts every UPDATE on the settings table, so the save fails inside the
    // database.
    await(container().appDatabaseProvider()->run([](data::SqlConnection &c) {
        c.execute(
            u"CREATE TRIGGER refuse_settings BEFORE UPDATE ON settings BEGIN SELECT RAISE(ABORT, 'disk full'); END"_s);
    }));
    tap(u"settings-receipt-footer"_s);
    answer(u"Misaotra !"_s);
    EXPECT_EQ(snack(), u"L'enregistrement a échoué. Réessayez."_s);
    // The footer stays empty, and the row keeps its placeholder instead of showing the unsaved
    // text.
    EXPECT_EQ(setting().receiptFooter, std::nullopt);
    EXPECT_EQ(rowOf(u"settings-receipt-footer"_s)->subtitle(), u"Non renseigné"_s);
}

TEST_F(DesktopSettingsScreenTest, TheUsersSummaryStopsAtThreeNames)
{
    ASSERT_NE(openSettings(), nullptr);
    // The three new users plus the signed-in administrator make four.
    for (const QString &name : {u"Hery"_s, u"Lova"_s, u"Tiana"_s})
        await(container().usersRepositoryProvider()->createUser(name, u"5678"_s, u"cashier"_s));
    ASSERT_TRUE(waitUntil([&] { return rowOf(u"settings-users"_s)->subtitle().startsWith(u"4 utilisateurs · "_s); }));
    // With four users only the first three are named, each with a role in brackets, and a trailing
    // "…" marks the rest.
    EXPECT_TRUE(rowOf(u"settings-users"_s)->subtitle().endsWith(u")…"_s));
    EXPECT_EQ(rowOf(u"settings-users"_s)->subtitle().count(u'('), 3);
}

TEST_F(DesktopSettingsScreenTest, TheKeySoundRowTurnsTheClickOffAndOn)
{
    ASSERT_NE(openSettings(), nullptr);
    // The key-sound row has no dialog: each tap flips the stored flag, and the subtitle follows
    // it.
    EXPECT_EQ(rowOf(u"settings-key-sound"_s)->subtitle(), u"Un bip confirme chaque article ajouté"_s);
    tap(u"settings-key-sound"_s);
    EXPECT_TRUE(subtitleBecomes(u"settings-key-sound"_s, u"Aucun son sur la caisse"_s));
    EXPECT_FALSE(data::KeySoundStore().read());
    tap(u"settings-key-sound"_s);
    EXPECT_TRUE(subtitleBecomes(u"settings-key-sound"_s, u"Un bip confirme chaque article ajouté"_s));
    EXPECT_TRUE(data::KeySoundStore().read());
}

TEST_F(DesktopSettingsScreenTest, RowsThatOpenOtherPages)
{
    // Each of these rows leaves the settings page, so the page is reopened before every tap.
    const struct
    {
        QString row;
        QString location;
    } rows[] = {
        {u"settings-import"_s, u"/products/import"_s}, {u"settings-users"_s, u"/settings/users"_s},
        {u"settings-shops"_s, u"/settings/shops"_s},   {u"settings-loyalty"_s, u"/settings/loyalty"_s},
        {u"settings-cloud-sync"_s, u"/sign-in"_s},     {u"settings-cloud-account"_s, u"/sign-in"_s},
    };
    for (const auto &r : rows) {
        ASSERT_NE(openSettings(), nullptr);
        tap(r.row);
        EXPECT_TRUE(waitUntil([&] { return router().location() == r.location; }))
            << r.row.toStdString() << " went to " << router().location().toStdString();
    }
    ASSERT_NE(openSettings(), nullptr);
    // Switching user signs out and goes to the login page.
    tap(u"settings-switch-user"_s);
    EXPECT_TRUE(waitUntil([&] { return router().location() == u"/login"_s; }));
    EXPECT_FALSE(container().authControllerProvider().state().isSignedIn());
}

TEST_F(DesktopSettingsScreenTest, TheInvoiceLogoIsShrunkOnAWorkerAndStored)
{
    ASSERT_NE(openSettings(), nullptr);
    const QString photo = files.filePath(u"logo.jpg"_s);
    {
        QFile file(photo);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // A 1200 × 800 photo comes back as 600 × 400: the long side is brought down to 600 and the
        // proportions are kept.
        file.write(korvi::test::pictureBytes(1200, 800, "jpeg"));
    }
    // The fixture's open chooser returns openPath, so setting it answers the file dialog.
    openPath = photo;
    tap(u"settings-invoice-logo"_s);
    ASSERT_TRUE(settingBecomes([](const data::Setting &s) { return s.invoiceLogoBase64.has_value(); }));
    const QString stored = *setting().invoiceLogoBase64;
    EXPECT_EQ(QImage::fromData(QByteArray::fromBase64(stored.toLatin1())).size(), QSize(600, 400));
    EXPECT_TRUE(subtitleBecomes(u"settings-invoice-logo"_s, u"Logo configuré"_s));
    // Once the shrink on the worker is over, the row must no longer show itself as busy.
    EXPECT_FALSE(rowOf(u"settings-invoice-logo"_s)->isBusy());

    // A file gone before it is read: the general message, and the logo stays.
    openPath = files.filePath(u"disparu.png"_s);
    tap(u"settings-invoice-logo"_s);
    EXPECT_EQ(snack(), u"Une erreur est survenue"_s);
    EXPECT_EQ(setting().invoiceLogoBase64, stored);

    // A cancelled choice does nothing.
    openPath.reset();
    // The earlier snack bar is deleted first, so an empty result below means no new message was
    // shown.
    delete ui::SnackBar::current(router().view());
    tap(u"settings-invoice-logo"_s);
    EXPECT_EQ(snack(300), QString());
    EXPECT_EQ(setting().invoiceLogoBase64, stored);
}

TEST_F(DesktopSettingsScreenTest, AnInvoiceLogoTooLargeOrCutShortIsRefusedWithItsReason)
{
    ASSERT_NE(openSettings(), nullptr);
    // Writes the bytes to a file, points the chooser at it, deletes any current snack bar so the
    // next message is this pick's own, and taps the logo row.
    const auto pick = [this](const QString &name, const QByteArray &bytes) {
        QFile file(files.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        file.close();
        openPath = file.fileName();
        if (auto *bar = ui::SnackBar::current(router().view()))
            delete bar;
        tap(u"settings-invoice-logo"_s);
    };
    // A valid logo is stored first, so every refused picture can be checked against it staying in
    // place.
    pick(u"logo.png"_s, korvi::test::pictureBytes(300, 200, "png"));
    ASSERT_TRUE(settingBecomes([](const data::Setting &s) { return s.invoiceLogoBase64.has_value(); }));
    const QString stored = *setting().invoiceLogoBase64;

    for (const auto &c : korvi::test::unusablePictures()) {
        pick(c.fileName, c.bytes);
        // The message depends on the case: one for a picture with too many pixels, another for
        // broken or incomplete bytes.
        EXPECT_EQ(snack(),
                  c.tooLarge ? u"Cette image a trop de pixels pour être ouverte. Choisissez une image plus petite."_s
                             : u"Cette image est abîmée ou incomplète. Choisissez une autre image."_s)
            << c.fileName.toStdString();
        // The check waits for the row to stop being busy, so the stored value is compared only
        // after the worker is done.
        EXPECT_TRUE(waitUntil([this] { return !rowOf(u"settings-invoice-logo"_s)->isBusy(); }));
        EXPECT_EQ(setting().invoiceLogoBase64, stored) << c.fileName.toStdString();
    }
    look(u"settings_logo_refused"_s);
}

// Each case pairs a typed number with a way of entering it, and both the threshold and daily-goal
// tests run for every pair.
class SettingsNumberEntryTest
    : public DesktopSettingsScreenTest
    , public ::testing::WithParamInterface<std::tuple<korvi::test::TypedNumber, korvi::test::Entry>>
{
protected:
    // Opens the row's dialog and enters the case's text; gives the dialog, still open.
    ui::TextInputDialog *enter(const QString &key)
    {
        // The dialog must have focus before any text is entered, because keystrokes go to the
        // focused widget. Without a dialog, or if focus never comes, the method returns nullptr,
        // which the tests assert against.
        const auto &[number, entry] = GetParam();
        tap(key);
        auto *dialog = surface<ui::TextInputDialog>();
        if (!dialog || !waitUntil([&] { return dialog->lineEdit()->hasFocus(); }))
            return nullptr;
        korvi::test::enterText(dialog->lineEdit(), number.typed(), entry);
        // This checks that the way of entering the text sends every character, so a refusal can
        // only come from the dialog's own check.
        EXPECT_EQ(dialog->lineEdit()->text(), number.typed()) << "nothing typed is dropped";
        return dialog;
    }

    // A refused text shows its message and leaves the dialog unsaved; "Annuler" closes it.
    void expectRefused(ui::TextInputDialog *dialog, const QString &refusal)
    {
        // Enter is pressed even though the text is refused: the dialog must stay open, show the
        // reason and keep its confirm button disabled.
        QTest::keyClick(dialog->lineEdit(), Qt::Key_Return);
        EXPECT_EQ(dialog->errorLabel()->text(), refusal);
        EXPECT_TRUE(dialog->errorLabel()->isVisible());
        EXPECT_FALSE(dialog->confirmButton()->isEnabled());
        EXPECT_TRUE(dialog->isVisible()) << "Enter does not save a refused text";
        click(dialog->cancelButton());
        noneOpen<ui::TextInputDialog>();
    }
};

// The threshold's field once filtered out all but digits, so "1e30" was stored as 130.
TEST_P(SettingsNumberEntryTest, TheThresholdTakesOnlyAWholeNumberOfUnitsWithinTheBound)
{
    const auto &[number, entry] = GetParam();
    ASSERT_NE(openSettings(), nullptr);
    // The fixture's shop starts with a threshold of 5, so a refused case can be shown to leave it
    // unchanged.
    ASSERT_EQ(setting().defaultLowStockThreshold, 5);
    ui::TextInputDialog *dialog = enter(u"settings-threshold"_s);
    ASSERT_NE(dialog, nullptr);
    if (const std::optional<QString> refusal = number.quantityRefusal()) {
        // Only one case takes the snapshot of the refused dialog.
        if (QByteArray(number.text) == "1e30" && entry == korvi::test::Entry::typed)
            look(u"settings-threshold-refused"_s);
        expectRefused(dialog, *refusal);
        EXPECT_EQ(setting().defaultLowStockThreshold, 5);
    } else {
        QTest::keyClick(dialog->lineEdit(), Qt::Key_Return);
        EXPECT_TRUE(settingBecomes([&](const data::Setting &s) { return s.defaultLowStockThreshold == number.value; }));
    }
}

TEST_P(SettingsNumberEntryTest, TheDailyGoalTakesOnlyAWholeAmountWithinTheBound)
{
    const auto &[number, entry] = GetParam();
    ASSERT_NE(openSettings(), nullptr);
    ui::TextInputDialog *dialog = enter(u"settings-daily-goal"_s);
    ASSERT_NE(dialog, nullptr);
    // Amounts have their own refusal rule, separate from the quantity rule used for the threshold.
    if (const std::optional<QString> refusal = number.amountRefusal()) {
        expectRefused(dialog, *refusal);
        EXPECT_EQ(data::DailyGoalStore().read(), std::nullopt);
    } else {
        QTest::keyClick(dialog->lineEdit(), Qt::Key_Return);
        EXPECT_TRUE(waitUntil([&] { return data::DailyGoalStore().read() == number.value; }));
        // The goal lives outside the shop file: the next tests start without one.
        data::DailyGoalStore().write(std::nullopt);
    }
}

// The same test bodies run over two case lists: typed number texts and written amounts.
INSTANTIATE_TEST_SUITE_P(Texts, SettingsNumberEntryTest, korvi::test::typedNumberCases(), korvi::test::typedNumberName);
INSTANTIATE_TEST_SUITE_P(WrittenAmountsTest, SettingsNumberEntryTest, korvi::test::writtenAmountCases(),
                         korvi::test::typedNumberName);

} // namespace
} // namespace korvi::settings
