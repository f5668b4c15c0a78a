/*
 * Keeps one process-wide current photo folder and its root behind a mutex. The public entry points
 * check the relative folder, choose a base folder (the application-support folder or a given one)
 * and create the directory. They then publish both paths through setCurrent, which dir() and
 * root() read under the same lock. A refused part, a missing base or a failed mkpath each clears
 * the published folder, so readers then see none and not the shop that was current before.
 */
#include "data/photo/photo_paths.h"

#include "data/local/prefs/local_text_file.h"
#include "data/photo/photo_file_name.h"

#include <QDir>
#include <QMutex>
#include <QMutexLocker>
#include <QRegularExpression>
#include <exception>
#include <stdexcept>

namespace korvi::data {

namespace {

QMutex &folderMutex()
{
    // A function-local static is built on first use, and that first construction is thread-safe,
    // so the lock exists before any caller takes it.
    static QMutex mutex;
    return mutex;
}

std::optional<QString> &currentFolder()
{
    static std::optional<QString> folder;
    return folder;
}

std::optional<QString> &currentRoot()
{
    static std::optional<QString> root;
    return root;
}

std::optional<QString> setCurrent(const std::optional<QString> &folder, const std::optional<QString> &root = {})
{
    QMutexLocker lock(&folderMutex());
    currentFolder() = folder;
    // The root is kept only next to a folder, so root() is none exactly when dir() is none.
    currentRoot() = folder ? root : std::nullopt;
    return folder;
}

// The parts of a relative photo folder; a shop id from the account data becomes one
// of them, so each must be a plain identifier that cannot lead elsewhere.
QStringList checkedParts(const QString &relativeFolder)
{
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9-]+$"));
    // Example: "photos/ab-12" gives ["photos", "ab-12"], "photos//x" drops the empty part, and
    // "photos/.." throws on "..".
    const QStringList parts = relativeFolder.split(u'/', Qt::SkipEmptyParts);
    for (const QString &part : parts) {
        if (!plain.match(part).hasMatch())
            throw std::invalid_argument(
                QStringLiteral("dossier de photos invalide : %1").arg(relativeFolder).toStdString());
    }
    return parts;
}

std::optional<QString> prepare(const QString &baseFolder, const QStringList &parts)
{
    if (baseFolder.isEmpty())
        return setCurrent(std::nullopt);
    // Paths are built with "/" separators and turned back into native ones only when they are
    // published.
    QString path = QDir::cleanPath(QDir::fromNativeSeparators(baseFolder));
    for (const QString &part : parts)
        path += u'/' + part;
    // mkpath also succeeds when the folder already exists, so preparing the same shop again keeps
    // its photos.
    if (!QDir().mkpath(path))
        return setCurrent(std::nullopt);
    // The root is "photos" under the base whatever the parts are: base "/s" with parts ["photos",
    // "ab"] gives the folder "/s/photos/ab" and the root "/s/photos".
    const QString root = QDir::cleanPath(QDir::fromNativeSeparators(baseFolder)) + QStringLiteral("/photos");
    return setCurrent(QDir::toNativeSeparators(path), QDir::toNativeSeparators(root));
}

std::optional<QString> supportFolder()
{
    try {
        // When the support folder cannot be found, the result is none, which prepare turns into
        // clearing the current folder.
        return appSupportFolder();
    } catch (const std::exception &) {
        return std::nullopt;
    }
}

std::optional<QString> useShopUnder(const std::optional<QString> &baseFolder, const QString &relativeFolder)
{
    QStringList parts;
    try {
        parts = checkedParts(relativeFolder);
    } catch (const std::invalid_argument &) {
        // Photos must not keep landing in the shop that was active before.
        setCurrent(std::nullopt);
        // The same invalid_argument reaches the caller, after the current folder was cleared.
        throw;
    }
    return prepare(baseFolder.value_or(QString()), parts);
}

} // namespace

std::optional<QString> PhotoPaths::dir()
{
    QMutexLocker lock(&folderMutex());
    return currentFolder();
}

std::optional<QString> PhotoPaths::root()
{
    QMutexLocker lock(&folderMutex());
    return currentRoot();
}

std::optional<QString> PhotoPaths::init()
{
    return useShopUnder(supportFolder(), QStringLiteral("photos"));
}

std::optional<QString> PhotoPaths::useShop(const QString &relativeFolder)
{
    return useShopUnder(supportFolder(), relativeFolder);
}

std::optional<QString> PhotoPaths::useShopIn(const QString &baseFolder, const QString &relativeFolder)
{
    return useShopUnder(baseFolder, relativeFolder);
}

std::optional<QString> PhotoPaths::resolve(const QString &value)
{
    return resolvePhotoPath(value, dir());
}

} // namespace korvi::data
