/*
 * Shrinks a picture that the user gives for storage: readPicture decodes and checks it, shrunkSize
 * fits it inside a square bound while keeping its proportions, then the result is encoded as JPEG,
 * or as PNG when that is allowed and the picture has transparency.
 */
#include "core/picture/picture_shrinking.h"

#include "core/picture/picture_reading.h"

#include <QBuffer>
#include <QImage>
#include <QImageWriter>
#include <QPainter>
#include <algorithm>
#include <stdexcept>

namespace korvi::core {

QSize shrunkSize(const QSize &size, const QSize &bound)
{
    // An empty size, or one already inside the bound, is returned unchanged, so pictures are never
    // enlarged.
    if (size.isEmpty() || (size.width() <= bound.width() && size.height() <= bound.height()))
        return size;
    // The smaller ratio fits both sides: 4000×3000 in 1000×1000 gives factor 0.25 and 1000×750.
    const double factor = std::min(double(bound.width()) / size.width(), double(bound.height()) / size.height());
    // Rounded to the nearest pixel; the shorter side of a thin picture would otherwise
    // come to nothing.
    return QSize(std::max(1, qRound(size.width() * factor)), std::max(1, qRound(size.height() * factor)));
}

QByteArray shrinkPicture(const QByteArray &bytes, const PictureShrinking &how)
{
    QImage image = readPicture(bytes);

    const QSize shrunk = shrunkSize(image.size(), QSize(how.maxSide, how.maxSide));
    if (shrunk != image.size())
        image = image.scaled(shrunk, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    // A picture without an alpha channel always becomes JPEG, even when PNG is allowed.
    const bool asPng = how.transparentAsPng && image.hasAlphaChannel();
    if (image.hasAlphaChannel() && !asPng) {
        // Without a background, transparent pixels would come out black.
        QImage flat(image.size(), QImage::Format_RGB32);
        flat.fill(Qt::white);
        QPainter painter(&flat);
        painter.drawImage(0, 0, image);
        painter.end();
        image = flat;
    }

    QByteArray encoded;
    QBuffer output(&encoded);
    output.open(QIODevice::WriteOnly);
    QImageWriter writer(&output, asPng ? "png" : "jpeg");
    if (!asPng)
        writer.setQuality(how.jpegQuality);
    // JPEG output gets a 32-bit format without alpha; a write failure throws std::runtime_error,
    // not UnusablePicture.
    if (!writer.write(asPng ? image : image.convertToFormat(QImage::Format_RGB32)))
        throw std::runtime_error("the picture could not be written: " + writer.errorString().toStdString());
    return encoded;
}

} // namespace korvi::core
