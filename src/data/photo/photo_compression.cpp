#include "data/photo/photo_compression.h"

#include "core/picture/picture_shrinking.h"
#include "core/picture/unusable_picture.h"

#include <QBuffer>
#include <QImageReader>
#include <QPromise>
#include <QtConcurrent/QtConcurrentRun>
#include <algorithm>
#include <exception>

namespace korvi::data {

namespace {

const core::PictureShrinking kPhotoShrinking{.maxSide = kPhotoMaxSide, .jpegQuality = kPhotoJpegQuality};

// The picture's longer side, read from its header where the format gives it (turning a
// picture a quarter keeps its longer side), else from the decoded pixels. None for bytes
// that are no picture.
std::optional<int> longerSide(const QByteArray &bytes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    QSize size = reader.size();
    if (!size.isValid())
        size = reader.read().size();
    if (!size.isValid() || size.isEmpty())
        return std::nullopt;
    return std::max(size.width(), size.height());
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
    try {
        return compressPickedPhoto(bytes);
    } catch (const core::UnusablePicture &) {
        return std::nullopt; // the caller keeps the bytes as they are
    }
}

QByteArray compressPickedPhoto(const QByteArray &bytes)
{
    return core::shrinkPicture(bytes, kPhotoShrinking);
}

std::optional<QByteArray> shrinkIfTooBig(const QByteArray &bytes)
{
    const std::optional<int> side = longerSide(bytes);
    if (!side || *side <= kPhotoMaxSide)
        return std::nullopt;
    return compressPhoto(bytes);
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
