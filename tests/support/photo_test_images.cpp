#include "support/photo_test_images.h"

#include <QBuffer>
#include <QImageReader>
#include <QImageWriter>
#include <QtEndian>

namespace korvi::test {

QByteArray pictureBytes(int width, int height, const char *format)
{
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < width; ++x)
            line[x] = qRgb(x * 255 / width, y * 255 / height, 90);
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    writer.write(image);
    return bytes;
}

QByteArray jpegWithOrientation(int width, int height, quint16 orientation)
{
    const QByteArray jpeg = pictureBytes(width, height, "jpeg");

    // A big-endian TIFF block with one IFD entry: tag 0x0112 (orientation), type SHORT.
    QByteArray tiff("MM\x00\x2a\x00\x00\x00\x08", 8);
    tiff += QByteArray("\x00\x01", 2);
    tiff += QByteArray("\x01\x12\x00\x03\x00\x00\x00\x01", 8);
    quint16 value = qToBigEndian(orientation);
    tiff += QByteArray(reinterpret_cast<const char *>(&value), 2);
    tiff += QByteArray("\x00\x00", 2);
    tiff += QByteArray("\x00\x00\x00\x00", 4);

    const QByteArray payload = QByteArray("Exif\x00\x00", 6) + tiff;
    quint16 length = qToBigEndian(quint16(payload.size() + 2));
    const QByteArray app1 = QByteArray("\xff\xe1", 2) + QByteArray(reinterpret_cast<const char *>(&length), 2)
                            + payload;

    // After the start-of-image marker and the JFIF segment the writer puts first.
    int insertAt = 2;
    if (jpeg.mid(2, 2) == QByteArray("\xff\xe0", 2))
        insertAt = 4 + ((quint8(jpeg[4]) << 8) | quint8(jpeg[5]));
    return jpeg.left(insertAt) + app1 + jpeg.mid(insertAt);
}

QImage decodeRaw(const QByteArray &bytes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setAutoTransform(false);
    return reader.read();
}

} // namespace korvi::test
