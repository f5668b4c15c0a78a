#include "features/publicity/publicity_jpeg.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>
#include <QPainter>
#include <QSaveFile>
#include <stdexcept>

namespace korvi::publicity {

QByteArray publicityJpeg(const QByteArray &bytes)
{
    QBuffer input;
    input.setData(bytes);
    input.open(QIODevice::ReadOnly);
    QImageReader reader(&input);
    reader.setAutoTransform(true);
    QImage image = reader.read();
    if (image.isNull())
        throw std::invalid_argument("Invalid image");

    if (image.width() > kPublicityMaxSide || image.height() > kPublicityMaxSide) {
        image = image.width() >= image.height()
                    ? image.scaledToWidth(kPublicityMaxSide, Qt::SmoothTransformation)
                    : image.scaledToHeight(kPublicityMaxSide, Qt::SmoothTransformation);
    }
    if (image.hasAlphaChannel()) {
        QImage flat(image.size(), QImage::Format_RGB32);
        flat.fill(Qt::white);
        QPainter painter(&flat);
        painter.drawImage(0, 0, image);
        painter.end();
        image = flat;
    }

    QByteArray jpeg;
    QBuffer output(&jpeg);
    output.open(QIODevice::WriteOnly);
    QImageWriter writer(&output, "jpeg");
    writer.setQuality(88);
    if (!writer.write(image.convertToFormat(QImage::Format_RGB32)))
        throw std::runtime_error("the JPEG could not be written");
    return jpeg;
}

QString preparePublicityPhoto(const QString &source, const QString &folder, const QDateTime &now)
{
    QFile file(source);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("the picture could not be read");
    const QByteArray jpeg = publicityJpeg(file.readAll());
    const QString path = folder + QStringLiteral("/publicity-")
                         + QString::number(now.toMSecsSinceEpoch() * 1000) + QStringLiteral(".jpg");
    QSaveFile out(path);
    if (!out.open(QIODevice::WriteOnly) || out.write(jpeg) != jpeg.size() || !out.commit())
        throw std::runtime_error("the prepared picture could not be written");
    return path;
}

} // namespace korvi::publicity
