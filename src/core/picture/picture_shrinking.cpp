#include "core/picture/picture_shrinking.h"

#include <QBuffer>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>
#include <QPainter>
#include <stdexcept>

namespace korvi::core {

QByteArray shrinkPicture(const QByteArray &bytes, const PictureShrinking &how)
{
    QBuffer input;
    input.setData(bytes);
    input.open(QIODevice::ReadOnly);
    QImageReader reader(&input);
    reader.setAutoTransform(true);
    QImage image = reader.read();
    if (image.isNull())
        throw std::invalid_argument("Invalid image");

    if (image.width() > how.maxSide || image.height() > how.maxSide) {
        image = image.width() >= image.height() ? image.scaledToWidth(how.maxSide, Qt::SmoothTransformation)
                                                : image.scaledToHeight(how.maxSide, Qt::SmoothTransformation);
    }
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
    if (!writer.write(asPng ? image : image.convertToFormat(QImage::Format_RGB32)))
        throw std::runtime_error("the picture could not be written: " + writer.errorString().toStdString());
    return encoded;
}

} // namespace korvi::core
