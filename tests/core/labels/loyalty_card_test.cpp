/*
 * Builds loyalty cards as one-page PDFs and checks their size, title, embedded faces, QR content
 * and where each text lands. boxOf finds a phrase as consecutive words in the reader's word list
 * and unites their boxes. inside then compares that box with the expected place in points,
 * allowing a small margin for glyph extents. Cases cover cards with and without a tier badge, long
 * and whitespace-ragged names, ids with non-ASCII characters, faces that fail to load, and the
 * file name built from an id.
 */
#include "core/labels/loyalty_card_pdf.h"
#include "core/document/document_fonts.h"
#include "support/pdf_file.h"
#include "support/qr_decoder.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace korvi::core::labels;
using korvi::test::decodeQrSymbols;
using korvi::test::PdfFile;

namespace {

LoyaltyCardInputs cardFor(const QString &name, std::optional<QString> tier = std::nullopt)
{
    // Every card uses the id "abc" and the same shop name, so the QR reads "KORVI-FID:abc" unless
    // customerId is changed afterwards.
    return LoyaltyCardInputs{name, QStringLiteral("abc"), std::move(tier), QStringLiteral("Épicerie Soa")};
}

// The box around the words of `text` (words are found in order, on one line).
std::optional<QRectF> boxOf(const QList<PdfFile::Word> &words, const QString &text)
{
    // Splitting on single spaces means the phrase must match the reader's words one for one.
    const QStringList wanted = text.split(QLatin1Char(' '));
    // Tries each start position where the whole phrase still fits and returns the first match.
    for (qsizetype i = 0; i + wanted.size() <= words.size(); ++i) {
        QRectF box;
        bool match = true;
        for (qsizetype k = 0; k < wanted.size() && match; ++k) {
            match = words.at(i + k).text == wanted.at(k);
            // The box also grows on a mismatched word, but it is thrown away unless every word
            // matched.
            box = box.united(words.at(i + k).box);
        }
        if (match)
            return box;
    }
    return std::nullopt;
}

// A text drawn inside its place on the card, on one line (a line's height at most).
::testing::AssertionResult inside(const QList<PdfFile::Word> &words, const QString &text, const QRectF &place)
{
    const std::optional<QRectF> box = boxOf(words, text);
    if (!box)
        return ::testing::AssertionFailure() << '"' << text.toStdString() << "\" not found";
    // The reader's boxes run from the face's ascent to its descent, a little beyond the line.
    const QRectF allowed = place.adjusted(-0.5, -2, 0.5, 2);
    // The united word boxes must lie wholly within the widened place; the failure message prints
    // both rectangles.
    if (!allowed.contains(*box)) {
        return ::testing::AssertionFailure() << '"' << text.toStdString() << "\" at (" << box->x() << ", "
                                             << box->y() << ", " << box->width() << " x " << box->height()
                                             << "), outside (" << place.x() << ", " << place.y() << ", "
                                             << place.width() << " x " << place.height() << ")";
    }
    return ::testing::AssertionSuccess();
}

TEST(LoyaltyCardTest, IsOneBusinessCardPageTitledAndReadableByTheTill)
{
    const PdfFile pdf(buildLoyaltyCardPdf(cardFor(QStringLiteral("Rasoa Hanitra"), QStringLiteral("Or · −5 %"))));
    pdf.keepForLooking(QStringLiteral("loyalty-card-tier"), 1, 300);
    ASSERT_EQ(pdf.pageCount(), 1);
    // 90 × 55 mm; the PDF writer keeps page sizes in whole points.
    EXPECT_NEAR(pdf.pageSize().width(), 255.12, 0.5);
    EXPECT_NEAR(pdf.pageSize().height(), 155.91, 0.5);
    EXPECT_EQ(pdf.title(), QStringLiteral("Carte de fidélité"));
    // The till reads the prefix "KORVI-FID:" followed by the customer id.
    EXPECT_EQ(decodeQrSymbols(pdf.render(1, 200)), QStringList{QStringLiteral("KORVI-FID:abc")});
    const QStringList embedded = pdf.embeddedFonts();
    EXPECT_EQ(embedded.filter(QStringLiteral("PlusJakartaSans-Bold")).size(), 1) << embedded.join(u' ').toStdString();
    EXPECT_EQ(embedded.filter(QStringLiteral("PlusJakartaSans-Regular")).size(), 1);
}

TEST(LoyaltyCardTest, EveryTextSitsInItsPlace)
{
    struct Case
    {
        const char *what;
        std::optional<QString> tier;
        qreal holderTop;
        qreal nameTop;
    };
    // A tier badge moves the holder label and the name up 17 pt each, from 65 to 48 and from 78 to
    // 61.
    for (const Case &c : {Case{"without tier", std::nullopt, 65, 78}, Case{"with tier", QStringLiteral("Argent · −3 %"), 48, 61}}) {
        const PdfFile pdf(buildLoyaltyCardPdf(cardFor(QStringLiteral("Rakoto Jean"), c.tier)));
        const QList<PdfFile::Word> words = pdf.words();
        EXPECT_TRUE(inside(words, QStringLiteral("Épicerie Soa"), QRectF(40, 15, 100, 12))) << c.what;
        EXPECT_TRUE(inside(words, QStringLiteral("Carte de fidélité"), QRectF(40, 28, 100, 8))) << c.what;
        EXPECT_TRUE(inside(words, QStringLiteral("TITULAIRE"), QRectF(15, c.holderTop, 118, 9))) << c.what;
        EXPECT_TRUE(inside(words, QStringLiteral("Rakoto Jean"), QRectF(14, c.nameTop, 125, 26))) << c.what;
        EXPECT_TRUE(inside(words, QStringLiteral("Présentez ce code en caisse"), QRectF(159, 94, 90, 12))) << c.what;
        EXPECT_TRUE(inside(words, QStringLiteral("Référence"), QRectF(13, 129, 130, 8))) << c.what;
        EXPECT_TRUE(inside(words, QStringLiteral("KORVI-FID:abc"), QRectF(13, 139, 183, 9))) << c.what;
        EXPECT_TRUE(inside(words, QStringLiteral("Korvi+"), QRectF(214, 135, 31, 12))) << c.what;
        if (c.tier) {
            // The badge starts at the left of its place, its text 6 pt in.
            EXPECT_TRUE(inside(words, *c.tier, QRectF(20, 94, 112, 15))) << c.what;
            EXPECT_NEAR(boxOf(words, *c.tier)->left(), 20, 0.5);
        } else {
            // Without a tier, no badge text is drawn at all.
            EXPECT_FALSE(pdf.text().contains(QStringLiteral("Argent")));
        }
    }
}

TEST(LoyaltyCardTest, TheCaptionIsCentredInItsPlace)
{
    const PdfFile pdf(buildLoyaltyCardPdf(cardFor(QStringLiteral("Rakoto"))));
    const std::optional<QRectF> caption = boxOf(pdf.words(), QStringLiteral("Présentez ce code en caisse"));
    ASSERT_TRUE(caption);
    // The caption's place starts at x = 159 and is 90 pt wide, so its centre is at 204.
    EXPECT_NEAR(caption->center().x(), 159 + 45, 1.0);
}

TEST(LoyaltyCardTest, LongOrRaggedNamesStayOnOneLineInTheirBox)
{
    const QString longName = QStringLiteral(
        "Andrianampoinimerina Rakotondrabe Razafindrakoto Ravalomanana Andriamanantena");
    const PdfFile pdf(buildLoyaltyCardPdf(cardFor(longName)));
    pdf.keepForLooking(QStringLiteral("loyalty-card-long-name"), 1, 300);
    const QList<PdfFile::Word> words = pdf.words();
    EXPECT_TRUE(inside(words, longName, QRectF(14, 78, 125, 26)));
    // A box shorter than 26 pt shows the long name stayed on one line instead of wrapping.
    EXPECT_LT(boxOf(words, longName)->height(), 26);

    const PdfFile ragged(buildLoyaltyCardPdf(cardFor(QStringLiteral("  Rabe\nSoa \t\t Miora  "))));
    // Leading, trailing and repeated whitespace, including tabs and newlines, collapses to single
    // spaces.
    EXPECT_TRUE(inside(ragged.words(), QStringLiteral("Rabe Soa Miora"), QRectF(14, 78, 125, 26)));
    EXPECT_TRUE(ragged.text().contains(QStringLiteral("Rabe Soa Miora")));
    // Unchanged codes still read back, whatever the id holds.
    LoyaltyCardInputs accented = cardFor(QStringLiteral("Rabe"));
    accented.customerId = QStringLiteral("client-é/42");
    EXPECT_EQ(decodeQrSymbols(PdfFile(buildLoyaltyCardPdf(accented)).render(1, 200)),
              QStringList{QStringLiteral("KORVI-FID:client-é/42")});
}

TEST(LoyaltyCardTest, AFaceThatCannotBeLoadedFailsTheCard)
{
    const QString bold =
        korvi::core::document::documentFontPath(korvi::core::document::DocumentFace::Bold);
    // Failing to load either face throws std::runtime_error instead of producing a card.
    EXPECT_THROW(LoyaltyCardTheme::load(QStringLiteral("/nowhere/Regular.ttf"), bold), std::runtime_error);
    EXPECT_THROW(LoyaltyCardTheme::load(bold, QStringLiteral("/nowhere/Bold.ttf")), std::runtime_error);
}

TEST(LoyaltyCardTest, FileNamesKeepOnlySafeCharactersOfTheId)
{
    EXPECT_EQ(loyaltyCardFileName(QStringLiteral("3f2a9c1e-7b4d-4e8a-9f00-1c2d3e4f5a6b")),
              QStringLiteral("carte-fidelite-3f2a9c1e-7b4d-4e8a-9f00-1c2d3e4f5a6b.pdf"));
    // Slashes, the colon, the space and "é" are dropped, while dots and letters stay.
    EXPECT_EQ(loyaltyCardFileName(QStringLiteral("../x/y:z é")), QStringLiteral("carte-fidelite-..xyz.pdf"));
}

} // namespace
