/*
 * Turns a chosen picture file into the stored invoice logo. The path is chosen on the calling
 * thread, the file is read and shrunk on a worker, and a second action writes the base64 text
 * through the settings repository. Both actions share one `describe`, so a refused picture gets
 * its own reason wherever it fails.
 */
#include "features/settings/invoice_logo.h"

#include "core/appinfo/shop_file_name.h"
#include "core/picture/picture_shrinking.h"
#include "features/settings/file_choice.h"
#include "features/settings/settings_flow.h"
#include "l10n/app_localizations.h"
#include "l10n/user_message.h"
#include "runtime/container/app_container.h"
#include "ui/on_worker.h"
#include "ui/screen_action.h"

#include <QFile>
#include <QPointer>
#include <exception>
#include <stdexcept>

namespace korvi::settings {

namespace {

constexpr int kLogoSide = 600;

QByteArray readWhole(const QString &path)
{
    // The shop's own database file is refused before it is opened. A file that cannot be opened
    // throws runtime_error, which is no picture refusal, so it reports the general failure.
    core::refuseShopDatabaseFile(path);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("cannot read the chosen picture");
    return file.readAll();
}

} // namespace

QByteArray desktopInvoiceLogo(const QByteArray &bytes)
{
    return core::shrinkPicture(bytes, {.maxSide = kLogoSide, .jpegQuality = 75, .transparentAsPng = true});
}

QFuture<void> pickInvoiceLogo(QWidget *screen, app::AppContainer &container, std::function<void(bool)> busy)
{
    const FlowEnd end = startFlow();
    const QFuture<void> ended = end->future();
    const l10n::AppLocalizations &texts = l10n::AppLocalizations::of();
    const std::optional<QString> path = chooseFileToOpen(container, screen, texts.settingsInvoiceLogoFileTitle(),
                                                         texts.settingsInvoiceLogoFileFilter());
    // A cancelled choice returns the flow's future at once, with nothing read or written.
    if (!path || !screen)
        return ended;

    // The path is copied into the worker's lambda, so the worker does not read the optional on
    // this stack.
    QFuture<QByteArray> shrunk = ui::onWorker([path = *path] { return desktopInvoiceLogo(readWhole(path)); });
    // A picture the program cannot use says why; any other failure stays general.
    auto describe = [](std::exception_ptr error) {
        return l10n::pictureRefusalOr(error, l10n::AppLocalizations::of().settingsSomethingWentWrong());
    };
    ui::runAction(
        screen, shrunk,
        [screen, &container, end, describe](const QByteArray &logo) {
            // The repository stores text, so the shrunk bytes go in as base64, which is plain
            // Latin-1.
            const QString base64 = QString::fromLatin1(logo.toBase64());
            ui::runAction(
                screen, container.settingsRepositoryProvider()->updateInvoiceLogo(base64), [end] {},
                ui::ActionHooks{.describe = describe});
        },
        ui::ActionHooks{.busy = std::move(busy), .describe = describe});
    return ended;
}

} // namespace korvi::settings
