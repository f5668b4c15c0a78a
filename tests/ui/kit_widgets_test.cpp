/*
 * Checks the small widgets of the kit one by one: icon tinting, the top bar, the card, the split
 * amount text, the centred desktop page, the product thumbnail and the photo cache behind lists.
 * Each case builds a widget, renders it at a fixed size with the test helpers and reads back
 * pixels, fonts or child geometry. The thumbnail and cache cases write real image files into a
 * temporary directory and wait for the decode that happens off the GUI thread.
 */
#include "ui/amount_text.h"
#include "ui/app_card.h"
#include "ui/app_colors.h"
#include "ui/app_icon.h"
#include "ui/app_icons.h"
#include "ui/app_top_bar.h"
#include "ui/desktop_page.h"
#include "ui/elided_label.h"
#include "ui/icon_tile_button.h"
#include "ui/product_photo_cache.h"
#include "ui/product_thumb.h"
#include "support/ui_test_support.h"

#include "support/temp_env.h"

#include <QFile>
#include <QFontInfo>
#include <QLabel>
#include <QTest>
#include <gtest/gtest.h>

namespace korvi::ui {
namespace {

// Shared fixture: every case starts with the application theme installed.
class KitWidgets : public ::testing::Test
{
protected:
    // Fonts and palette colours asserted below come from the theme, so it must be in place before
    // any widget is built.
    void SetUp() override { test::ensureTheme(); }
};

// Every painted pixel of a tinted icon takes the tint; without a tint the
// drawing keeps its own black strokes.
TEST_F(KitWidgets, IconTintColoursEveryPaintedPixel)
{
    const QImage tinted = AppIcon::pixmap(icons::bell, 24, colors::dangerRed).toImage();
    const QImage plain = AppIcon::pixmap(icons::bell, 24).toImage();
    ASSERT_EQ(tinted.size(), QSize(24, 24));
    int painted = 0;
    for (int y = 0; y < 24; ++y) {
        for (int x = 0; x < 24; ++x) {
            const QColor t = tinted.pixelColor(x, y);
            const QColor p = plain.pixelColor(x, y);
            // Tinting may change colour but never coverage: the alpha of each pixel must match the
            // untinted drawing.
            EXPECT_EQ(t.alpha(), p.alpha()) << x << "," << y;
            // Only fully opaque pixels are compared, since antialiased edge pixels blend and carry
            // no exact colour.
            if (t.alpha() == 255) {
                ++painted;
                EXPECT_EQ(t.rgb(), colors::dangerRed.rgb()) << x << "," << y;
                EXPECT_EQ(p.rgb(), QColor(Qt::black).rgb()) << x << "," << y;
            }
        }
    }
    // Guards against a blank image passing the loop with nothing checked.
    EXPECT_GT(painted, 20);

    // The constructor alone fixes the widget to the square icon size.
    AppIcon icon(icons::box, 36, colors::emptyIcon);
    EXPECT_EQ(icon.size(), QSize(36, 36));
}

TEST_F(KitWidgets, TopBarBackButtonAndTitleSizes)
{
    AppTopBar alone(QStringLiteral("Produits"));
    // No back button exists until setOnBack is called.
    EXPECT_EQ(alone.backButton(), nullptr);
    // A title on its own is drawn at 20 px; with a subtitle it drops to 18 px.
    EXPECT_EQ(QFontInfo(alone.titleLabel()->font()).pixelSize(), 20);
    EXPECT_EQ(alone.titleLabel()->font().weight(), QFont::ExtraBold);
    EXPECT_TRUE(alone.subtitleLabel()->isHidden());

    AppTopBar withSubtitle(QStringLiteral("Caisse"), QStringLiteral("Ouverte depuis 8 h"));
    EXPECT_EQ(QFontInfo(withSubtitle.titleLabel()->font()).pixelSize(), 18);
    EXPECT_EQ(QFontInfo(withSubtitle.subtitleLabel()->font()).pixelSize(), 12);
    EXPECT_EQ(withSubtitle.subtitleLabel()->palette().color(QPalette::WindowText), colors::mutedGrey);

    int backs = 0;
    withSubtitle.setOnBack([&backs] { ++backs; });
    // setOnBack is what makes the back button appear.
    ASSERT_NE(withSubtitle.backButton(), nullptr);
    EXPECT_EQ(withSubtitle.backButton()->size(), QSize(40, 40));
    EXPECT_EQ(withSubtitle.backButton()->svg(), QByteArray(icons::chevronLeft));
    // Shown so the synthetic click reaches the button.
    withSubtitle.show();
    QTest::mouseClick(withSubtitle.backButton(), Qt::LeftButton);
    EXPECT_EQ(backs, 1);

    // A second icon argument replaces the default chevron on the back button.
    withSubtitle.setOnBack([] {}, icons::close);
    EXPECT_EQ(withSubtitle.backButton()->svg(), QByteArray(icons::close));

    auto *trailing = new QLabel(QStringLiteral("fin"));
    withSubtitle.setTrailing(trailing);
    // The bar takes the trailing widget as its child, so the bar owns and deletes it.
    EXPECT_EQ(trailing->parentWidget(), &withSubtitle);
}

TEST_F(KitWidgets, TopBarCutsALongTitleWithAnEllipsis)
{
    AppTopBar bar(QStringLiteral("Un titre beaucoup trop long pour tenir sur une seule ligne de la barre"));
    bar.setOnBack([] {});
    bar.setTrailing(new QLabel(QStringLiteral("Action")));
    // At 320 px the back button and trailing label leave too little room, so the title must be
    // cut.
    const QImage image = test::render(&bar, {320, 56});
    EXPECT_TRUE(bar.titleLabel()->isElided());
    EXPECT_TRUE(bar.titleLabel()->displayedText().endsWith(QChar(0x2026)));
    // The cut title never runs past the bar's right edge.
    EXPECT_LE(bar.titleLabel()->geometry().right(), 320);
    // Flat on the page background.
    EXPECT_EQ(image.pixelColor(319, 0), colors::pageBackground);
    test::keepForLooking(image, QStringLiteral("top-bar"));

    // activate() applies the new width at once, without waiting for the event loop; at 1200 px the
    // full title fits.
    bar.resize(1200, 56);
    bar.layout()->activate();
    EXPECT_FALSE(bar.titleLabel()->isElided());
}

TEST_F(KitWidgets, CardPaintsItsColourAndBorder)
{
    // The two 16s are a padding and a corner radius; the child landing at (16, 16) shows the
    // padding on the top and left.
    AppCard card(new QLabel(QStringLiteral("Contenu")), 16, colors::white, 16, colors::line);
    const QImage image = test::render(&card, {200, 100});
    EXPECT_EQ(image.pixelColor(100, 50).rgb(), colors::white.rgb());
    EXPECT_EQ(image.pixelColor(100, 0).rgb(), colors::line.rgb()); // top border
    // The corner pixel lies outside the rounded outline, so nothing is painted there.
    EXPECT_EQ(image.pixelColor(0, 0).alpha(), 0);                  // outside the rounded corner
    EXPECT_EQ(card.child()->geometry().topLeft(), QPoint(16, 16));

    // An invalid QColor gives no border, so the top edge shows the fill itself.
    AppCard borderless(nullptr, 8, colors::paleViolet, 12, QColor());
    const QImage plain = test::render(&borderless, {100, 60});
    EXPECT_EQ(plain.pixelColor(50, 0).rgb(), colors::paleViolet.rgb());
}

// One amount and the number part it must produce; the unit is checked apart.
struct AmountCase
{
    qint64 amount;
    const char16_t *number;
};

TEST_F(KitWidgets, AmountTextSplitsNumberAndUnit)
{
    // Thousands are grouped by spaces, a minus sign is kept, and the number part ends with the
    // space before the unit: 12500 gives "12 500 " then "Ar".
    const AmountCase cases[] = {
        {12500, u"12 500 "},
        {0, u"0 "},
        {-12500, u"-12 500 "},
        {1234567, u"1 234 567 "},
    };
    for (const AmountCase &c : cases) {
        AmountText text(c.amount, 28, 14);
        EXPECT_EQ(text.numberText(), QString::fromUtf16(c.number)) << c.amount;
        EXPECT_EQ(text.suffixText(), QStringLiteral("Ar")) << c.amount;
    }
    // The last two arguments set the number's colour and letter spacing.
    AmountText text(12500, 28, 14, colors::brandViolet, -0.5);
    EXPECT_EQ(text.numberFont().weight(), QFont::ExtraBold);
    EXPECT_EQ(QFontInfo(text.numberFont()).pixelSize(), 28);
    EXPECT_DOUBLE_EQ(text.numberFont().letterSpacing(), -0.5);
    EXPECT_EQ(text.suffixFont().weight(), QFont::Bold);
    EXPECT_EQ(QFontInfo(text.suffixFont()).pixelSize(), 14);

    // setAmount recomputes the size hint: 1 250 000 has more digits than 12 500, so it is wider.
    const QSize before = text.sizeHint();
    text.setAmount(1250000);
    EXPECT_GT(text.sizeHint().width(), before.width());
    test::keepForLooking(test::render(&text, text.sizeHint()), QStringLiteral("amount"));
}

TEST_F(KitWidgets, DesktopPageCentresAtMost880)
{
    auto *child = new QLabel(QStringLiteral("Contenu"));
    DesktopPage page(child);
    const QImage image = test::render(&page, {1200, 600});
    EXPECT_EQ(image.pixelColor(5, 5), colors::pageBackground);
    // At 1200 px the child is capped at 880 and centred: (1200 − 880) / 2 = 160 on each side.
    EXPECT_EQ(child->geometry(), QRect(160, 0, 880, 600));
    page.resize(700, 500);
    // Below 880 px the child simply takes the full width.
    EXPECT_EQ(child->geometry(), QRect(0, 0, 700, 500));
}

// Adds a temporary directory to write photo files into.
class ProductThumbTest : public KitWidgets
{
protected:
    // Writes a solid 60×30 image, wider than tall, so scaling choices show in the pixels; returns
    // its path.
    QString writePhoto(const QString &name, const QColor &colour)
    {
        QImage image(60, 30, QImage::Format_RGB32);
        image.fill(colour);
        const QString path = env.filePath(name);
        // EXPECT rather than ASSERT, so a failed save is reported but the path is still returned.
        EXPECT_TRUE(image.save(path));
        return path;
    }

    korvi::test::TempEnv env;
};

TEST_F(ProductThumbTest, PhotoElseEmojiElsePlaceholder)
{
    const QString photo = writePhoto(QStringLiteral("riz.png"), Qt::red);
    // Height and width 64 with a corner radius of 12.
    ProductThumb withPhoto(photo, QStringLiteral("🍚"), 64, 64, 12);
    // The emoji shows while the photo is decoded on a worker.
    EXPECT_TRUE(withPhoto.isReading());
    EXPECT_EQ(withPhoto.kind(), ProductThumb::Kind::emoji);
    // waitUntil keeps the event loop running until the worker's result is delivered.
    ASSERT_TRUE(korvi::test::waitUntil([&] { return !withPhoto.isReading(); }));
    EXPECT_EQ(withPhoto.kind(), ProductThumb::Kind::photo);
    const QImage drawn = test::render(&withPhoto, {64, 64});
    // Covered: the wide photo fills the square box.
    EXPECT_EQ(drawn.pixelColor(32, 32).rgb(), QColor(Qt::red).rgb());
    EXPECT_EQ(drawn.pixelColor(32, 2).rgb(), QColor(Qt::red).rgb());

    QFile::remove(photo);
    // With the file gone the photo cannot load, and the padded emoji is trimmed before it is
    // shown.
    withPhoto.setSource(photo, QStringLiteral(" 🍚 "));
    EXPECT_EQ(withPhoto.kind(), ProductThumb::Kind::emoji);
    EXPECT_EQ(withPhoto.objectName(), QStringLiteral("product-thumb-emoji"));
    EXPECT_EQ(withPhoto.emoji(), QStringLiteral("🍚"));

    // An emoji of only spaces counts as none, so the plain placeholder takes over.
    withPhoto.setSource(photo, QStringLiteral("   "));
    EXPECT_EQ(withPhoto.kind(), ProductThumb::Kind::placeholder);
    EXPECT_EQ(withPhoto.objectName(), QStringLiteral("product-thumb-placeholder"));
    const QImage plain = test::render(&withPhoto, {64, 64});
    EXPECT_EQ(plain.pixelColor(32, 32).rgb(), colors::paleViolet.rgb());
}

TEST_F(ProductThumbTest, UnreadablePhotoFallsBackAndWidthFollowsThePlace)
{
    const QString broken = env.filePath(QStringLiteral("broken.jpg"));
    QFile file(broken);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("not a picture");
    file.close();
    // With only a height given, the thumb keeps 80 px tall and expands sideways to fill its place.
    ProductThumb thumb(broken, QStringLiteral("🥤"), 80);
    ASSERT_TRUE(korvi::test::waitUntil([&] { return !thumb.isReading(); }));
    EXPECT_EQ(thumb.kind(), ProductThumb::Kind::emoji);
    EXPECT_EQ(thumb.height(), 80);
    EXPECT_EQ(thumb.sizePolicy().horizontalPolicy(), QSizePolicy::Expanding);

    // No photo and no emoji: the placeholder shows at once, with no read started.
    ProductThumb nothing(QString(), QString(), 40, 40, 8, colors::lightViolet);
    EXPECT_EQ(nothing.kind(), ProductThumb::Kind::placeholder);
    EXPECT_EQ(nothing.size(), QSize(40, 40));
}

// Counts its paintings: what a list's viewport does when a photo arrives.
class PaintCounter : public QWidget
{
public:
    int paints = 0;

protected:
    void paintEvent(QPaintEvent *) override { ++paints; }
};

// A list's photos are decoded on a worker: the first ask gives nothing while it reads,
// then the widget that painted repaints and the photo is there, shrunk to cover twice
// the thumbnail. A file that is no picture gives none, and is not read again.
TEST_F(ProductThumbTest, ThePhotoCacheDecodesOnAWorkerThenRepaintsThePainter)
{
    writePhoto(QStringLiteral("riz.png"), Qt::red);
    QFile broken(env.filePath(QStringLiteral("broken.jpg")));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("not a picture");
    broken.close();
    // Photos are sized for a 10×10 thumbnail; the lambda turns a product's reference into a file
    // in the temporary directory.
    ProductPhotoCache cache(QSize(10, 10), [this](const QString &reference) { return env.filePath(reference); });
    PaintCounter list;
    list.resize(20, 20);
    list.show();
    // Waiting for the first paint means any later rise in the count comes from the cache's
    // repaint.
    ASSERT_TRUE(korvi::test::waitUntil([&] { return list.paints > 0; }));
    const int paintedBefore = list.paints;

    // The first ask returns a null image and starts the read; the widget passed is the one
    // repainted when it ends.
    EXPECT_TRUE(cache.photo(QStringLiteral("riz.png"), &list).isNull());
    EXPECT_TRUE(cache.isReading());
    ASSERT_TRUE(korvi::test::waitUntil([&] { return !cache.isReading(); }));
    EXPECT_TRUE(korvi::test::waitUntil([&] { return list.paints > paintedBefore; }));
    const QImage photo = cache.photo(QStringLiteral("riz.png"), &list);
    // Covering twice the thumbnail means at least 20×20: the 60×30 photo scaled by 20/30 gives
    // 40×20.
    EXPECT_EQ(photo.size(), QSize(40, 20));
    EXPECT_EQ(photo.pixelColor(20, 10).rgb(), QColor(Qt::red).rgb());

    // No widget is passed, so nothing is repainted for this one.
    EXPECT_TRUE(cache.photo(QStringLiteral("broken.jpg")).isNull());
    ASSERT_TRUE(korvi::test::waitUntil([&] { return !cache.isReading(); }));
    // A failed decode is remembered: asking again returns null without a new read.
    EXPECT_TRUE(cache.photo(QStringLiteral("broken.jpg")).isNull());
    EXPECT_FALSE(cache.isReading());
    // An empty reference gives null straight away, with no read.
    EXPECT_TRUE(cache.photo(QString()).isNull());
    EXPECT_FALSE(cache.isReading());
}

} // namespace
} // namespace korvi::ui
