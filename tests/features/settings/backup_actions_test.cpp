/*
 * Tests the settings screen's backup export, restore and reset through the settings fixture.
 * Export asks a confirmation, then a recorded save dialog (`output`) whose answer and path each
 * test sets. Restore reads the file named by `openPath` and refuses bad files before asking
 * anything. Reset goes through a reset sheet, then a confirmation. Most tests compare the exported
 * `tables` JSON before and after an action to show that a refused, cancelled or failed action
 * changed nothing. They also follow the screen's busy state and which rows accept taps while an
 * action runs.
 */
#include "data/backup/backup_service.h"
#include "data/local/tables/shop_schema.h"
#include "features/settings/reset_sheet.h"
#include "settings_screen_fixture.h"
#include "ui/bottom_sheet.h"
#include "ui/snack_bar.h"

#include "core/appinfo/app_version.h"

#include <QCheckBox>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

namespace korvi::settings {
namespace {

using namespace Qt::StringLiterals;
using korvi::test::await;
using korvi::test::waitUntil;
using Json = nlohmann::ordered_json;

class BackupActionsTest : public korvi::test::SettingsScreenFixture
{
protected:
    // Runs a full export through the backup service and waits for its JSON text.
    QString exportText() { return await(container().backupServiceProvider()->exportToJson()); }

    // The backed-up tables of the active shop.
    Json tables() { return Json::parse(exportText().toStdString())["tables"]; }

    // Writes raw bytes into the test's file folder and returns the path; open and write results
    // are not checked.
    QString writeFile(const QString &name, const QByteArray &bytes)
    {
        const QString path = files.filePath(name);
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(bytes);
        return path;
    }

    // `name` beside the other files, a symbolic link to the active shop's file.
    QString linkToShopFile(const QString &name)
    {
        const QString path = files.filePath(name);
        // Makes a file that looks like a backup but is the active shop's own database file.
        QFile::link(shopFile(u"shop_a"_s), path);
        return path;
    }

    QString writeBackup(const QString &name, const Json &backup)
    {
        return writeFile(name, QByteArray::fromStdString(backup.dump()));
    }

    void renameActiveShop(const QString &name, bool registered = false)
    {
        // Edits the first shop of the account state. The `registered` flag is what makes the
        // restore question add the cloud warning (see the restore question test).
        core::AccountState state = container().accountControllerProvider().state();
        state.shops[0].name = name;
        state.shops[0].registered = registered;
        container().accountControllerProvider().setState(state);
    }

    // The reset sheet is the bottom sheet shown over the window.
    ui::BottomSheet *resetSheet() { return surface<ui::BottomSheet>(); }
};

TEST_F(BackupActionsTest, TheExportSuggestsTheShopsNameAndWritesTheWholeBackup)
{
    addProduct(u"Riz"_s, 5000);
    renameActiveShop(u"Épicerie Chez Soa"_s);
    // The recorded save dialog answers with this path.
    output->savePath = files.filePath(u"sauvegarde.json"_s);
    ASSERT_NE(openSettings(), nullptr);
    tap(u"settings-export"_s);
    ASSERT_NE(surface<ui::ConfirmDialog>(), nullptr);
    look(u"settings_export_confirm"_s);
    EXPECT_EQ(confirm(), u"Le fichier contiendra toutes tes données et tes codes PIN (chiffrés). Choisis bien où tu l'envoies."_s);
    EXPECT_EQ(snack(), u"Enregistré : "_s + output->savePath);
    ASSERT_EQ(output->saveAsked.size(), 1);
    EXPECT_EQ(output->saveAsked[0].title, u"Enregistrer la sauvegarde"_s);
    // The suggested file name is the shop name lowercased, without accents and with dashes,
    // followed by the time the fixture supplies.
    EXPECT_EQ(output->saveAsked[0].suggestedFileName, u"korvi-epicerie-chez-soa-sauvegarde-20240615-103000.json"_s);
    QFile saved(output->savePath);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    const Json backup = Json::parse(saved.readAll().toStdString());
    EXPECT_EQ(backup["format"], "pallimora-backup");
    EXPECT_EQ(backup["tables"], tables());
    // The export must leave the screen idle once it is done.
    EXPECT_TRUE(waitUntil([&] { return !screenBusy(); }));
}

TEST_F(BackupActionsTest, ACancelledOrFailedExportLeavesNoFile)
{
    ASSERT_NE(openSettings(), nullptr);
    // "Annuler" on the warning: no save dialog.
    tap(u"settings-export"_s);
    // Declining the warning must end the action without ever asking where to save.
    confirm(false);
    ASSERT_TRUE(waitUntil([&] { return !screenBusy(); }));
    EXPECT_TRUE(output->saveAsked.isEmpty());

    // The save dialog closed: no message, no file.
    output->answer = korvi::test::RecordingOutput::Answer::Cancel;
    // The save dialog is asked once and cancelled. No message may appear within 300 ms.
    tap(u"settings-export"_s);
    confirm();
    ASSERT_TRUE(waitUntil([&] { return output->saveAsked.size() == 1; }));
    EXPECT_EQ(snack(300), QString());
    ASSERT_TRUE(waitUntil([&] { return !screenBusy(); }));

    // A folder that cannot be written: the message, and nothing half written.
    output->answer = korvi::test::RecordingOutput::Answer::Accept;
    // A path inside a missing folder makes writing fail.
    output->savePath = files.filePath(u"absent/sauvegarde.json"_s);
    tap(u"settings-export"_s);
    confirm();
    EXPECT_EQ(snack(), u"Impossible de créer la sauvegarde"_s);
    EXPECT_FALSE(QFileInfo::exists(output->savePath));
    // Besides the target, no partial or temporary file may remain anywhere in the folder.
    EXPECT_TRUE(QDir(files.path()).entryList(QDir::Files | QDir::NoDotAndDotDot).isEmpty());
    EXPECT_TRUE(waitUntil([&] { return !screenBusy(); }));
}

TEST_F(BackupActionsTest, TheSavedMessageHidesNothingOfTheSettingsPageAt1280x720)
{
    core::AppVersion::load();
    output->savePath = files.filePath(u"sauvegarde.json"_s);
    DesktopSettingsScreen *screen = openSettings();
    ASSERT_NE(screen, nullptr);
    // The snack bar's position is checked at this window size.
    router().view()->resize(1280, 720);
    auto *scroll = screen->findChild<QScrollArea *>(u"settings-scroll"_s);
    ASSERT_NE(scroll, nullptr);
    QScrollBar *bar = scroll->verticalScrollBar();
    // At the page's end, where "À propos de Korvi+" and the version stand.
    ASSERT_TRUE(waitUntil([&] { return bar->maximum() > 0; }));
    bar->setValue(bar->maximum());
    tap(u"settings-export"_s);
    confirm();
    ASSERT_EQ(snack(), u"Enregistré : "_s + output->savePath);
    ui::SnackBar *message = ui::SnackBar::current(router().view());
    look(u"settings_export_saved"_s);
    QWidget *window = router().view()->window();
    // Both scroll ends are checked, since the bottom holds the version lines and the top holds the
    // first rows.
    for (int value : {bar->maximum(), bar->minimum()}) {
        bar->setValue(value);
        QCoreApplication::processEvents();
        for (QWidget *shown : screen->findChildren<QWidget *>()) {
            // Only visible labels, buttons and row subtitles are checked: the things a reader must
            // be able to see or tap.
            if (!shown->isVisible()
                || !(qobject_cast<QLabel *>(shown) || qobject_cast<QAbstractButton *>(shown)
                     || shown->objectName() == u"settings-row-subtitle"_s))
                continue;
            // The part of each widget actually in view, moved into window coordinates, must not
            // meet the snack bar's rectangle.
            const QRect inSight = shown->visibleRegion().boundingRect().translated(shown->mapTo(window, QPoint(0, 0)));
            EXPECT_FALSE(inSight.intersects(message->geometry()))
                << shown->objectName().toStdString() << " at scroll " << value;
        }
    }
}

TEST_F(BackupActionsTest, WhileAnExportRunsOnlyTheResetStaysTappable)
{
    ASSERT_NE(openSettings(), nullptr);
    tap(u"settings-export"_s);
    ASSERT_NE(surface<ui::ConfirmDialog>(), nullptr);
    // While the export's confirmation is open, the screen is busy and export and restore refuse
    // taps. Reset stays available.
    EXPECT_TRUE(screenBusy());
    EXPECT_FALSE(rowOf(u"settings-export"_s)->acceptsTaps());
    EXPECT_FALSE(rowOf(u"settings-restore"_s)->acceptsTaps());
    EXPECT_TRUE(rowOf(u"settings-reset"_s)->acceptsTaps());
    confirm(false);
    EXPECT_TRUE(waitUntil([&] { return !screenBusy(); }));
    EXPECT_TRUE(rowOf(u"settings-restore"_s)->acceptsTaps());
}

TEST_F(BackupActionsTest, RefusedFilesAreReportedBeforeAnyQuestionAndChangeNothing)
{
    addProduct(u"Riz"_s, 5000);
    const Json good = Json::parse(exportText().toStdString());
    // Each broken copy starts from a good export. The "other format" copy also carries the newer
    // schema version, yet it must get the invalid-file message, so the format is judged before the
    // version.
    Json newer = good;
    newer["schemaVersion"] = 26;
    Json otherFormat = newer;
    otherFormat["format"] = "autre-chose";
    Json noActiveUser = good;
    // Every user turned inactive leaves the backup with no one able to sign in, which restore must
    // refuse.
    for (Json &row : noActiveUser["tables"]["users"])
        row["active"] = false;
    const struct
    {
        const char *name;
        QString path;
        QString message;
    } cases[] = {
        {"picture", writeFile(u"photo.json"_s, QByteArray("\xff\xd8\xff\xe0\x00\x10JFIF\x00\xff\xfe", 14)),
         u"Impossible de lire le fichier choisi."_s},
        {"empty", writeFile(u"vide.json"_s, QByteArray()), u"Impossible de lire le fichier choisi."_s},
        {"not json", writeFile(u"texte.json"_s, "bonjour"), u"Fichier de sauvegarde invalide"_s},
        {"newer", writeBackup(u"newer.json"_s, newer),
         u"Cette sauvegarde vient d'une version plus récente de Korvi+. Mets l'application à jour."_s},
        {"other format", writeBackup(u"other.json"_s, otherFormat), u"Fichier de sauvegarde invalide"_s},
        {"no active user", writeBackup(u"users.json"_s, noActiveUser), u"Sauvegarde invalide : aucun utilisateur actif."_s},
        // Read as a backup, the open shop's file would lose SQLite's locks.
        {"link to the shop file", linkToShopFile(u"sauvegarde.json"_s),
         u"Ce fichier contient les données de la boutique et ne peut pas être choisi ici. Choisissez un autre "
         u"fichier."_s},
    };
    ASSERT_NE(openSettings(), nullptr);
    const Json before = tables();
    for (const auto &c : cases) {
        // Drops the previous case's message so that snack() reads only this one.
        delete ui::SnackBar::current(router().view());
        openPath = c.path;
        tap(u"settings-restore"_s);
        EXPECT_EQ(snack(), c.message) << c.name;
        // Every refusal comes before the replacement question: no confirmation dialog may show.
        EXPECT_EQ(ui::test::visibleChild<ui::ConfirmDialog>(router().view()), nullptr) << c.name;
        EXPECT_TRUE(waitUntil([&] { return !screenBusy(); })) << c.name;
    }
    // No refused file may have touched the data or signed the user out.
    EXPECT_EQ(tables(), before);
    EXPECT_TRUE(container().authControllerProvider().state().isSignedIn());
}

TEST_F(BackupActionsTest, TheQuestionNamesWhatTheFileLacksAndWarnsAShopOfTheCloud)
{
    Json backup = Json::parse(exportText().toStdString());
    // A backup missing two tables must be named in the question, in the screen's French labels.
    backup["tables"].erase("customers");
    backup["tables"].erase("deliveries");
    openPath = writeBackup(u"partielle.json"_s, backup);
    renameActiveShop(u"Boutique A"_s, true);
    ASSERT_NE(openSettings(), nullptr);
    // Added after the backup was written, so the unchanged tables below also prove nothing was
    // restored.
    addProduct(u"Riz"_s, 5000);
    const Json before = tables();
    tap(u"settings-restore"_s);
    ASSERT_NE(surface<ui::ConfirmDialog>(), nullptr);
    look(u"settings_restore_confirm"_s);
    const QString message = confirm(false);
    EXPECT_TRUE(message.startsWith(u"Cette action remplace TOUTES les données actuelles par celles de la sauvegarde. C'est irréversible. Continuer ?"_s));
    EXPECT_TRUE(message.contains(u"Cette sauvegarde ne contient pas : clients, livraisons. Ces données seront vides après la restauration."_s));
    EXPECT_TRUE(message.contains(u"Cette boutique se synchronise avec le cloud : la restauration ne change que ce PC."_s));
    EXPECT_EQ(tables(), before);
}

TEST_F(BackupActionsTest, ARestoreOnAFreshShopGivesTheSameRowsAndAsksForThePinAgain)
{
    addProduct(u"Riz"_s, 5000, 1500);
    await(container().customersRepositoryProvider()->createCustomer(u"Rasoa"_s));
    const Json original = tables();
    openPath = writeFile(u"boutique-a.json"_s, exportText().toUtf8());

    // A fresh shop with its own administrator.
    activate(u"b"_s);
    // Restoring into a second shop that has its own administrator.
    ASSERT_TRUE(waitUntil([&] { return container().activeDbNameProvider() == u"shop_b"_s; }));
    const data::User owner = await(container().usersRepositoryProvider()->createUser(u"Nirina"_s, u"4321"_s, u"admin"_s));
    await(container().settingsRepositoryProvider()->initShop(u"Boutique B"_s));
    container().authControllerProvider().setUser(owner);
    ASSERT_NE(openSettings(), nullptr);
    tap(u"settings-restore"_s);
    // A complete backup on an unregistered shop adds neither the missing-tables line nor the cloud
    // warning.
    const QString message = confirm();
    EXPECT_FALSE(message.contains(u"ne contient pas"_s));
    EXPECT_FALSE(message.contains(u"cloud"_s));
    EXPECT_EQ(snack(), u"Données restaurées. Reconnecte-toi."_s);
    // A successful restore signs out and returns to login, with the rows equal to the exported
    // ones and the active shop unchanged.
    EXPECT_TRUE(waitUntil([&] { return router().location() == u"/login"_s; }));
    EXPECT_FALSE(container().authControllerProvider().state().isSignedIn());
    EXPECT_EQ(tables(), original);
    EXPECT_EQ(container().activeDbNameProvider(), u"shop_b"_s);
}

TEST_F(BackupActionsTest, ARestoreThatCannotStoreItsRowsKeepsTheDataAndTheUser)
{
    addProduct(u"Riz"_s, 5000);
    Json backup = Json::parse(exportText().toStdString());
    // A sale row carrying only an id cannot be stored, so the restore fails after the question.
    Json sale = Json::object();
    sale["id"] = "sale-without-columns";
    backup["tables"]["sales"].push_back(sale);
    openPath = writeBackup(u"abimee.json"_s, backup);
    ASSERT_NE(openSettings(), nullptr);
    // Added after the export, so the unchanged tables show the failed restore kept today's data,
    // not the backup's.
    addProduct(u"Sucre"_s, 1000);
    const Json before = tables();
    tap(u"settings-restore"_s);
    confirm();
    EXPECT_EQ(snack(), u"Impossible de restaurer la sauvegarde."_s);
    EXPECT_EQ(tables(), before);
    EXPECT_TRUE(container().authControllerProvider().state().isSignedIn());
    EXPECT_EQ(router().location(), u"/settings"_s);
}

TEST_F(BackupActionsTest, TheResetKeepsTheProductsWithoutStockOrDeletesThemToo)
{
    const data::Product rice = addProduct(u"Riz"_s, 5000);
    const data::Customer rasoa = await(container().customersRepositoryProvider()->createCustomer(u"Rasoa"_s));
    ASSERT_NE(openSettings(), nullptr);

    tap(u"settings-reset"_s);
    ui::BottomSheet *sheet = resetSheet();
    ASSERT_NE(sheet, nullptr);
    auto *content = qobject_cast<ResetSheet *>(sheet->content());
    ASSERT_NE(content, nullptr);
    look(u"settings_reset_sheet"_s);
    // The reset starts with products kept: it zeroes stock and soft-deletes customers.
    EXPECT_FALSE(content->deleteProductsBox()->isChecked());
    click(content->confirmButton());
    EXPECT_EQ(confirm(), u"C'est définitif : ventes, dépenses, clients, mouvements et caisses disparaissent, et les stocks repartent à 0. Le prochain reçu portera le n°1."_s);
    EXPECT_EQ(snack(), u"C'est reparti à zéro. Bon démarrage !"_s);
    EXPECT_EQ(stockOf(rice.id), 0);
    EXPECT_TRUE(await(container().customersRepositoryProvider()->getCustomer(rasoa.id))->deletedAt.has_value());

    // Ticked, then the sheet closed: the next opening starts cleared.
    tap(u"settings-reset"_s);
    sheet = resetSheet();
    content = qobject_cast<ResetSheet *>(sheet->content());
    // The box is ticked and the sheet then closed without confirming. Nothing is deleted, and the
    // next opening must start unticked.
    content->deleteProductsBox()->setChecked(true);
    sheet->reject();
    noneOpen<ui::BottomSheet>();
    EXPECT_FALSE(await(container().productsRepositoryProvider()->getById(rice.id))->deletedAt.has_value());

    tap(u"settings-reset"_s);
    sheet = resetSheet();
    content = qobject_cast<ResetSheet *>(sheet->content());
    EXPECT_FALSE(content->deleteProductsBox()->isChecked());
    // The click lands near the left edge, at mid-height, so it hits the box itself.
    QTest::mouseClick(content->deleteProductsBox(), Qt::LeftButton, {}, QPoint(8, content->deleteProductsBox()->height() / 2));
    ASSERT_TRUE(content->deleteProductsBox()->isChecked());
    delete ui::SnackBar::current(router().view());
    click(content->confirmButton());
    // With products included, the warning names them, and the product is soft-deleted.
    EXPECT_EQ(confirm(), u"C'est définitif : les données ET tous vos produits disparaissent. Le prochain reçu portera le n°1."_s);
    EXPECT_EQ(snack(), u"C'est reparti à zéro. Bon démarrage !"_s);
    EXPECT_TRUE(await(container().productsRepositoryProvider()->getById(rice.id))->deletedAt.has_value());
}

} // namespace
} // namespace korvi::settings
