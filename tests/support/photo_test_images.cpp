/*
 * Builds picture bytes for tests. pictureBytes encodes a gradient through Qt's image writers.
 * blackPng puts a PNG together chunk by chunk with zlib without ever allocating its pixels, and
 * keeps one copy per size behind a mutex. unusablePictures combines these with cutShort into
 * oversize or damaged files. jpegWithOrientation splices a hand-built EXIF segment into a JPEG,
 * and decodeRaw reads bytes back without Qt applying that orientation.
 */
#include "support/photo_test_images.h"

#include <QBuffer>
#include <QImageReader>
#include <QImageWriter>
#include <QMutex>
#include <QMutexLocker>
#include <QtEndian>
#include <algorithm>
#include <map>
#include <utility>
#include <vector>
#include <zlib.h>

namespace korvi::test {

QByteArray pictureBytes(int width, int height, const char *format)
{
    // Red rises from left to right and green from top to bottom, while blue stays at 90. Because
    // of integer division, x = 1199 of 1200 gives red 254.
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

namespace {

void appendBigEndian(QByteArray &out, quint32 value)
{
    // PNG stores every length, size and CRC big-endian.
    const quint32 big = qToBigEndian(value);
    out.append(reinterpret_cast<const char *>(&big), 4);
}

void appendChunk(QByteArray &png, const char *type, const QByteArray &data)
{
    // The length counts the data only, while the CRC-32 covers the type and the data but not the
    // length.
    appendBigEndian(png, quint32(data.size()));
    const QByteArray typed = QByteArray(type, 4) + data;
    png += typed;
    appendBigEndian(png, quint32(crc32(0, reinterpret_cast<const Bytef *>(typed.constData()), uInt(typed.size()))));
}

// The zlib stream of `count` zero bytes: every row of a black picture is its filter
// byte (0, none) and zero samples. Run-length matching keeps it quick.
QByteArray deflatedZeros(qint64 count)
{
    z_stream stream{};
    // The Z_RLE strategy looks only for matches at distance 1, which covers a run of zeros
    // completely.
    deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, 15, 8, Z_RLE);
    std::vector<Bytef> zeros(1 << 20, 0);
    std::vector<Bytef> out(1 << 20);
    QByteArray deflated;
    qint64 left = count;
    int flush = Z_NO_FLUSH;
    do {
        // Input is fed at most 1 MiB at a time from one shared zero buffer, so memory stays near 2
        // MiB whatever the count. The last step is sent with Z_FINISH.
        const qint64 step = std::min<qint64>(left, qint64(zeros.size()));
        left -= step;
        flush = left == 0 ? Z_FINISH : Z_NO_FLUSH;
        stream.next_in = zeros.data();
        stream.avail_in = uInt(step);
        // The output buffer is drained until deflate leaves room in it, which means all of this
        // step's input has been taken in.
        do {
            stream.next_out = out.data();
            stream.avail_out = uInt(out.size());
            deflate(&stream, flush);
            deflated.append(reinterpret_cast<const char *>(out.data()), qsizetype(out.size() - stream.avail_out));
        } while (stream.avail_out == 0);
    } while (flush != Z_FINISH);
    deflateEnd(&stream);
    return deflated;
}

} // namespace

QByteArray blackPng(int width, int height)
{
    static QMutex mutex;
    static std::map<std::pair<int, int>, QByteArray> made;
    const QMutexLocker lock(&mutex);
    // On a first request, operator[] inserts an empty entry, and an empty value means the picture
    // is not made yet. The reference stays valid because std::map never moves its nodes.
    QByteArray &png = made[{width, height}];
    if (!png.isEmpty())
        return png;
    QByteArray header;
    appendBigEndian(header, quint32(width));
    appendBigEndian(header, quint32(height));
    // Bit depth 8, colour type 2, compression 0, filter 0 and interlace 0.
    header.append("\x08\x02\x00\x00\x00", 5); // 8 bits a sample, RGB, no interlace
    png = QByteArray("\x89PNG\r\n\x1A\n", 8);
    appendChunk(png, "IHDR", header);
    // Each row is one filter byte plus 3 bytes a pixel: 20000 × 20000 gives 20000 × 60001 =
    // 1,200,020,000 zero bytes. The sum is done in qint64 so that larger sizes cannot overflow
    // int.
    appendChunk(png, "IDAT", deflatedZeros(qint64(height) * (1 + 3 * qint64(width))));
    appendChunk(png, "IEND", QByteArray());
    return png;
}

QByteArray cutShort(const QByteArray &bytes, int percent)
{
    // The cut is rounded down, so 1000 bytes at 10 keeps 100 bytes.
    return bytes.left(bytes.size() * percent / 100);
}

QList<UnusablePictureFile> unusablePictures()
{
    const QByteArray jpeg = pictureBytes(1200, 900, "jpeg");
    return {
        {QStringLiteral("immense.png"), blackPng(20000, 20000), true},
        {QStringLiteral("coupee-10.jpg"), cutShort(jpeg, 10), false},
        {QStringLiteral("coupee-50.jpg"), cutShort(jpeg, 50), false},
        {QStringLiteral("coupee-90.jpg"), cutShort(jpeg, 90), false},
        {QStringLiteral("coupee-50.png"), cutShort(pictureBytes(1200, 900, "png"), 50), false},
        {QStringLiteral("faux.png"), QByteArray("ceci n'est pas une image\n"), false},
    };
}

QByteArray jpegWithOrientation(int width, int height, quint16 orientation)
{
    const QByteArray jpeg = pictureBytes(width, height, "jpeg");

    // A big-endian TIFF block with one IFD entry: tag 0x0112 (orientation), type SHORT.
    QByteArray tiff("MM\x00\x2a\x00\x00\x00\x08", 8);
    tiff += QByteArray("\x00\x01", 2);
    // The entry holds tag 0x0112, type 3 (SHORT) and count 1. Its value is left-aligned in a
    // 4-byte field, then 2 padding bytes follow, and a next-IFD offset of 0 ends the list.
    tiff += QByteArray("\x01\x12\x00\x03\x00\x00\x00\x01", 8);
    quint16 value = qToBigEndian(orientation);
    tiff += QByteArray(reinterpret_cast<const char *>(&value), 2);
    tiff += QByteArray("\x00\x00", 2);
    tiff += QByteArray("\x00\x00\x00\x00", 4);

    const QByteArray payload = QByteArray("Exif\x00\x00", 6) + tiff;
    // The APP1 length counts its own 2 bytes plus the payload, but not the marker.
    quint16 length = qToBigEndian(quint16(payload.size() + 2));
    const QByteArray app1
        = QByteArray("\xff\xe1", 2) + QByteArray(reinterpret_cast<const char *>(&length), 2) + payload;

    // After the start-of-image marker and the JFIF segment the writer puts first.
    int insertAt = 2;
    // After the 2-byte start marker, an APP0 segment's length at offsets 4 and 5 includes its own
    // 2 bytes, so the segment ends at 4 + length. For example, a length of 16 inserts at 20.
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
    // With auto-transform off, Qt does not rotate the picture by its EXIF tag, so the decoded
    // image keeps the stored width × height.
    reader.setAutoTransform(false);
    return reader.read();
}

} // namespace korvi::test
