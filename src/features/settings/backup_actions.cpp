/*
 * Runs the settings screen's three data flows: writing a backup to a file, putting a backup in
 * place of the shop's data, and resetting the shop. Each public function starts a flow with
 * startFlow, returns that flow's future at once and hands the flow's end handle down through the
 * callbacks of its chain. The import reads the chosen file as UTF-8, checks it on a worker, asks
 * for confirmation, then restore turns the import's result into a RestoreOutcome and signs out on
 * success. Every message goes through say, which drops it when the screen pointer is null.
 */
#include "features/settings/backup_actions.h"

#include "core/appinfo/backup_file_name.h"
#include "core/appinfo/shop_file_name.h"
#include "core/export/text_file_export.h"
#include "core/live/when_finished.h"
#include "data/backup/backup_service.h"
#include "data/reset/reset_service.h"
#include "features/common/document_output_entry.h"
#include "features/settings/file_choice.h"
#include "features/settings/reset_sheet.h"
#include "features/settings/settings_figures.h"
#include "features/settings/settings_flow.h"
#include "l10n/app_localizations.h"
#include "l10n/user_message.h"
#include "runtime/container/app_container.h"
#include "ui/bottom_sheet.h"
#include "ui/confirm_dialog.h"
#include "ui/on_worker.h"
#include "ui/screen_action.h"
#include "ui/snack_bar.h"

#include <QFile>
#include <QPointer>
#include <QStringDecoder>
#include <optional>

namespace korvi::settings {

namespace {

// How a restore ended.
struct RestoreOutcome
{
    // Defaults to failed, so a default-built outcome, used when the chain ends with no result,
    // shows the general failure.
    enum Kind { restored, refused, failed } kind = failed;
    // Only read when kind is refused.
    data::BackupError error = data::BackupError::invalidFile;
};

void say(QWidget *screen, const QString &message)
{
    // Callers pass a QPointer in restore, which converts to null once the screen is destroyed, so
    // late messages are dropped.
    if (screen)
        ui::SnackBar::showMessage(screen, message);
}

// The French text of a refused backup: the same sentences as any refusal of the shop's
// data, by the exception's code.
QString refusalText(data::BackupError error)
{
    // Wrapped in an exception so the shared mapper from exceptions to user messages picks the text
    // by the code.
    return l10n::userMessage(std::make_exception_ptr(data::BackupException(error)));
}

// The file's content as UTF-8 text; none when it cannot be read, is empty or is not
// UTF-8.
std::optional<QString> readUtf8(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray bytes = file.readAll();
    // An empty file counts as unreadable, like one that cannot be opened.
    if (bytes.isEmpty())
        return std::nullopt;
    QStringDecoder decoder(QStringDecoder::Utf8);
    QString text = decoder.decode(bytes);
    // Any invalid UTF-8 sequence rejects the whole file instead of keeping replacement characters.
    if (decoder.hasError())
        return std::nullopt;
    return text;
}

QString activeShopName(app::AppContainer &container)
{
    const std::optional<core::ShopEntry> shop = container.accountControllerProvider().state().activeShop();
    // An empty name when no shop is active.
    return shop ? shop->name : QString();
}

// Whether the shop's rows also live in the cloud: a restore here does not reach them.
bool synchronisedWithCloud(app::AppContainer &container)
{
    const std::optional<core::ShopEntry> shop = container.accountControllerProvider().state().activeShop();
    // True when signed in to the cloud identity or when the active shop is registered; with no
    // active shop and no sign-in it is false.
    return container.cloudIdentityProvider().signedIn || (shop && shop->registered);
}

// Example: two missing tables and a cloud shop give the base message, a blank line, the
// missing-tables sentence around the table names, a blank line, then the cloud warning.
QString restoreQuestion(const QStringList &missingTables, bool cloud)
{
    const l10n::AppLocalizations &texts = l10n::AppLocalizations::of();
    QString message = texts.backupRestoreMessage();
    if (!missingTables.isEmpty()) {
        message += QStringLiteral("\n\n") + texts.backupRestoreMissing() + backupTableNames(missingTables) +
                   texts.backupRestoreMissingAfter();
    }
    if (cloud)
        message += QStringLiteral("\n\n") + texts.backupRestoreCloudWarning();
    return message;
}

// Puts the checked text in place of the shop's data. The sign-out that follows a restore
// happens even when the screen was closed meanwhile: the users and their codes changed.
void restore(QWidget *screen, app::AppContainer &container, const QString &text, const FlowEnd &end)
{
    // Tracks the screen so the messages below are dropped if it is closed while the import runs.
    QPointer<QWidget> from(screen);
    // The first onFailed catches only BackupException and keeps its code; the second catches any
    // other failure. Swapping them would report refusals as general failures.
    QFuture<RestoreOutcome> outcome =
        container.backupServiceProvider()
            ->importFromJson(text)
            .then([] { return RestoreOutcome{RestoreOutcome::restored}; })
            .onFailed([](const data::BackupException &refusal) {
                return RestoreOutcome{RestoreOutcome::refused, refusal.error()};
            })
            .onFailed([] { return RestoreOutcome{RestoreOutcome::failed}; });
    // The container, not the screen, is the callback's context, so the sign-out still runs after
    // the screen is gone.
    core::whenFinished(outcome, &container, [from, &container, end](QFuture<RestoreOutcome> ended) {
        const l10n::AppLocalizations &texts = l10n::AppLocalizations::of();
        // A future that ended without a result becomes the default outcome, reported as a failure.
        const RestoreOutcome result = ended.resultCount() > 0 ? ended.result() : RestoreOutcome{};
        switch (result.kind) {
        case RestoreOutcome::restored:
            say(from, texts.backupRestored());
            // Only a successful restore signs the user out.
            container.authControllerProvider().logout();
            break;
        case RestoreOutcome::refused:
            say(from, refusalText(result.error));
            break;
        case RestoreOutcome::failed:
            say(from, texts.backupRestoreFailed());
            break;
        }
    });
}

} // namespace

QFuture<void> exportBackup(QWidget *screen, app::AppContainer &container)
{
    const FlowEnd end = startFlow();
    const QFuture<void> ended = end->future();
    const l10n::AppLocalizations &texts = l10n::AppLocalizations::of();
    // The dialog's answer arrives as a future; nothing is written until it ends.
    const QFuture<bool> answer = ui::ConfirmDialog::ask(
        screen, {texts.backupExportTitle(), texts.backupExportMessage(), texts.backupExportContinue(), {}, false});
    core::whenFinished(answer, screen, [screen, &container, end](QFuture<bool> asked) {
        // No answer or a refusal ends the flow without writing anything.
        if (asked.resultCount() == 0 || !asked.result())
            return;
        // The failure's text is ignored; the fixed export-failed message is shown.
        auto failed = [screen](const QString &) {
            say(screen, l10n::AppLocalizations::of().backupExportFailed());
        };
        ui::runAction(
            screen, container.backupServiceProvider()->exportToJson(),
            [screen, &container, end](const QString &backup) {
                const l10n::AppLocalizations &t = l10n::AppLocalizations::of();
                // The clock provider yields a callable; its time is stamped in local time for the
                // file name.
                const QString stamp = core::backupStamp(container.clockProvider()().toLocalTime());
                const QString fileName = core::backupFileName(activeShopName(container), stamp);
                const std::shared_ptr<core::document::DocumentOutput> output =
                    common::documentOutputFor(container, screen);
                // Written beside the chosen file and put in its place only when whole.
                const core::exporting::ExportOutcome saved =
                    core::exporting::exportTextFile(*output, backup, fileName, t.backupSaveDialogTitle());
                // Only a completed save is reported; any other outcome, such as a cancelled save
                // dialog, shows nothing.
                if (const auto *done = std::get_if<core::exporting::ExportSaved>(&saved))
                    say(screen, t.backupSaved() + done->path);
            },
            ui::ActionHooks{{}, failed});
    });
    return ended;
}

QFuture<void> importBackup(QWidget *screen, app::AppContainer &container)
{
    const FlowEnd end = startFlow();
    const QFuture<void> ended = end->future();
    const l10n::AppLocalizations &texts = l10n::AppLocalizations::of();
    const std::optional<QString> path = chooseFileToOpen(container, screen, texts.backupOpenDialogTitle());
    // A cancelled file choice or a screen already gone ends the flow at once.
    if (!path || !screen)
        return ended;
    // Read as a backup, a shop database would lose SQLite's locks.
    if (core::isShopDatabaseFile(*path)) {
        say(screen, texts.fileDialogShopFileRefused());
        return ended;
    }
    const std::optional<QString> text = readUtf8(*path);
    if (!text) {
        say(screen, texts.backupUnreadableFile());
        return ended;
    }

    // A whole shop's backup takes a moment to decode: off the event loop. The worker
    // keeps the refusal's code, so the snack tells it in the words of any refusal of the
    // shop's data.
    const QFuture<QStringList> check
        = ui::onWorker([text = *text] { return data::BackupService::parseAndValidate(text).missingTables; });
    ui::runAction(screen, check, [screen, &container, end, text = *text](const QStringList &missingTables) {
        const l10n::AppLocalizations &t = l10n::AppLocalizations::of();
        const QFuture<bool> answer = ui::ConfirmDialog::ask(
            screen, {t.backupRestoreTitle(), restoreQuestion(missingTables, synchronisedWithCloud(container)),
                     t.backupRestoreConfirm(), {}, true});
        core::whenFinished(answer, screen, [screen, &container, end, text](QFuture<bool> asked) {
            // Only an explicit yes restores; a closed dialog leaves the data untouched.
            if (asked.resultCount() > 0 && asked.result())
                restore(screen, container, text, end);
        });
    });
    return ended;
}

QFuture<void> resetAppData(QWidget *screen, app::AppContainer &container)
{
    const FlowEnd end = startFlow();
    const QFuture<void> ended = end->future();
    // Read by the confirmation after the sheet is gone.
    auto deleteProducts = std::make_shared<bool>(false);
    // The sheet's own export button runs a backup over the sheet; that flow's future is not waited
    // on.
    auto *content = new ResetSheet(deleteProducts, [&container](QWidget *sheet) { exportBackup(sheet, container); });
    auto *sheet = new ui::BottomSheet(content, screen);
    sheet->setObjectName(QStringLiteral("reset-bottom-sheet"));
    // Only the sheet's confirmed signal finishes it with true; any other close gives no result or
    // false.
    QObject::connect(content, &ResetSheet::confirmed, sheet, [sheet] { sheet->finish(true); });
    core::whenFinished(sheet->present<bool>(), screen,
                       [screen, &container, end, deleteProducts](QFuture<std::optional<bool>> chosen) {
                           // A dismissed sheet ends the flow with nothing reset.
                           if (chosen.resultCount() == 0 || !chosen.result().value_or(false))
                               return;
                           const l10n::AppLocalizations &t = l10n::AppLocalizations::of();
                           // The flag is read here, after the sheet is gone, to pick the
                           // confirmation text.
                           const QString message =
                               *deleteProducts ? t.resetConfirmWithProducts() : t.resetConfirmKeepProducts();
                           const QFuture<bool> answer = ui::ConfirmDialog::ask(
                               screen, {t.resetConfirmTitle(), message, t.resetConfirmButton(), {}, true});
                           core::whenFinished(answer, screen,
                                              [screen, &container, end, deleteProducts](QFuture<bool> asked) {
                                                  if (asked.resultCount() == 0 || !asked.result())
                                                      return;
                                                  ui::runAction(
                                                      screen, container.resetServiceProvider()->resetData(*deleteProducts),
                                                      [screen, end] {
                                                          say(screen, l10n::AppLocalizations::of().resetDone());
                                                      },
                                                      ui::ActionHooks{{}, [screen](const QString &) {
                                                                          say(screen, l10n::AppLocalizations::of().resetFailed());
                                                                      }});
                                              });
                       });
    return ended;
}

} // namespace korvi::settings
