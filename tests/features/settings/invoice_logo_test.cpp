/*
 * Checks desktopInvoiceLogo, which turns encoded picture bytes into a stored logo. The long side
 * is brought down to 600 pixels with proportions kept, a picture tagged as turned is stored
 * upright, transparency is kept as PNG while the rest becomes JPEG, and bytes that are not a
 * picture throw std::invalid_argument. Two helpers build a transparent PNG and read the format
 * back from the bytes themselves.
 */
#include "features/settings/invoice_logo.h"
#include "support/photo_test_images.h"

#include <QBuffer>
#include <QImage>
#include <QImageReader>
#include <QPainter>

#include <gtest/gtest.h>
#include <stdexcept>

namespace korvi::settings {
namespace {

// A picture with transparent corners, stored as PNG.
QByteArray transparentPng(int width, int height)
{
    // The image is filled transparent and an ellipse is drawn over it, so its corners stay
    // transparent and the result must keep an alpha channel.
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setBrush(Qt::darkMagenta);
    painter.drawEllipse(QRect(0, 0, width, height));
    painter.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "png");
    return bytes;
}

QByteArray formatOf(const QByteArray &bytes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    // The format is read from the content of the bytes, since there is no file name to go by.
    return QImageReader(&buffer).format();
}

TEST(InvoiceLogo, LongSidesComeDownTo600AndTransparencyStaysPng)
{
    const struct
    {
        const char *name;
        QByteArray input;
        QSize size;
        QByteArray format;
    } cases[] = {
        {"landscape photo", test::pictureBytes(1200, 800, "jpeg"), QSize(600, 400), "jpeg"},
        {"portrait with transparency", transparentPng(300, 900), QSize(200, 600), "png"},
        {"small square", test::pictureBytes(500, 500, "png"), QSize(500, 500), "jpeg"},
        {"square above the limit", test::pictureBytes(900, 900, "png"), QSize(600, 600), "jpeg"},
    };
    for (const auto &c : cases) {
        const QByteArray logo = desktopInvoiceLogo(c.input);
        EXPECT_EQ(formatOf(logo), c.format) << c.name;
        const QImage decoded = QImage::fromData(logo);
        EXPECT_EQ(decoded.size(), c.size) << c.name;
        if (c.format == "png") {
            EXPECT_TRUE(decoded.hasAlphaChannel()) << c.name;
        }
    }
}

TEST(InvoiceLogo, APictureTakenSidewaysIsStoredUpright)
{
    // Stored 1000 × 400 with the tag "turn a quarter": shown 400 × 1000, so 240 × 600.
    const QByteArray logo = desktopInvoiceLogo(test::jpegWithOrientation(1000, 400, 6));
    EXPECT_EQ(test::decodeRaw(logo).size(), QSize(240, 600));
}

TEST(InvoiceLogo, BytesThatAreNoPictureAreRefused)
{
    EXPECT_THROW(desktopInvoiceLogo(QByteArray("ceci n'est pas une image")), std::invalid_argument);
    // Empty input is refused the same way as bytes that are not a picture.
    EXPECT_THROW(desktopInvoiceLogo(QByteArray()), std::invalid_argument);
}

} // namespace
} // namespace korvi::settings
