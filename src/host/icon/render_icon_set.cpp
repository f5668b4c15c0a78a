// A build-time tool: renders the program's icon, drawn once as SVG, at every size the
// desktops ask for, as PNG images and as one Windows icon file holding them all.
//
//   render_icon_set <icon.svg> <output folder> <name>
//
// writes "<name>-<N>.png" for N in 16, 20, 24, 32, 40, 48, 64, 128 and 256, and
// "<name>.ico". Each size is rendered from the drawing itself, not scaled down from a
// bigger image, so that the small ones stay sharp. Ends with 1 and a message on
// standard error when the drawing cannot be read or a file cannot be written.

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageWriter>
#include <QList>
#include <QPainter>
#include <QSaveFile>
#include <QSvgRenderer>
#include <QtEndian>

#include <cstdio>

namespace {

constexpr int kIconSizes[] = {16, 20, 24, 32, 40, 48, 64, 128, 256};

// The sizes of an ICO file's header and of one entry of its directory.
constexpr int kIcoHeaderSize = 6;
constexpr int kIcoEntrySize = 16;

bool fail(const QString &message)
{
    std::fprintf(stderr, "render_icon_set: %s\n", qPrintable(message));
    return false;
}

QImage render(QSvgRenderer &drawing, int size)
{
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    drawing.render(&painter, QRectF(0, 0, size, size));
    painter.end();
    return image.convertToFormat(QImage::Format_ARGB32);
}

QByteArray encode(const QImage &image, const char *format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    return writer.write(image) ? bytes : QByteArray();
}

// One image of an ICO file: the 8 bytes of its directory entry that describe it (width,
// height, colours, reserved, planes, bits per pixel) and its data.
struct IcoImage
{
    QByteArray description;
    QByteArray data;
};

// Up to 128 pixels, the 32-bit bitmap with its mask that every reader of ICO files
// understands, as Qt's own ICO writer makes it for a file of one image; at 256 pixels a
// PNG, as Windows expects it there.
bool icoImage(const QImage &image, IcoImage &out)
{
    if (image.width() >= 256) {
        out.data = encode(image, "png");
        if (out.data.isEmpty())
            return fail(QStringLiteral("the 256-pixel image cannot be encoded as PNG"));
        out.description = QByteArray(8, '\0');
        out.description[4] = 1;  // planes
        out.description[6] = 32; // bits per pixel
        return true;
    }
    const QByteArray single = encode(image, "ico");
    if (single.size() < kIcoHeaderSize + kIcoEntrySize)
        return fail(QStringLiteral("Qt's ICO writer is missing or failed at %1 pixels").arg(image.width()));
    const uchar *entry = reinterpret_cast<const uchar *>(single.constData()) + kIcoHeaderSize;
    const quint32 length = qFromLittleEndian<quint32>(entry + 8);
    const quint32 offset = qFromLittleEndian<quint32>(entry + 12);
    if (qFromLittleEndian<quint16>(single.constData() + 4) != 1 || offset + qint64(length) > single.size())
        return fail(QStringLiteral("Qt's ICO writer wrote an unexpected file at %1 pixels").arg(image.width()));
    out.description = single.mid(kIcoHeaderSize, 8);
    out.data = single.mid(offset, length);
    return true;
}

// The ICO container: a header, the directory of the images, then their data in order.
QByteArray icoFile(const QList<IcoImage> &images)
{
    QByteArray file;
    auto append16 = [&file](quint16 value) {
        const quint16 le = qToLittleEndian(value);
        file.append(reinterpret_cast<const char *>(&le), 2);
    };
    auto append32 = [&file](quint32 value) {
        const quint32 le = qToLittleEndian(value);
        file.append(reinterpret_cast<const char *>(&le), 4);
    };
    append16(0); // reserved
    append16(1); // an icon, not a cursor
    append16(quint16(images.size()));
    quint32 offset = kIcoHeaderSize + kIcoEntrySize * quint32(images.size());
    for (const IcoImage &image : images) {
        file.append(image.description);
        append32(quint32(image.data.size()));
        append32(offset);
        offset += quint32(image.data.size());
    }
    for (const IcoImage &image : images)
        file.append(image.data);
    return file;
}

bool save(const QString &path, const QByteArray &bytes)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        return fail(QStringLiteral("%1 cannot be written: %2").arg(path, file.errorString()));
    return true;
}

bool renderIconSet(const QString &svgPath, const QString &folder, const QString &name)
{
    QSvgRenderer drawing(svgPath);
    if (!drawing.isValid())
        return fail(QStringLiteral("%1 is not a drawing that can be read").arg(svgPath));
    if (!QDir().mkpath(folder))
        return fail(QStringLiteral("the folder %1 cannot be made").arg(folder));
    QList<IcoImage> icoImages;
    for (int size : kIconSizes) {
        const QImage image = render(drawing, size);
        const QByteArray png = encode(image, "png");
        if (png.isEmpty())
            return fail(QStringLiteral("the %1-pixel image cannot be encoded as PNG").arg(size));
        if (!save(QDir(folder).filePath(QStringLiteral("%1-%2.png").arg(name).arg(size)), png))
            return false;
        IcoImage entry;
        if (!icoImage(image, entry))
            return false;
        icoImages.append(entry);
    }
    return save(QDir(folder).filePath(name + QStringLiteral(".ico")), icoFile(icoImages));
}

} // namespace

int main(int argc, char *argv[])
{
    // The image writers are plugins, found through the application's library paths.
    QCoreApplication application(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() != 4) {
        std::fprintf(stderr, "usage: render_icon_set <icon.svg> <output folder> <name>\n");
        return 2;
    }
    return renderIconSet(arguments.at(1), arguments.at(2), arguments.at(3)) ? 0 : 1;
}
