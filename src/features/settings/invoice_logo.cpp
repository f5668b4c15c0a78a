#include "features/settings/invoice_logo.h"

#include "features/settings/file_choice.h"
#include "features/settings/settings_flow.h"
#include "l10n/app_localizations.h"
#include "runtime/container/app_container.h"
#include "ui/screen_action.h"
#include "ui/snack_bar.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>
#include <QPointer>
#include <QtConcurrent/QtConcurrentRun>
#include <stdexcept>

namespace korvi::settings {

namespace {

constexpr int kLogoSide = 600;

QByteArray readWhole(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("cannot read the chosen picture");
    return file.readAll();
}

} // namespace

QByteArray desktopInvoiceLogo(const QByteArray &bytes)
{
    QBuffer input;
    input.setData(bytes);
    input.open(QIODevice::ReadOnly);
    QImageReader reader(&input);
    // Pictures from phones keep their pixels sideways and say so in their metadata.
    reader.setAutoTransform(true);
    QImage image = reader.read();
    if (image.isNull())
        throw std::invalid_argument("Invalid image");

    if (image.width() >= image.height()) {
        if (image.width() > kLogoSide)
            image = image.scaledToWidth(kLogoSide, Qt::SmoothTransformation);
    } else if (image.height() > kLogoSide) {
        image = image.scaledToHeight(kLogoSide, Qt::SmoothTransformation);
    }

    QByteArray encoded;
    QBuffer output(&encoded);
    output.open(QIODevice::WriteOnly);
    const bool transparent = image.hasAlphaChannel();
    QImageWriter writer(&output, transparent ? "png" : "jpeg");
    if (!transparent)
        writer.setQuality(75);
    if (!writer.write(transparent ? image : image.convertToFormat(QImage::Format_RGB32)))
        throw std::runtime_error("cannot encode the invoice logo");
    return encoded;
}

QFuture<void> pickInvoiceLogo(QWidget *screen, app::AppContainer &container, std::function<void(bool)> busy)
{
    const FlowEnd end = startFlow();
    const QFuture<void> ended = end->future();
    const l10n::AppLocalizations &texts = l10n::AppLocalizations::of();
    const std::optional<QString> path = chooseFileToOpen(container, screen, texts.settingsInvoiceLogoFileTitle(),
                                                         texts.settingsInvoiceLogoFileFilter());
    if (!path || !screen)
        return ended;

    QFuture<QByteArray> shrunk =
        QtConcurrent::run([path = *path] { return desktopInvoiceLogo(readWhole(path)); });
    auto somethingWentWrong = [screen](const QString &) {
        ui::SnackBar::showMessage(screen, l10n::AppLocalizations::of().settingsSomethingWentWrong());
    };
    ui::runAction(
        screen, shrunk,
        [screen, &container, end, somethingWentWrong](const QByteArray &logo) {
            const QString base64 = QString::fromLatin1(logo.toBase64());
            ui::runAction(screen, container.settingsRepositoryProvider()->updateInvoiceLogo(base64),
                          [end] {}, ui::ActionHooks{{}, somethingWentWrong});
        },
        ui::ActionHooks{std::move(busy), somethingWentWrong});
    return ended;
}

} // namespace korvi::settings
