/*
 * Checks that the QR view draws a symbol that reads back to its text, and that the clamped label
 * cuts wrapped text to a line limit with an ellipsis. Views are grabbed, padded onto white and
 * decoded with the test decoder.
 */
#include "ui/clamped_label.h"
#include "ui/qr_view.h"

#include "support/qr_decoder.h"
#include "support/ui_test_support.h"

#include <QFontMetrics>
#include <QPainter>

#include <gtest/gtest.h>

namespace korvi::ui {
namespace {

using core::qr::QrLevel;
using korvi::test::decodeQrSymbols;

// The view as shown on a white card, with room around it.
QImage onCard(QrView &view)
{
    // The symbol may be drawn with no margin of its own, so 20 white pixels on each side give the
    // decoder room to find it.
    const QImage symbol = view.grab().toImage();
    QImage card(symbol.width() + 40, symbol.height() + 40, QImage::Format_RGB32);
    card.fill(Qt::white);
    QPainter(&card).drawImage(20, 20, symbol);
    return card;
}

TEST(QrViewTest, ShowsASymbolThatReadsBackToItsText)
{
    struct Case
    {
        QString text;
        int side;
        QrLevel level;
        // White margin the view draws around the symbol, counted in modules.
        int quietModules;
    };
    const Case cases[] = {
        {QStringLiteral("KV-1A2B3C4D"), 184, QrLevel::Low, 0},
        {QStringLiteral("KORVI-FID:3f2a9c1e-7b4d-4e8a-9f00-1c2d3e4f5a6b"), 150, QrLevel::Medium, 4},
        {QStringLiteral("Payer 12 500 Ar à Épicerie Soa"), 200, QrLevel::High, 2},
    };
    for (const Case &c : cases) {
        QrView view(c.text, c.side, c.level);
        view.setQuietModules(c.quietModules);
        // The view is fixed to a square of the given side.
        EXPECT_EQ(view.size(), QSize(c.side, c.side));
        ASSERT_TRUE(view.hasSymbol()) << c.text.toStdString();
        // Exactly one symbol must be found, and it must hold the full text.
        EXPECT_EQ(decodeQrSymbols(onCard(view)), QStringList{c.text}) << c.text.toStdString();
    }
}

TEST(QrViewTest, FollowsItsTextAndStaysWhiteWithoutOne)
{
    QrView view;
    // A view with no text has no symbol and paints plain white.
    EXPECT_FALSE(view.hasSymbol());
    const QImage blank = view.grab().toImage();
    EXPECT_EQ(blank.pixelColor(blank.width() / 2, blank.height() / 2), QColor(Qt::white));
    EXPECT_TRUE(decodeQrSymbols(onCard(view)).isEmpty());

    // setText rebuilds the symbol, so each new text reads back in turn.
    view.setText(QStringLiteral("3017620422003"));
    EXPECT_EQ(decodeQrSymbols(onCard(view)), QStringList{QStringLiteral("3017620422003")});
    view.setText(QStringLiteral("KV-00000001"));
    EXPECT_EQ(decodeQrSymbols(onCard(view)), QStringList{QStringLiteral("KV-00000001")});
}

TEST(ClampedLabelTest, WrapsUpToItsLineLimitAndEndsTheLastLineWithAnEllipsis)
{
    test::ensureTheme();
    ClampedLabel label(QStringLiteral("Riz makalioka"), 2);
    const int lineHeight = QFontMetrics(label.font()).lineSpacing();
    // Short text at a wide width is one line, one line spacing high.
    EXPECT_EQ(label.displayedLines(400), QStringList{QStringLiteral("Riz makalioka")});
    EXPECT_EQ(label.heightForWidth(400), lineHeight);

    // Wrapped at 160 px this text needs more than two lines, so the second is cut and ends with an
    // ellipsis.
    label.setText(QStringLiteral("Riz makalioka de la plaine du lac Alaotra,\nsac de cinquante kilos pour les grossistes"));
    const QStringList lines = label.displayedLines(160);
    ASSERT_EQ(lines.size(), 2);
    EXPECT_TRUE(lines.constFirst().startsWith(QStringLiteral("Riz")));
    EXPECT_TRUE(lines.constLast().endsWith(QChar(u'…'))) << lines.constLast().toStdString();
    EXPECT_EQ(label.heightForWidth(160), 2 * lineHeight);

    // With a limit of one line, the same text is cut on its first line.
    ClampedLabel oneLine(label.text(), 1);
    EXPECT_EQ(oneLine.displayedLines(160).size(), 1);
    EXPECT_TRUE(oneLine.displayedLines(160).constFirst().endsWith(QChar(u'…')));
}

} // namespace
} // namespace korvi::ui
