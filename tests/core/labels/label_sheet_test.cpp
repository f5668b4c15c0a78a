/*
 * Renders label sheets to PDF, rasterises the pages and reads back the QR codes. From these it
 * checks how many labels land in each grid slot and how they flow over A4 pages. It also checks
 * how long names are cut, which fonts are embedded, and how file names and print or share outcomes
 * are reported. The helpers turn a slot's row and column into a rectangle in points, scale it to
 * pixels at kDpi and count the symbols decoded inside it. labelHeight asks buildLabel for the
 * height of one label, so the expected grid follows any change in label layout.
 */
#include "core/labels/label_sheet.h"
#include "core/document/document_fonts.h"
#include "support/pdf_file.h"
#include "support/qr_decoder.h"
#include "support/recording_output.h"

#include <QLoggingCategory>

#include <gtest/gtest.h>

using namespace korvi::core::labels;
using korvi::core::document::OutputResult;
using korvi::test::decodeQrSymbols;
using korvi::test::PdfFile;
using korvi::test::RecordingOutput;

namespace {

// Rendering resolution in dots per inch; crop converts points to pixels with the same value, so
// the two must agree.
constexpr int kDpi = 100;
const QString kCode = QStringLiteral("KV-1A2B3C4D");
const QString kName = QStringLiteral("Savon Nosy");

// Where the label of `row` and `column` (from 0) lies on a sheet, in points.
QRectF labelSlot(int row, int column, qreal labelHeight)
{
    // Slots are 150 pt wide, with a 24 pt margin and 12 pt gaps. For example, row 1, column 2 at
    // height 145 starts at x = 24 + 2 × 162 = 348 and y = 24 + 157 = 181.
    return QRectF(24 + column * (150 + 12), 24 + row * (labelHeight + 12), 150, labelHeight);
}

QImage crop(const QImage &page, const QRectF &points)
{
    // A point is 1/72 inch, so at 100 dpi one point is about 1.39 pixels. The rectangle is widened
    // to whole pixels before copying.
    const qreal scale = kDpi / 72.0;
    return page.copy(QRectF(points.topLeft() * scale, points.size() * scale).toAlignedRect());
}

// How many labels the reader finds in each place of a page: rows × 3 counts.
QList<QList<int>> labelsByPlace(const QImage &page, qreal labelHeight, int rows)
{
    QList<QList<int>> found;
    for (int row = 0; row < rows; ++row) {
        QList<int> line;
        for (int column = 0; column < 3; ++column)
            line.append(int(decodeQrSymbols(crop(page, labelSlot(row, column, labelHeight))).size()));
        found.append(line);
    }
    return found;
}

qreal labelHeight(const QString &name = kName)
{
    // Measures a label at the 150 pt slot width with the loaded theme, so a name that wraps makes
    // the label taller.
    return buildLabel(kCode, name, loadLabelTheme())->height(150);
}

TEST(LabelSheetTest, SevenLabelsFillThreeRowsOfThreeFromTheTopOfOneA4Page)
{
    const PdfFile pdf(buildLabelsPdf(kCode, 7, kName));
    pdf.keepForLooking(QStringLiteral("labels-7"));
    // A4 is 595.28 × 841.89 pt; the 0.5 pt tolerance allows for rounding to whole points.
    ASSERT_EQ(pdf.pageCount(), 1);
    // The PDF writer keeps page sizes in whole points.
    EXPECT_NEAR(pdf.pageSize().width(), 595.28, 0.5);
    EXPECT_NEAR(pdf.pageSize().height(), 841.89, 0.5);

    const QImage page = pdf.render(1, kDpi);
    EXPECT_EQ(decodeQrSymbols(page), QStringList(7, kCode));
    // Seven labels fill the first two rows and the first slot of the third. The fourth row is
    // checked to show nothing spills below.
    EXPECT_EQ(labelsByPlace(page, labelHeight(), 4), (QList<QList<int>>{{1, 1, 1}, {1, 1, 1}, {1, 0, 0}, {0, 0, 0}}));
    // Each label carries the name and the code in clear.
    EXPECT_EQ(pdf.text().count(kName), 7);
    EXPECT_EQ(pdf.text().count(kCode), 7);
}

TEST(LabelSheetTest, ManyLabelsFlowOntoFurtherPagesEachFilledFromTheTop)
{
    const PdfFile pdf(buildLabelsPdf(kCode, 40, kName));
    // A label with a one-line name is 145 pt tall or so: five rows of three a page.
    ASSERT_EQ(pdf.pageCount(), 3);
    pdf.keepForLooking(QStringLiteral("labels-40-page-3"), 3);
    const QList<int> full{1, 1, 1};
    EXPECT_EQ(labelsByPlace(pdf.render(1, kDpi), labelHeight(), 5), QList<QList<int>>(5, full));
    EXPECT_EQ(labelsByPlace(pdf.render(2, kDpi), labelHeight(), 5), QList<QList<int>>(5, full));
    EXPECT_EQ(labelsByPlace(pdf.render(3, kDpi), labelHeight(), 5),
              (QList<QList<int>>{full, full, full, {1, 0, 0}, {0, 0, 0}}));
}

TEST(LabelSheetTest, FewerThanOneCopyPrintsOneLabel)
{
    // Zero and negative counts both fall back to a single label on one page.
    for (const int copies : {0, -3}) {
        const PdfFile pdf(buildLabelsPdf(kCode, copies, kName));
        EXPECT_EQ(pdf.pageCount(), 1) << copies;
        EXPECT_EQ(decodeQrSymbols(pdf.render(1, kDpi)), QStringList{kCode}) << copies;
    }
}

TEST(LabelSheetTest, ALongNameIsCutAfterItsSecondLineAndTheRestKeepsItsSize)
{
    const QString longName = QStringLiteral(
        "Savon de Marseille extra pur à l'huile d'olive vierge, grand format familial pour la lessive et la "
        "vaisselle, parfum lavande");
    const PdfFile pdf(buildLabelsPdf(kCode, 1, longName));
    pdf.keepForLooking(QStringLiteral("labels-long-name"));
    const QString text = pdf.text();
    EXPECT_TRUE(text.contains(QStringLiteral("Savon")));
    EXPECT_FALSE(text.contains(QStringLiteral("lavande"))) << text.toStdString();
    EXPECT_TRUE(text.contains(kCode));
    // The QR code still holds the whole code even though the printed name was shortened.
    EXPECT_EQ(decodeQrSymbols(pdf.render(1, kDpi)), QStringList{kCode});
    // Two lines at most: as tall as a label whose name takes exactly two.
    const QString twoLines = QStringLiteral("Savon de Marseille extra pur à l'huile d'olive");
    // The two-line name must be taller than the one-line default, or the equality below would not
    // show a cut at two lines.
    EXPECT_GT(labelHeight(twoLines), labelHeight());
    EXPECT_DOUBLE_EQ(labelHeight(longName), labelHeight(twoLines));
}

TEST(LabelSheetTest, AnyCodeIsEncodedCharacterForCharacter)
{
    for (const QString &code : {QStringLiteral("Café crème/250 g #3"), QStringLiteral("3017620422003"),
                                QStringLiteral("a b  c"), QStringLiteral("ÉTÉ-2026_Ø")}) {
        const PdfFile pdf(buildLabelsPdf(code, 2, kName));
        EXPECT_EQ(decodeQrSymbols(pdf.render(1, kDpi)), QStringList(2, code)) << code.toStdString();
    }
}

TEST(LabelSheetTest, PrintsInTheBundledFacesOrTheDefaultOnesWithoutThem)
{
    const PdfFile themed(buildLabelsPdf(kCode, 1, kName));
    EXPECT_TRUE(themed.embeddedFonts().filter(QStringLiteral("PlusJakartaSans-ExtraBold")).size() == 1)
        << themed.embeddedFonts().join(u' ').toStdString();
    EXPECT_TRUE(themed.embeddedFonts().filter(QStringLiteral("PlusJakartaSans-Regular")).size() == 1);

    // A missing regular face makes loadLabelTheme return no theme. The plain document is then
    // built with std::nullopt so it prints in the default faces.
    EXPECT_FALSE(loadLabelTheme(QStringLiteral("/nowhere/Regular.ttf"),
                                korvi::core::document::documentFontPath(korvi::core::document::DocumentFace::ExtraBold)));
    const PdfFile plain(buildLabelsDocument(kCode, 1, kName, std::nullopt).toPdf());
    EXPECT_TRUE(plain.embeddedFonts().filter(QStringLiteral("PlusJakartaSans")).isEmpty());
    EXPECT_TRUE(plain.text().contains(kName));
    EXPECT_EQ(decodeQrSymbols(plain.render(1, kDpi)), QStringList{kCode});
}

TEST(LabelSheetTest, FileNamesKeepOnlySafeCharactersOfTheCode)
{
    const struct
    {
        QString code;
        QString fileName;
    } cases[] = {
        {QStringLiteral("KV-1A2B3C4D"), QStringLiteral("etiquettes_KV-1A2B3C4D.pdf")},
        {QStringLiteral("3017620422003"), QStringLiteral("etiquettes_3017620422003.pdf")},
        {QStringLiteral("../../etc/passwd"), QStringLiteral("etiquettes_....etcpasswd.pdf")},
        {QStringLiteral("A B\\C:D*?\"<>|é_1.x"), QStringLiteral("etiquettes_ABCD_1.x.pdf")},
    };
    // Only letters, digits, "-", "_" and "." survive. For example, "../../etc/passwd" keeps its
    // dots and letters but loses its slashes, while "é", spaces and other punctuation are dropped.
    for (const auto &c : cases)
        EXPECT_EQ(labelsFileName(c.code), c.fileName) << c.code.toStdString();
}

TEST(LabelSheetTest, PrintingAndSharingHandTheSheetOverAndReportHowItEnded)
{
    RecordingOutput output;
    EXPECT_EQ(printLabels(output, kCode, 3, kName), OutputResult::Done);
    ASSERT_EQ(output.printed.size(), 1);
    EXPECT_EQ(decodeQrSymbols(PdfFile(output.printed.first().pdf).render(1, kDpi)), QStringList(3, kCode));

    EXPECT_EQ(shareLabels(output, QStringLiteral("KV/9"), 2, kName), OutputResult::Done);
    ASSERT_EQ(output.shared.size(), 1);
    // "KV/9" loses its slash in the file name, but the QR code still holds it whole.
    EXPECT_EQ(output.shared.first().fileName, QStringLiteral("etiquettes_KV9.pdf"));
    EXPECT_EQ(decodeQrSymbols(PdfFile(output.shared.first().pdf).render(1, kDpi)), QStringList(2, QStringLiteral("KV/9")));

    output.answer = RecordingOutput::Answer::Cancel;
    EXPECT_EQ(shareLabels(output, kCode, 1, kName), OutputResult::Cancelled);
    // Silences the document category's warnings while failures are expected; the filter is cleared
    // again after the empty-code case.
    QLoggingCategory::setFilterRules(QStringLiteral("korvi.document.warning=false"));
    output.answer = RecordingOutput::Answer::Fail;
    EXPECT_EQ(printLabels(output, kCode, 1, kName), OutputResult::Failed);
    EXPECT_EQ(shareLabels(output, kCode, 1, kName), OutputResult::Failed);
    // A code no symbol can hold fails the same way, before any dialog.
    output.answer = RecordingOutput::Answer::Accept;
    EXPECT_EQ(printLabels(output, QString(), 1, kName), OutputResult::Failed);
    QLoggingCategory::setFilterRules(QString());
    // The failure message is fixed French text.
    EXPECT_EQ(labelsFailedMessage(), QStringLiteral("Impression impossible. Réessaie."));
}

} // namespace
