/*
 * Checks the application theme: palette roles, the bundled font family and its weights, the text
 * style presets and the gradient geometry. It also checks that a combo box's open list draws its
 * current row so it can be read. That last test grabs each popup as an image and measures it with
 * the WCAG contrast formula through two helpers. contrast compares two colours, and
 * groundAndTextContrast takes the most frequent colour of a region as its background and the
 * strongest contrast of any pixel against it as the text's. Each test that reads the palette or
 * fonts sets up the theme first, while the gradient test needs only a rectangle.
 */
#include "ui/app_colors.h"
#include "ui/app_fonts.h"
#include "ui/app_gradients.h"
#include "ui/app_text.h"
#include "ui/app_theme.h"
#include "support/ui_test_support.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QAbstractItemView>
#include <QComboBox>
#include <QHash>
#include <QLabel>
#include <QVBoxLayout>
#include <cmath>
#include <gtest/gtest.h>

namespace korvi::ui {
namespace {

TEST(Theme, PaletteColoursByRole)
{
    // QApplication::palette holds the theme's colours only once the theme has been applied.
    test::ensureTheme();
    const QPalette palette = QApplication::palette();
    EXPECT_EQ(palette.color(QPalette::Window), QColor(0xF4, 0xF3, 0xF8));
    EXPECT_EQ(palette.color(QPalette::WindowText), QColor(0x21, 0x15, 0x43));
    EXPECT_EQ(palette.color(QPalette::Text), QColor(0x21, 0x15, 0x43));
    EXPECT_EQ(palette.color(QPalette::Base), QColor(Qt::white));
    EXPECT_EQ(palette.color(QPalette::Highlight), QColor(0x6D, 0x28, 0xD9));
    EXPECT_EQ(palette.color(QPalette::PlaceholderText), QColor(0x8A, 0x88, 0x96));
    // A new label draws in ink on the page background.
    QLabel label(QStringLiteral("Texte"));
    // The label reads its colour through its foreground role, which shows the palette reaches a
    // widget created after the theme.
    EXPECT_EQ(label.palette().color(label.foregroundRole()), colors::ink);
    // The style sheet carries the same window colour as the palette, so widgets with and without a
    // style sheet share one background.
    EXPECT_TRUE(qApp->styleSheet().contains(QStringLiteral("#F4F3F8")));
}

TEST(Theme, PoppinsComesFromTheResources)
{
    test::ensureTheme();
    // ASSERT stops the test here because none of the family or weight checks below mean anything
    // if loading failed.
    ASSERT_TRUE(loadAppFonts());
    EXPECT_TRUE(QFontDatabase::families().contains(QStringLiteral("Poppins")));
    // QFontInfo names the family that was actually matched, so a fallback font fails here even
    // though the request named the right family.
    EXPECT_EQ(QFontInfo(QApplication::font()).family(), QStringLiteral("Poppins"));
    // Every weight the screens use resolves to its own face, not a synthesised one.
    for (int weight : {400, 500, 600, 700, 800}) {
        const QFontInfo info(appFont(weight, 14));
        EXPECT_EQ(info.family(), QStringLiteral("Poppins")) << weight;
        // QFontInfo gives the weight of the face it matched, so a neighbouring weight standing in
        // for the requested one fails this check.
        EXPECT_EQ(info.weight(), weight) << weight;
    }
}

TEST(Theme, TextStylesCarrySizeWeightColourAndSpacing)
{
    test::ensureTheme();
    const TextStyle title = AppText::screenTitle();
    EXPECT_EQ(QFontInfo(title.font).pixelSize(), 23);
    EXPECT_EQ(title.font.weight(), QFont::Bold);
    EXPECT_EQ(title.color, colors::ink);
    // Qt keeps letter spacing in 64ths of a pixel.
    EXPECT_NEAR(title.font.letterSpacing(), -0.4, 1.0 / 64);
    EXPECT_EQ(title.font.letterSpacingType(), QFont::AbsoluteSpacing);

    const TextStyle body = AppText::body();
    EXPECT_EQ(QFontInfo(body.font).pixelSize(), 14);
    EXPECT_EQ(body.font.weight(), QFont::Medium);
    EXPECT_EQ(body.color, colors::bodyGrey);

    // po with only a weight and a size gives the ink colour, no line height and no letter spacing.
    const TextStyle po = AppText::po(800, 17);
    EXPECT_EQ(po.color, colors::ink);
    EXPECT_FALSE(po.height.has_value());
    EXPECT_EQ(po.font.letterSpacing(), 0);
    const TextStyle jk = AppText::jk(600, 11.5, colors::dangerRed, 1.3, 2);
    // jk and po build the same font when given the same arguments.
    EXPECT_EQ(jk.font, AppText::po(600, 11.5, colors::dangerRed, 1.3, 2).font);
    // The 11.5 is a pixel size stored in points: at 96 px per inch it is 8.625 pt, and 8.625 × 96
    // / 72 gives back 11.5.
    EXPECT_DOUBLE_EQ(jk.font.pointSizeF() * 96.0 / 72.0, 11.5);
    EXPECT_EQ(jk.height, 1.3);

    QLabel label;
    // applyTo sets both the text colour in the label's palette and its font.
    jk.applyTo(&label);
    EXPECT_EQ(label.palette().color(QPalette::WindowText), colors::dangerRed);
    EXPECT_EQ(label.font().weight(), QFont::DemiBold);
}

TEST(Theme, GradientsRunAlongTheirAxes)
{
    const QRectF area(0, 0, 200, 100);
    const QLinearGradient brand = brandGradient(area);
    // The brand gradient runs left to right across the width only, from (0, 0) to (200, 0).
    EXPECT_EQ(brand.start(), QPointF(0, 0));
    EXPECT_EQ(brand.finalStop(), QPointF(200, 0));
    EXPECT_EQ(brand.stops().first().second, QColor(0x6D, 0x28, 0xD9));
    EXPECT_EQ(brand.stops().last().second, QColor(0xD6, 0x30, 0x8F));

    const QLinearGradient banner = bannerGradient(area);
    // The banner gradient runs diagonally, ending at the bottom-right corner of the area.
    EXPECT_EQ(banner.finalStop(), QPointF(200, 100));
    ASSERT_EQ(banner.stops().size(), 3);
    EXPECT_DOUBLE_EQ(banner.stops().at(1).first, 0.478);
    EXPECT_EQ(banner.stops().at(1).second, QColor(0x6A, 0x2F, 0xCF));

    const QLinearGradient pane = brandPaneGradient(area);
    ASSERT_EQ(pane.stops().size(), 3);
    EXPECT_DOUBLE_EQ(pane.stops().at(1).first, 0.55);
    EXPECT_EQ(pane.stops().at(1).second, QColor(0x9B, 0x27, 0xC4));
}

// The WCAG contrast ratio of two colours: 1 for the same, 21 for black on white.
double contrast(const QColor &a, const QColor &b)
{
    const auto luminance = [](const QColor &c) {
        // WCAG linearisation of an sRGB channel in 0..1: very small values scale linearly, and
        // larger ones follow the 2.4 power curve.
        const auto channel = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
        return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
    };
    const double la = luminance(a);
    const double lb = luminance(b);
    // The lighter luminance is divided by the darker, each plus 0.05. For black on white that is
    // 1.05 / 0.05 = 21.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The ground of `area` in `image` (its most frequent colour) and the strongest
// contrast of any pixel in it against that ground, which is the text's.
std::pair<QColor, double> groundAndTextContrast(const QImage &image, const QRect &area)
{
    // Counts each exact pixel value, which is why the caller converts to RGB32 first so every
    // pixel carries the same opaque alpha.
    QHash<QRgb, int> counts;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            ++counts[image.pixel(x, y)];
    QRgb ground = 0;
    int most = -1;
    // When two colours tie, the one the hash happens to return first wins, and that order is not
    // fixed.
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        if (it.value() > most) {
            most = it.value();
            ground = it.key();
        }
    // Starts at 1, the lowest possible ratio, which is what the ground gives against itself.
    double best = 1.0;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        best = std::max(best, contrast(QColor(it.key()), QColor(ground)));
    return {QColor(ground), best};
}

TEST(Theme, ComboPopupsShowTheirCurrentItemReadably)
{
    test::ensureTheme();
    QWidget window;
    auto *column = new QVBoxLayout(&window);
    auto *plain = new QComboBox;
    // A box styled by its screen, as the forms' outlined drop-downs are.
    auto *styled = new QComboBox;
    // A rounded border and padding, like the forms' boxes, check that a style sheet on the box
    // does not spoil the popup's highlight.
    styled->setStyleSheet(QStringLiteral("QComboBox { background: #FFFFFF; border: 1px solid #ECE9F2;"
                                         " border-radius: 10px; padding: 0 12px; }"
                                         " QComboBox::drop-down { border: none; width: 36px; }"));
    for (QComboBox *box : {plain, styled}) {
        box->addItems({QStringLiteral("Rakoto Jean"), QStringLiteral("Rasoa Marie"), QStringLiteral("Randria Paul")});
        column->addWidget(box);
    }
    ASSERT_TRUE(test::showActive(&window, QSize(480, 300)));
    for (QComboBox *box : {plain, styled}) {
        SCOPED_TRACE(box == plain ? "plain box" : "styled box");
        // The index is set before opening, and the view's current index and selection are set
        // again after, so row 1 is drawn highlighted.
        box->setCurrentIndex(1);
        box->showPopup();
        QAbstractItemView *view = box->view();
        ASSERT_TRUE(korvi::test::waitUntil([view] { return view->isVisible(); }));
        const QModelIndex current = view->model()->index(1, 0);
        view->setCurrentIndex(current);
        view->selectionModel()->select(current, QItemSelectionModel::ClearAndSelect);
        // Lets the view repaint with the new selection before its viewport is grabbed.
        QCoreApplication::processEvents();
        const QImage image = view->viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
        test::keepForLooking(image,
                             box == plain ? QStringLiteral("combo_popup_plain") : QStringLiteral("combo_popup_styled"));
        // Clipped to the image so counting never reads a pixel outside what was grabbed.
        const QRect row = view->visualRect(current).intersected(image.rect());
        ASSERT_FALSE(row.isEmpty());
        const auto [ground, textContrast] = groundAndTextContrast(image, row);
        // 4.5 is the WCAG minimum contrast for normal-sized text.
        EXPECT_GE(textContrast, 4.5) << "ground " << ground.name().toStdString();
        // And the current row stands out from the others.
        const QRect other = view->visualRect(view->model()->index(0, 0)).intersected(image.rect());
        // The current row's ground must differ from row 0's, or the highlight would not show.
        EXPECT_NE(groundAndTextContrast(image, other).first, ground);
        // Closed before the loop moves on, so the next box opens its own popup.
        box->hidePopup();
    }
}

} // namespace
} // namespace korvi::ui
