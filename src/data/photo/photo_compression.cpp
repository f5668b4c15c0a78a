#include "data/photo/photo_compression.h"

#include <QBuffer>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>
#include <QPainter>
#include <QPromise>
#include <QtConcurrent/QtConcurrentRun>
#include <algorithm>
#include <exception>
#include <stdexcept>

namespace korvi::data {

namespace {

std::optional<QImage> decode(const QByteArray &bytes)
{
    if (bytes.isEmpty())
        return std::nullopt;
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    // Camera pictures are often stored sideways with an EXIF orientation tag.
    reader.setAutoTransform(true);
    QImage image = reader.read();
    if (image.isNull())
        return std::nullopt;
    return image;
}

int longerSide(const QImage &image)
{
    return std::max(image.width(), image.height());
}

QByteArray encode(const QImage &decoded)
{
    QImage image = decoded;
    if (longerSide(image) > kPhotoMaxSide) {
        image = image.width() >= image.height()
                    ? image.scaledToWidth(kPhotoMaxSide, Qt::SmoothTransformation)
                    : image.scaledToHeight(kPhotoMaxSide, Qt::SmoothTransformation);
        if (image.isNull())
            throw std::runtime_error("Impossible de réduire la photo");
    }
    if (image.hasAlphaChannel()) {
        // JPEG has no transparency: without a background, transparent pixels would
        // come out black.
        QImage flat(image.size(), QImage::Format_RGB32);
        flat.fill(Qt::white);
        QPainter painter(&flat);
        painter.drawImage(0, 0, image);
        painter.end();
        image = flat;
    }
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setQuality(kPhotoJpegQuality);
    if (!writer.write(image))
        throw std::runtime_error(
            QStringLiteral("Impossible de compresser la photo : %1").arg(writer.errorString()).toStdString());
    return jpeg;
}

using PhotoResult = std::optional<QByteArray>;

QFuture<PhotoResult> runJob(PhotoResult (*operation)(const QByteArray &), QByteArray bytes)
{
    // Through a promise, so that the caller receives the worker's own exception
    // rather than a wrapper around it.
    return QtConcurrent::run(
        [operation](QPromise<PhotoResult> &promise, const QByteArray &input) {
            try {
                promise.addResult(operation(input));
            } catch (...) {
                promise.setException(std::current_exception());
            }
        },
        std::move(bytes));
}

} // namespace

std::optional<QByteArray> compressPhoto(const QByteArray &bytes)
{
    const std::optional<QImage> image = decode(bytes);
    if (!image)
        return std::nullopt;
    return encode(*image);
}

std::optional<QByteArray> shrinkIfTooBig(const QByteArray &bytes)
{
    const std::optional<QImage> image = decode(bytes);
    if (!image || longerSide(*image) <= kPhotoMaxSide)
        return std::nullopt;
    return encode(*image);
}

QFuture<std::optional<QByteArray>> compressPhotoJob(QByteArray bytes)
{
    return runJob(&compressPhoto, std::move(bytes));
}

QFuture<std::optional<QByteArray>> shrinkIfTooBigJob(QByteArray bytes)
{
    return runJob(&shrinkIfTooBig, std::move(bytes));
}

} // namespace korvi::data
