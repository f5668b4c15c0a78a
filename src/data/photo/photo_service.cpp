#include "data/photo/photo_service.h"

#include "core/appinfo/shop_file_name.h"
#include "data/photo/photo_compression.h"
#include "data/photo/photo_file_name.h"
#include "data/photo/photo_paths.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QPromise>
#include <QSaveFile>
#include <QtConcurrent/QtConcurrentRun>
#include <exception>
#include <stdexcept>

namespace korvi::data {

namespace {

using PickResult = std::optional<QString>;

QByteArray readPicked(const QString &path)
{
    core::refuseShopDatabaseFile(path);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error(
            QStringLiteral("Impossible de lire la photo %1 : %2").arg(path, file.errorString()).toStdString());
    return file.readAll();
}

void writePhoto(const QString &path, const QByteArray &bytes)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        throw std::runtime_error(
            QStringLiteral("Impossible d'enregistrer la photo %1 : %2").arg(path, file.errorString()).toStdString());
}

QString storePicked(const QString &pickedFile, const QString &folder, const PhotoService::Clock &nowMs)
{
    // A file that is no picture, or a picture too large to decode or cut short, is
    // refused before anything is written: kept as it is, it would only show as an empty
    // thumbnail.
    const QByteArray jpeg = compressPickedPhoto(readPicked(pickedFile));
    const QString name = newPhotoFileName(nowMs(), QStringLiteral("jpg"));
    writePhoto(QDir(QDir::fromNativeSeparators(folder)).filePath(name), jpeg);
    return name;
}

} // namespace

PhotoService::PhotoService(Clock nowMs)
    : m_nowMs(nowMs ? std::move(nowMs) : Clock([] { return QDateTime::currentMSecsSinceEpoch(); }))
{
}

QFuture<std::optional<QString>> PhotoService::pick(const std::optional<QString> &pickedFile) const
{
    if (!pickedFile || pickedFile->isEmpty())
        return QtFuture::makeReadyFuture(PickResult());
    std::optional<QString> folder = PhotoPaths::dir();
    if (!folder)
        folder = PhotoPaths::init();
    if (!folder)
        return QtFuture::makeReadyFuture(PickResult());

    // Reading, decoding, shrinking and writing a camera picture would freeze the screen.
    return QtConcurrent::run(
        [nowMs = m_nowMs](QPromise<PickResult> &promise, const QString &file, const QString &target) {
            try {
                promise.addResult(PickResult(storePicked(file, target, nowMs)));
            } catch (...) {
                promise.setException(std::current_exception());
            }
        },
        *pickedFile, *folder);
}

bool PhotoService::discard(const QString &fileName)
{
    // A stored value may be an older full path shared with other products: only the
    // names that pick() makes are ours to remove.
    if (!isPhotoFileName(fileName))
        return false;
    const std::optional<QString> path = PhotoPaths::resolve(fileName);
    return path && QFile::remove(*path);
}

} // namespace korvi::data
