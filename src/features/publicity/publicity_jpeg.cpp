/*
 * Turns a picture file into the JPEG used for promotions and writes it to a folder under a
 * time-based name.
 */
#include "features/publicity/publicity_jpeg.h"

#include "core/appinfo/shop_file_name.h"
#include "core/picture/picture_shrinking.h"

#include <QFile>
#include <QSaveFile>
#include <stdexcept>

namespace korvi::publicity {

QByteArray publicityJpeg(const QByteArray &bytes)
{
    return core::shrinkPicture(bytes, {.maxSide = kPublicityMaxSide, .jpegQuality = 88});
}

QString preparePublicityPhoto(const QString &source, const QString &folder, const QDateTime &now)
{
    core::refuseShopDatabaseFile(source);
    QFile file(source);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("the picture could not be read");
    const QByteArray jpeg = publicityJpeg(file.readAll());
    // The number is the milliseconds of `now` times 1000, so 12345 ms gives
    // "publicity-12345000.jpg".
    const QString path = folder + QStringLiteral("/publicity-")
                         + QString::number(now.toMSecsSinceEpoch() * 1000) + QStringLiteral(".jpg");
    QSaveFile out(path);
    // A write shorter than the data or a failed commit throws, and QSaveFile then leaves no file
    // at the path.
    if (!out.open(QIODevice::WriteOnly) || out.write(jpeg) != jpeg.size() || !out.commit())
        throw std::runtime_error("the prepared picture could not be written");
    return path;
}

} // namespace korvi::publicity
