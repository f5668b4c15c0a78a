/*
 * Renders Documents to PDF and reads them back through PdfFile to check page breaking. Tables
 * repeat their header on every page and break only between rows. A block that does not fit moves
 * whole to the next page. A receipt roll is one page as tall as its content. The layout does not
 * change with the writer's resolution. Further tests check that the font is embedded, that
 * safeFileNamePart filters characters, and that runOutputAction turns an action's result or
 * exception into Done, Cancelled or Failed.
 */
#include "core/document/blocks.h"
#include "core/document/document.h"
#include "core/document/document_fonts.h"
#include "core/document/document_output.h"
#include "core/document/file_name.h"
#include "support/pdf_file.h"

#include <QBuffer>
#include <QPdfWriter>

#include <gtest/gtest.h>

#include <stdexcept>

using namespace korvi::core::document;
using korvi::test::linesInOrder;
using korvi::test::PdfFile;

namespace {

TextStyle bodyText(Qt::Alignment alignment = Qt::AlignLeft)
{
    // The loaded family name is dereferenced, so this helper assumes the bundled regular face
    // loads.
    QFont font(*loadDocumentFont(documentFontPath(DocumentFace::Regular)));
    font.setPointSizeF(10);
    return TextStyle{font, Qt::black, alignment, false};
}

BlockPtr words(const QString &content)
{
    return text(content, bodyText());
}

// An A4 document with a table of `rows` products under a title, "n / N" at the foot.
Document productTable(int rows)
{
    QList<QList<BlockPtr>> body;
    for (int i = 1; i <= rows; ++i) {
        // Padded to three digits, products read Produit 001 to Produit 150, which lets each line
        // be matched exactly later.
        body.append({words(QStringLiteral("Produit %1").arg(i, 3, 10, QLatin1Char('0'))),
                     text(QStringLiteral("%1 Ar").arg(i * 100), bodyText(Qt::AlignRight))});
    }
    Document document(PageFormat::a4Portrait(40),
                      {words(QStringLiteral("Inventaire du jour")), vspace(10),
                       table({3, 1}, {words(QStringLiteral("Désignation")), words(QStringLiteral("Prix"))}, body)});
    // Called once per page with the 1-based page number and the page total.
    document.setFooter([](int page, int pageCount) {
        return text(QStringLiteral("%1 / %2").arg(page).arg(pageCount), bodyText(Qt::AlignHCenter));
    });
    return document;
}

TEST(DocumentTest, ATableBreaksBetweenRowsWithItsHeaderOnEveryPage)
{
    const PdfFile pdf(productTable(150).toPdf());
    pdf.keepForLooking(QStringLiteral("table_page_2"), 2, 60);
    const int pages = pdf.pageCount();
    // 150 rows must spill onto at least three pages, so the header repeat is seen past more than
    // one break.
    ASSERT_GE(pages, 3);
    QStringList products;
    for (int page = 1; page <= pages; ++page) {
        const QStringList lines = pdf.lines(page);
        // A4 in points is about 595 by 842.
        EXPECT_NEAR(pdf.pageSize(page).width(), 595, 1);
        EXPECT_NEAR(pdf.pageSize(page).height(), 842, 1);
        ASSERT_FALSE(lines.isEmpty());
        // The first page opens with the title; every later page opens with the repeated table
        // header.
        EXPECT_TRUE(lines.first().startsWith(page == 1 ? QStringLiteral("Inventaire") : QStringLiteral("Désignation")))
            << "page " << page << ": " << lines.first().toStdString();
        EXPECT_TRUE(linesInOrder(lines, {QStringLiteral("Désignation Prix")})) << "page " << page;
        // "2 / 4": pdftotext hears the narrow spaces of this face as none.
        EXPECT_EQ(QString(lines.last()).remove(u' '), QStringLiteral("%1/%2").arg(page).arg(pages));
        for (const QString &line : lines) {
            if (line.startsWith(QStringLiteral("Produit ")))
                products.append(line);
        }
    }
    // Every row once, in order, none cut off.
    ASSERT_EQ(products.size(), 150);
    for (int i = 1; i <= 150; ++i)
        EXPECT_EQ(products.at(i - 1), QStringLiteral("Produit %1 %2 Ar").arg(i, 3, 10, QLatin1Char('0')).arg(i * 100));
}

TEST(DocumentTest, ABlockThatDoesNotFitMovesWholeToTheNextPage)
{
    // Height left for content, taking 40 off the top and 40 off the bottom.
    const qreal room = PageFormat::a4Portrait(40).size.height() - 80;
    Document document(PageFormat::a4Portrait(40),
                      {column({words(QStringLiteral("Premier")), vspace(room * 0.6)}),
                       column({words(QStringLiteral("Second")), vspace(room * 0.6)}),
                       column({words(QStringLiteral("Trop grand")), vspace(room * 2)}),
                       words(QStringLiteral("Dernier"))});
    const PdfFile pdf(document.toPdf());
    // Two blocks at 0.6 of the room cannot share a page, so each takes its own page. The block at
    // twice the room gets a page alone, and the last line follows on page 4.
    ASSERT_EQ(pdf.pageCount(), 4);
    EXPECT_EQ(pdf.lines(1), QStringList{QStringLiteral("Premier")});
    EXPECT_EQ(pdf.lines(2), QStringList{QStringLiteral("Second")});
    // Taller than a page: alone on its page rather than lost.
    EXPECT_EQ(pdf.lines(3), QStringList{QStringLiteral("Trop grand")});
    EXPECT_EQ(pdf.lines(4), QStringList{QStringLiteral("Dernier")});
}

TEST(DocumentTest, ARollIsOnePageAsTallAsItsContent)
{
    const auto roll = [](int lines) {
        QList<BlockPtr> blocks;
        for (int i = 0; i < lines; ++i)
            blocks.append(column({words(QStringLiteral("Ligne %1").arg(i)), vspace(20)}));
        return Document(PageFormat::receiptRoll(), blocks);
    };
    // Each line column is 20 of space plus one text line, so 300 lines stand 297 such steps taller
    // than 3. The roll is 226.77 pt wide, which is 80 mm.
    const QSizeF three = roll(3).pageSizes().value(0);
    const QList<QSizeF> many = roll(300).pageSizes();
    ASSERT_EQ(many.size(), 1);
    EXPECT_NEAR(three.width(), 226.77, 0.01);
    EXPECT_NEAR(many.first().height() - three.height(), 297 * (20 + TextBlock(QStringLiteral("L"), bodyText()).height(200)),
                1.0);
    const PdfFile pdf(roll(300).toPdf());
    EXPECT_EQ(pdf.pageCount(), 1);
    EXPECT_NEAR(pdf.pageSize().height(), many.first().height(), 1.0);
    // Lines from the start, middle and end show that the single tall page holds all 300 lines.
    EXPECT_TRUE(linesInOrder(pdf.lines(), {QStringLiteral("Ligne 0"), QStringLiteral("Ligne 150"), QStringLiteral("Ligne 299")}));
}

TEST(DocumentTest, TheLayoutIsTheSameWhateverTheDeviceResolution)
{
    const Document document = productTable(80);
    // Painting at 1200 dpi into a buffer must give the same text and page sizes, page by page, as
    // the plain toPdf output.
    QByteArray fine;
    {
        QBuffer buffer(&fine);
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter writer(&buffer);
        writer.setResolution(1200);
        document.paint(writer);
    }
    const PdfFile coarse(document.toPdf());
    const PdfFile printed(fine);
    ASSERT_EQ(printed.pageCount(), coarse.pageCount());
    for (int page = 1; page <= coarse.pageCount(); ++page) {
        EXPECT_EQ(printed.lines(page), coarse.lines(page)) << "page " << page;
        EXPECT_EQ(printed.pageSize(page), coarse.pageSize(page)) << "page " << page;
    }
}

TEST(DocumentTest, FontsAreEmbedded)
{
    const PdfFile pdf(Document(PageFormat::receiptRoll(), {words(QStringLiteral("Zoë Hérimanana"))}).toPdf());
    // The only face used is listed as embedded, none is left unembedded, and the accented letters
    // read back unchanged.
    EXPECT_EQ(pdf.embeddedFonts(), QStringList{QStringLiteral("PlusJakartaSans-Regular")});
    EXPECT_TRUE(pdf.notEmbeddedFonts().isEmpty());
    EXPECT_EQ(pdf.lines(), QStringList{QStringLiteral("Zoë Hérimanana")});
}

TEST(DocumentFileNameTest, KeepsOnlyLettersDigitsDotsUnderscoresAndHyphens)
{
    struct Case {
        const char *given;
        const char *kept;
    };
    // Any character other than an ASCII letter, digit, dot, underscore or hyphen is dropped, not
    // replaced. So the path collapses to ....etcpasswd, and é and the emoji vanish.
    for (const Case &c : {Case{"42", "42"}, Case{"KV-1A2B.c_d", "KV-1A2B.c_d"}, Case{"../../etc/passwd", "....etcpasswd"},
                          Case{"a b\\c:d*e?f\"g<h>i|j", "abcdefghij"}, Case{"Café 🍞", "Caf"}, Case{"", ""}}) {
        EXPECT_EQ(safeFileNamePart(QString::fromUtf8(c.given)), QString::fromUtf8(c.kept)) << c.given;
    }
}

TEST(DocumentOutputTest, AnActionEndsDoneCancelledOrFailedWithoutThrowing)
{
    // true gives Done and false gives Cancelled. A thrown value, whether a std::exception or not,
    // is caught and reported as Failed.
    EXPECT_EQ(runOutputAction("test", [] { return true; }), OutputResult::Done);
    EXPECT_EQ(runOutputAction("test", [] { return false; }), OutputResult::Cancelled);
    EXPECT_EQ(runOutputAction("test", []() -> bool { throw std::runtime_error("disk full"); }), OutputResult::Failed);
    EXPECT_EQ(runOutputAction("test", []() -> bool { throw 42; }), OutputResult::Failed);
}

} // namespace
