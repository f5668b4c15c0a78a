/*
 * Table tests for reading and writing the bounds file's JSON and for choosing the window's first
 * geometry from saved bounds and the screens' available areas, the first listed screen being the
 * one a default window is centred on.
 */
#include "app/desktop/window_bounds.h"

#include <gtest/gtest.h>

using korvi::app::chooseWindowGeometry;
using korvi::app::decodeWindowBounds;
using korvi::app::encodeWindowBounds;

TEST(WindowBounds, DecodesNumbersAndRefusesBoundsUnderTheMinimum)
{
    // Integers, any key order and extra keys are accepted, and exactly 1200 × 700 passes; a size
    // under it, a missing key, a string or null value, a huge width, an array, non-JSON, empty or
    // truncated text all decode to none.
    const struct
    {
        const char *text;
        std::optional<QRectF> bounds;
    } cases[] = {
        {R"({"x":10.0,"y":20.0,"w":1300.0,"h":800.0})", QRectF(10, 20, 1300, 800)},
        {R"({"x":10,"y":20,"w":1300,"h":800})", QRectF(10, 20, 1300, 800)},
        {R"({"h":800,"w":1300.5,"y":-40,"x":-250.25,"z":1})", QRectF(-250.25, -40, 1300.5, 800)},
        {R"({"x":0,"y":0,"w":1200,"h":700})", QRectF(0, 0, 1200, 700)},
        {R"({"x":10.0,"y":20.0,"w":1199.5,"h":800.0})", std::nullopt},
        {R"({"x":10.0,"y":20.0,"w":1300.0,"h":600})", std::nullopt},
        {R"({"x":10.0,"y":20.0,"w":1300.0})", std::nullopt},
        {R"({"x":"10","y":20,"w":1300,"h":800})", std::nullopt},
        {R"({"x":null,"y":20,"w":1300,"h":800})", std::nullopt},
        {R"({"x":10,"y":20,"w":1e300,"h":800})", std::nullopt},
        {R"([10,20,1300,800])", std::nullopt},
        {"fenêtre", std::nullopt},
        {"", std::nullopt},
        {R"({"x":10,"y":20,"w":1300,"h":800)", std::nullopt},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(decodeWindowBounds(QString::fromUtf8(c.text)), c.bounds) << c.text;
    }
}

TEST(WindowBounds, EncodesCompactlyWithFractionParts)
{
    // Whole numbers still get ".0" and fractions are kept as they are, so the odd rectangle comes
    // back equal.
    EXPECT_EQ(encodeWindowBounds(QRectF(10, 20, 1300, 800)),
              QStringLiteral(R"({"x":10.0,"y":20.0,"w":1300.0,"h":800.0})"));
    EXPECT_EQ(encodeWindowBounds(QRectF(-7.5, 3, 1200.25, 700)),
              QStringLiteral(R"({"x":-7.5,"y":3.0,"w":1200.25,"h":700.0})"));
    const QRectF odd(-1913.125, 41.5, 1511.75, 902.0);
    EXPECT_EQ(decodeWindowBounds(encodeWindowBounds(odd)), odd);
}

TEST(WindowBounds, OpensAtSavedBoundsWhenVisibleElseCentred)
{
    const QRect fullHd(0, 0, 1920, 1040);
    const QRect rightScreen(1920, 0, 1600, 860);
    // Centring on 1920 × 1040 gives (1920 − 1366) / 2 = 277 and (1040 − 768) / 2 = 136; with the
    // right screen first, 1920 + 117 = 2037 and 46. Smaller screens clamp the size to their whole
    // area, fractions round to the nearest pixel, and with no screen the saved bounds stand or the
    // default sits at 0, 0.
    const struct
    {
        const char *label;
        std::optional<QRectF> saved;
        QList<QRect> screens;
        QRect geometry;
    } cases[] = {
        {"first start", std::nullopt, {fullHd}, QRect(277, 136, 1366, 768)},
        {"saved", QRectF(10, 20, 1300, 800), {fullHd}, QRect(10, 20, 1300, 800)},
        {"partly off screen", QRectF(-600, -20, 1300, 800), {fullHd}, QRect(-600, -20, 1300, 800)},
        {"on the second screen", QRectF(2000, 50, 1300, 800), {fullHd, rightScreen}, QRect(2000, 50, 1300, 800)},
        {"second screen unplugged", QRectF(2000, 50, 1300, 800), {fullHd}, QRect(277, 136, 1366, 768)},
        {"far away", QRectF(-90000, 90000, 1300, 800), {fullHd, rightScreen}, QRect(277, 136, 1366, 768)},
        {"primary on the right", std::nullopt, {rightScreen, fullHd}, QRect(2037, 46, 1366, 768)},
        {"small laptop screen", std::nullopt, {QRect(0, 0, 1366, 728)}, QRect(0, 0, 1366, 728)},
        {"1280 x 720 with a task bar", std::nullopt, {QRect(0, 0, 1280, 680)}, QRect(0, 0, 1280, 680)},
        {"task bar on the left", std::nullopt, {QRect(48, 0, 1232, 720)}, QRect(48, 0, 1232, 720)},
        {"fractions rounded", QRectF(10.4, 20.6, 1300.5, 800.2), {fullHd}, QRect(10, 21, 1301, 800)},
        {"no screen known", QRectF(10, 20, 1300, 800), {}, QRect(10, 20, 1300, 800)},
        {"nothing known", std::nullopt, {}, QRect(0, 0, 1366, 768)},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(chooseWindowGeometry(c.saved, c.screens), c.geometry) << c.label;
    }
}

TEST(WindowBounds, TheMinimumSizeFitsTheScreenItOpensOn)
{
    // The 1200 × 700 minimum is bounded by the screen: 1280 × 680 gives 1200 × 680, and an empty
    // rectangle leaves it whole.
    EXPECT_EQ(korvi::app::minimumWindowSizeFor(QRect(0, 0, 1920, 1040)), QSize(1200, 700));
    EXPECT_EQ(korvi::app::minimumWindowSizeFor(QRect(0, 0, 1280, 680)), QSize(1200, 680));
    EXPECT_EQ(korvi::app::minimumWindowSizeFor(QRect(0, 0, 1024, 600)), QSize(1024, 600));
    EXPECT_EQ(korvi::app::minimumWindowSizeFor(QRect()), QSize(1200, 700));
}
