/*
 * Lets the user pick a picture in the system's open dialog and turns it into a prepared promotion
 * JPEG on a worker, or copies an already prepared picture to a place chosen in the save dialog.
 * Both dialogs run on the calling thread before any worker starts, and a cancelled dialog ends at
 * once with an empty result and starts no work.
 */
#include "features/publicity/native_publicity_share.h"

#include "core/appinfo/shop_file_name.h"
#include "core/live/ready_future.h"
#include "features/publicity/publicity_jpeg.h"
#include "l10n/app_localizations.h"
#include "ui/files/file_dialogs.h"
#include "ui/on_worker.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QStandardPaths>
#include <QtConcurrent>
#include <stdexcept>

namespace korvi::publicity {

QFuture<std::optional<QString>> NativePublicityShare::pickPhoto()
{
    const l10n::AppLocalizations &texts = l10n::AppLocalizations::of();
    const QString source = ui::chooseFileToOpen(nullptr, texts.publicityChoosePhoto(), texts.publicityPhotoFilter());
    if (source.isEmpty())
        return core::readyFuture(std::optional<QString>());
    // The prepared file goes to the system temporary folder and is named from the current UTC
    // time.
    return prepare(source, QDir::tempPath(), QDateTime::currentDateTimeUtc());
}

QFuture<std::optional<QString>> NativePublicityShare::prepare(const QString &source, const QString &folder,
                                                              const QDateTime &now)
{
    return ui::onWorker(
        [source, folder, now] { return std::optional<QString>(preparePublicityPhoto(source, folder, now)); });
}

QFuture<std::optional<QString>> NativePublicityShare::savePhoto(const QString &path, const QString &title)
{
    const QString target = ui::chooseFileToSave(nullptr, title, QStringLiteral("publicite-korvi.jpg"),
                                                QStringLiteral("JPEG (*.jpg *.jpeg)"));
    if (target.isEmpty())
        return core::readyFuture(std::optional<QString>());
    // Every step runs on the worker, and each throw ends the future in failure instead of with a
    // path.
    return QtConcurrent::run([path, target] {
        core::refuseShopDatabaseFile(target);
        QFile source(path);
        if (!source.open(QIODevice::ReadOnly))
            throw std::runtime_error("the prepared picture could not be read");
        const QByteArray bytes = source.readAll();
        QSaveFile out(target);
        // QSaveFile writes beside the target and commit replaces it in one step, so a short write
        // or a failed commit leaves no half-written picture at the chosen path.
        if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size() || !out.commit())
            throw std::runtime_error("the picture could not be saved");
        return std::optional<QString>(target);
    });
}

} // namespace korvi::publicity
