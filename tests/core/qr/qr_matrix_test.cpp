/*
 * Round-trips texts through QR symbols. Each text is encoded into a QrMatrix, painted black on
 * white with a quiet zone, and read back by a test decoder, which must find exactly the encoded
 * text. The cases cover codes, digits, accents, characters beyond Latin-1, blanks at the ends and
 * a 600-character text, across all four correction levels. Further tests check that the level
 * asked for changes the symbol size, and that texts no symbol can hold throw.
 */
#include "core/qr/qr_matrix.h"
#include "core/qr/qr_painting.h"
#include "support/qr_decoder.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <stdexcept>

using namespace korvi::core::qr;
using korvi::test::decodeQrSymbols;

namespace {

// The symbol painted as a reader sees it: whole-pixel modules on white, with the
// usual quiet zone of four modules.
QImage symbolImage(const QrMatrix &matrix, int module = 6)
{
    // The quiet zone in pixels: four modules on each side.
    const int quiet = 4 * module;
    const int side = matrix.size() * module;
    // At the default module of 6, a 21-module symbol takes 126 pixels, plus 2×24 of quiet zone,
    // for a 174-pixel square.
    QImage image(side + 2 * quiet, side + 2 * quiet, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    // The symbol is painted inside the quiet zone, filling exactly side×side pixels so that
    // modules fall on whole pixels.
    paintQr(painter, matrix, QRectF(quiet, quiet, side, side), Qt::black, true);
    return image;
}

struct QrCase
{
    const char *what;
    QString text;
    QrLevel level;
};

class QrRoundTripTest : public ::testing::TestWithParam<QrCase>
{
};

TEST_P(QrRoundTripTest, ReadsBackExactlyWhatWasEncoded)
{
    const QrCase &c = GetParam();
    // The decoder returns every symbol it finds. Comparing against a one-element list also checks
    // that exactly one symbol was read.
    const QStringList read = decodeQrSymbols(symbolImage(QrMatrix::encode(c.text, c.level)));
    EXPECT_EQ(read, QStringList{c.text}) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Texts, QrRoundTripTest,
    ::testing::Values(QrCase{"internal code", QStringLiteral("KV-1A2B3C4D"), QrLevel::Low},
                      QrCase{"EAN digits", QStringLiteral("3017620422003"), QrLevel::Low},
                      QrCase{"lower case and punctuation", QStringLiteral("KORVI-FID:3f2a9c1e-7b4d-4e8a-9f00-1c2d3e4f5a6b"),
                             QrLevel::Medium},
                      QrCase{"accents", QStringLiteral("Crème brûlée – été 2026 à Antsirabe"), QrLevel::Low},
                      QrCase{"symbols beyond Latin-1", QStringLiteral("Prix : 5 000 Ar · ✓ €"), QrLevel::Quartile},
                      QrCase{"blanks kept", QStringLiteral("  a  b "), QrLevel::High},
                      QrCase{"long text", QString(600, QLatin1Char('x')), QrLevel::Medium}),
    [](const ::testing::TestParamInfo<QrCase> &param) { return "case" + std::to_string(param.index); });

TEST(QrMatrixTest, TheLevelAskedForIsTheLevelEncoded)
{
    // Eleven characters fit the smallest symbol only at the lowest correction.
    EXPECT_EQ(QrMatrix::encode(QStringLiteral("KV-1A2B3C4D"), QrLevel::Low).size(), 21);
    // High correction needs more room, so the same eleven characters move up to the 25-module
    // symbol.
    EXPECT_EQ(QrMatrix::encode(QStringLiteral("KV-1A2B3C4D"), QrLevel::High).size(), 25);
}

TEST(QrMatrixTest, TextsNoSymbolCanHoldAreRefused)
{
    // An empty text is an invalid argument, and an overlong one a length error. 3000 'é' overflow
    // at High even though they are far fewer characters than the 8000 'x' at Low.
    EXPECT_THROW(QrMatrix::encode(QString(), QrLevel::Low), std::invalid_argument);
    EXPECT_THROW(QrMatrix::encode(QString(8000, QLatin1Char('x')), QrLevel::Low), std::length_error);
    EXPECT_THROW(QrMatrix::encode(QString(3000, QChar(u'é')), QrLevel::High), std::length_error);
}

} // namespace
