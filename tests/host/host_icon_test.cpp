/*
 * Checks the program's icon in three places: the PNG file for each size, the Windows .ico bundle,
 * and the window icon the application sets. One helper samples pixels at fixed points of a
 * 256-unit grid scaled to each size, so every rendering is held to the same colour rules.
 */
#include "host/main_window.h"
#include "host/run_host.h"

#include <QApplication>
#include <QColor>
#include <QDir>
#include <QFile>
#include <QIcon>
#include <QImage>
#include <QImageReader>
#include <QtEndian>
#include <algorithm>
#include <gtest/gtest.h>

namespace korvi::host {
namespace {

// Ascending order; the .ico directory entries and the sorted sizes of the application icon must
// follow it.
const QList<int> kSizes{16, 20, 24, 32, 40, 48, 64, 128, 256};

// The icon's colours at points of its 256-unit drawing, whatever the size it is rendered
// at: outside the rounded corners, on the gradient's violet and pink ends, and on the
// stem of the white "K".
void expectTheBrandsIcon(const QImage &image, int size)
{
    ASSERT_FALSE(image.isNull()) << size;
    ASSERT_EQ(image.size(), QSize(size, size));
    // Drawing units become pixels by integer division, e.g. point 48 at size 16 is pixel 48*16/256
    // = 3.
    auto at = [&](int x, int y) { return image.pixelColor(x * size / 256, y * size / 256); };
    EXPECT_EQ(image.pixelColor(0, 0).alpha(), 0) << size;
    EXPECT_EQ(image.pixelColor(size - 1, size - 1).alpha(), 0) << size;

    const QColor violet = at(48, 48);
    EXPECT_EQ(violet.alpha(), 255) << size;
    // Colours are checked by channel margins, not exact values: violet needs blue above red by
    // more than 60.
    EXPECT_GT(violet.blue(), violet.red() + 60) << size << " " << violet.name().toStdString();
    const QColor pink = at(208, 208);
    EXPECT_EQ(pink.alpha(), 255) << size;
    EXPECT_GT(pink.red(), pink.blue() + 20) << size << " " << pink.name().toStdString();
    EXPECT_LT(pink.green(), 100) << size;

    const QColor mark = at(55, 128);
    // The white mark needs each of its three channels at 230 or more, so the smallest is compared.
    EXPECT_GE(qMin(mark.red(), qMin(mark.green(), mark.blue())), 230) << size << " " << mark.name().toStdString();
}

class HostIconFileTest : public ::testing::TestWithParam<int>
{
};

TEST_P(HostIconFileTest, IsRenderedAtItsSizeWithTheMarkOnTheGradient)
{
    const int size = GetParam();
    const QString path = QDir(QStringLiteral(KORVI_ICON_DIR)).filePath(QStringLiteral("pallimora-%1.png").arg(size));
    QImageReader reader(path);
    EXPECT_EQ(reader.format(), "png") << path.toStdString();
    expectTheBrandsIcon(reader.read(), size);
}

INSTANTIATE_TEST_SUITE_P(EverySize, HostIconFileTest, ::testing::ValuesIn(kSizes));

// The Windows icon file holds the nine images, the biggest as PNG, each the same as the
// PNG image of its size.
TEST(HostIconTest, TheWindowsIconFileHoldsEverySize)
{
    QFile file(QDir(QStringLiteral(KORVI_ICON_DIR)).filePath(QStringLiteral("pallimora.ico")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << file.fileName().toStdString();
    const QByteArray bytes = file.readAll();
    // An ICO file starts with a 6-byte header followed by one 16-byte entry per image, so nine
    // sizes need at least 6 + 144 = 150 bytes before any entry is read.
    ASSERT_GE(bytes.size(), 6 + 16 * kSizes.size());
    const auto *data = reinterpret_cast<const uchar *>(bytes.constData());
    EXPECT_EQ(qFromLittleEndian<quint16>(data + 2), 1); // an icon
    ASSERT_EQ(qFromLittleEndian<quint16>(data + 4), kSizes.size());
    for (int i = 0; i < kSizes.size(); ++i) {
        const uchar *entry = data + 6 + 16 * i;
        const int size = kSizes.at(i);
        // ICO stores width and height in one byte each, with 0 meaning 256.
        EXPECT_EQ(entry[0] == 0 ? 256 : entry[0], size);
        EXPECT_EQ(entry[1] == 0 ? 256 : entry[1], size);
        // Bytes 6 and 7 of an entry hold the bit count, required to be 32.
        EXPECT_EQ(qFromLittleEndian<quint16>(entry + 6), 32) << size;
        const quint32 length = qFromLittleEndian<quint32>(entry + 8);
        const quint32 offset = qFromLittleEndian<quint32>(entry + 12);
        // Widened to 64 bits before adding, so a large offset plus length cannot wrap past the
        // bound.
        ASSERT_LE(qint64(offset) + length, bytes.size()) << size;
        // Only the 256 entry may begin with the PNG signature; every smaller one must not.
        EXPECT_EQ(bytes.mid(offset, 8) == QByteArray("\x89PNG\r\n\x1a\n", 8), size == 256) << size;
    }

    // Rewinds after readAll so the image reader parses the file from its start.
    file.seek(0);
    QImageReader reader(&file, "ico");
    ASSERT_EQ(reader.imageCount(), kSizes.size());
    for (int i = 0; i < kSizes.size(); ++i) {
        ASSERT_TRUE(reader.jumpToImage(i));
        const QImage image = reader.read().convertToFormat(QImage::Format_ARGB32);
        const int size = kSizes.at(i);
        expectTheBrandsIcon(image, size);
        const QImage png(QDir(QStringLiteral(KORVI_ICON_DIR)).filePath(QStringLiteral("pallimora-%1.png").arg(size)));
        // Each decoded .ico image must equal the separate PNG file pixel for pixel once both are
        // in ARGB32.
        EXPECT_EQ(image, png.convertToFormat(QImage::Format_ARGB32)) << size;
    }
}

// The program's windows, and the task bar with them, show the icon at every size.
TEST(HostIconTest, IsTheApplicationsWindowIcon)
{
    const QString name = QApplication::applicationName();
    const QString displayName = QApplication::applicationDisplayName();
    // Saved and restored at the end, because describeApplication changes process-wide state that
    // other tests in this program share.
    const QIcon before = QApplication::windowIcon();
    describeApplication();
    const QIcon icon = QApplication::windowIcon();
    QList<int> sizes;
    for (const QSize &size : icon.availableSizes())
        sizes.append(size.width());
    std::sort(sizes.begin(), sizes.end());
    EXPECT_EQ(sizes, kSizes);
    // Rendered at device pixel ratio 1 so each pixmap has exactly the size the helper checks.
    for (int size : {16, 32, 256})
        expectTheBrandsIcon(icon.pixmap(QSize(size, size), 1.0).toImage().convertToFormat(QImage::Format_ARGB32), size);
    EXPECT_EQ(QGuiApplication::desktopFileName(), QStringLiteral("pallimora"));

    MainWindow window;
    // Equal cache keys mean the window carries the very icon the application set.
    EXPECT_EQ(window.windowIcon().cacheKey(), icon.cacheKey());

    QApplication::setApplicationName(name);
    QApplication::setApplicationDisplayName(displayName);
    QApplication::setWindowIcon(before);
    QGuiApplication::setDesktopFileName(QString());
}

} // namespace
} // namespace korvi::host
