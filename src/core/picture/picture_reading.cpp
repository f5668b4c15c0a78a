#include "core/picture/picture_reading.h"

#include "core/picture/unusable_picture.h"

#include <QBuffer>
#include <QImageReader>
#include <algorithm>

namespace korvi::core {

namespace {

// Whether `size` pixels of `format` need more memory than the image readers may take.
// Counted at 32 bits a pixel at least: the picture is resized and encoded in 32 bits,
// whatever depth it was stored in.
bool tooManyPixels(const QSize &size, QImage::Format format)
{
    const qint64 limitMegabytes = QImageReader::allocationLimit();
    if (limitMegabytes <= 0 || !size.isValid())
        return false;
    const int bits
        = format == QImage::Format_Invalid ? 32 : std::max(32, int(QImage::toPixelFormat(format).bitsPerPixel()));
    return qint64(size.width()) * size.height() > limitMegabytes * 1024 * 1024 / (bits / 8);
}

// A marker that starts a segment or ends the picture; not a stuffed 0xFF of the
// entropy-coded data (0x00), a fill byte (0xFF) or a restart marker (0xD0 to 0xD7),
// which belong to a scan.
bool endsAScan(quint8 marker)
{
    return marker != 0x00 && marker != 0xFF && (marker < 0xD0 || marker > 0xD7);
}

// Whether JPEG data reaches the end-of-image marker (0xFFD9) of its picture: segments
// are followed by their lengths and each scan's data up to the marker after it. Bytes
// after that marker (a second picture some cameras append) do not matter.
bool jpegReachesItsEnd(const QByteArray &bytes)
{
    const auto at = [&bytes](qsizetype i) { return quint8(bytes.at(i)); };
    const qsizetype size = bytes.size();
    if (size < 4 || at(0) != 0xFF || at(1) != 0xD8)
        return false;
    qsizetype pos = 2;
    for (;;) {
        // Stray bytes before a marker are skipped, as the decoder does.
        while (pos < size && at(pos) != 0xFF)
            ++pos;
        while (pos < size && at(pos) == 0xFF)
            ++pos;
        if (pos >= size)
            return false;
        const quint8 marker = at(pos++);
        if (marker == 0xD9)
            return true;
        if (marker == 0x00 || marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7))
            continue; // no length follows
        if (pos + 2 > size)
            return false;
        const qsizetype length = (qsizetype(at(pos)) << 8) | at(pos + 1);
        if (length < 2)
            return false;
        pos += length;
        if (marker == 0xDA) {
            while (pos + 1 < size && !(at(pos) == 0xFF && endsAScan(at(pos + 1))))
                ++pos;
            if (pos + 1 >= size)
                return false;
        }
    }
}

} // namespace

QImage readPicture(const QByteArray &bytes)
{
    QBuffer input;
    input.setData(bytes);
    input.open(QIODevice::ReadOnly);
    QImageReader reader(&input);
    reader.setAutoTransform(true);
    if (!reader.canRead())
        throw UnusablePicture(ErrorCode::pictureDamaged, "Invalid image");
    if (tooManyPixels(reader.size(), reader.imageFormat()))
        throw UnusablePicture(ErrorCode::pictureTooLarge, "the picture has too many pixels to be decoded");
    if (reader.format() == "jpeg" && !jpegReachesItsEnd(bytes))
        throw UnusablePicture(ErrorCode::pictureDamaged, "the JPEG data stops before its end");
    const QImage image = reader.read();
    if (image.isNull())
        throw UnusablePicture(ErrorCode::pictureDamaged,
                              "the picture could not be decoded: " + reader.errorString().toStdString());
    // Formats whose header gives no size are measured once decoded.
    if (tooManyPixels(image.size(), image.format()))
        throw UnusablePicture(ErrorCode::pictureTooLarge, "the picture has too many pixels to be used");
    return image;
}

} // namespace korvi::core
