/*
 * Checks the CSV writer's pieces. csvCell quotes a cell only when it holds the semicolon, a double
 * quote or a line break, and doubles inner quotes. csvFreeText puts an apostrophe before text that
 * starts with a formula character. csvLine joins cells with semicolons and ends with CRLF. csvText
 * writes a byte-order mark, then the header and each record as such lines.
 */
#include "core/export/csv_layout.h"

#include <gtest/gtest.h>

using namespace korvi::core::exporting;

namespace {

struct CellCase
{
    const char *name;
    QString text;
    QString written;
};

TEST(CsvLayoutTest, QuotesOnlyTheCellsThatNeedIt)
{
    // The separator is a semicolon, so commas need no quoting and decimal commas like 1,5 pass
    // through.
    const QList<CellCase> cases{
        {"plain", QStringLiteral("Riz"), QStringLiteral("Riz")},
        {"empty", QString(), QString()},
        {"separator", QStringLiteral("a;b"), QStringLiteral("\"a;b\"")},
        {"double_quote", QStringLiteral("Vis 6\" inox"), QStringLiteral("\"Vis 6\"\" inox\"")},
        {"line_feed", QStringLiteral("ligne 1\nligne 2"), QStringLiteral("\"ligne 1\nligne 2\"")},
        {"carriage_return", QStringLiteral("a\rb"), QStringLiteral("\"a\rb\"")},
        {"comma_is_no_separator", QStringLiteral("1,5"), QStringLiteral("1,5")},
    };
    for (const CellCase &c : cases)
        EXPECT_EQ(csvCell(c.text), c.written) << c.name;
}

TEST(CsvLayoutTest, FreeTextThatAReaderWouldRunAsAFormulaIsWrittenAsText)
{
    // A leading =, +, -, @, tab or carriage return gets an apostrophe, so a spreadsheet reads the
    // cell as text. The same characters further into the cell are left alone.
    const QList<CellCase> cases{
        {"equals", QStringLiteral("=HYPERLINK(\"http://x\";\"clic\")"), QStringLiteral("'=HYPERLINK(\"http://x\";\"clic\")")},
        {"plus", QStringLiteral("+33 6"), QStringLiteral("'+33 6")},
        {"minus", QStringLiteral("-2+3"), QStringLiteral("'-2+3")},
        {"at", QStringLiteral("@SUM(A1)"), QStringLiteral("'@SUM(A1)")},
        {"tab", QStringLiteral("\t=1"), QStringLiteral("'\t=1")},
        {"carriage_return", QStringLiteral("\r=1"), QStringLiteral("'\r=1")},
        {"inside_is_fine", QStringLiteral("Riz = bon"), QStringLiteral("Riz = bon")},
        {"empty", QString(), QString()},
    };
    for (const CellCase &c : cases)
        EXPECT_EQ(csvFreeText(c.text), c.written) << c.name;
}

TEST(CsvLayoutTest, ATextIsTheMarkTheHeaderAndTheRecordsEachEndedByCrLf)
{
    // An empty cell leaves two separators side by side.
    EXPECT_EQ(csvLine({QStringLiteral("a"), QString(), QStringLiteral("b")}), QStringLiteral("a;;b\r\n"));
    // The U+FEFF byte-order mark leads the text even when there are no records.
    EXPECT_EQ(csvText({QStringLiteral("Produit"), QStringLiteral("CA")}, {}),
              QString(QChar(0xFEFF)) + QStringLiteral("Produit;CA\r\n"));
    // Record cells are quoted the way csvCell quotes them, so x;y is wrapped.
    EXPECT_EQ(csvText({QStringLiteral("A")}, {{QStringLiteral("x;y")}, {QStringLiteral("z")}}),
              QString(QChar(0xFEFF)) + QStringLiteral("A\r\n\"x;y\"\r\nz\r\n"));
}

} // namespace
