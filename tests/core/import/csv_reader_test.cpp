/*
 * Checks reading CSV text through readSpreadsheet: each text becomes one sheet named CSV whose
 * rows are lists of cells. The table cases cover the choice of separator, including a leading sep=
 * line, as well as line endings, a byte-order mark, quoting, padding of short rows and malformed
 * UTF-8. The other cases cover how detectCsvSeparator scores candidates, refusal of blank or
 * binary input, the 16384-column width limit, and keeping a text with one stray control character
 * or Latin-1 accents.
 */
#include "core/import/csv_reader.h"
#include "core/import/read_spreadsheet.h"
#include "core/import/spreadsheet_exceptions.h"

#include <gtest/gtest.h>

namespace korvi::core::importing {
namespace {

using namespace Qt::StringLiterals;

// Reads the bytes under a .csv name, which sends them to the CSV reader, and checks that this
// yields exactly one sheet named CSV. It returns every row of that sheet; rows come back as wide
// as the sheet, so short ones carry empty cells.
QList<QStringList> csvRows(const QByteArray &text)
{
    const Spreadsheet file = readSpreadsheet(text, u"produits.csv"_s);
    EXPECT_EQ(file.sheets().size(), 1);
    const Sheet &sheet = file.sheets().first();
    EXPECT_EQ(sheet.name(), u"CSV"_s);
    QList<QStringList> rows;
    for (qsizetype r = 0; r < sheet.rowCount(); ++r)
        rows.append(sheet.row(r));
    return rows;
}

struct CsvCase
{
    const char *what;
    QByteArray text;
    QList<QStringList> rows;
};

class CsvTexts : public ::testing::TestWithParam<CsvCase>
{
};

TEST_P(CsvTexts, ReadAsRowsOfCells)
{
    EXPECT_EQ(csvRows(GetParam().text), GetParam().rows) << GetParam().what;
}

// Expected rows show the padding: in the trailing-separator case, a;b; has three cells, so the
// empty line becomes three empty cells and c gains two. In the sep= case the first line names the
// comma, so the semicolons stay inside cells, and the sep= line itself is no row.
INSTANTIATE_TEST_SUITE_P(
    Cases, CsvTexts,
    ::testing::Values(
        CsvCase{"semicolons and CRLF", "nom;prix\r\nriz;1500\r\n", {{u"nom"_s, u"prix"_s}, {u"riz"_s, u"1500"_s}}},
        CsvCase{"commas", "nom,prix\nriz,1500", {{u"nom"_s, u"prix"_s}, {u"riz"_s, u"1500"_s}}},
        CsvCase{"tabs and CR", "nom\tprix\rriz\t1 500", {{u"nom"_s, u"prix"_s}, {u"riz"_s, u"1 500"_s}}},
        CsvCase{"semicolons when a name holds a comma",
                "nom;prix;stock\n\"Riz, 5 kg\";1500;3\nsel;200;4\n",
                {{u"nom"_s, u"prix"_s, u"stock"_s}, {u"Riz, 5 kg"_s, u"1500"_s, u"3"_s}, {u"sel"_s, u"200"_s, u"4"_s}}},
        CsvCase{"a sep= line names the separator", "sep=,\r\nnom;x,prix\nriz;y,1500",
                {{u"nom;x"_s, u"prix"_s}, {u"riz;y"_s, u"1500"_s}}},
        CsvCase{"a byte-order mark is skipped", "\xEF\xBB\xBFnom;prix\nriz;1", {{u"nom"_s, u"prix"_s}, {u"riz"_s, u"1"_s}}},
        CsvCase{"quoted fields with doubled quotes, separators and line breaks",
                "a;\"b \"\"x\"\";c\nd\";e\n\"f\"g\";h",
                {{u"a"_s, u"b \"x\";c\nd"_s, u"e"_s}, {u"f\"g"_s, u"h"_s, {}}}},
        CsvCase{"a quote inside an unquoted field is ordinary", "a\"b;c\n", {{u"a\"b"_s, u"c"_s}}},
        CsvCase{"a trailing separator gives an empty last cell; short rows are padded; an empty line is a row",
                "a;b;\n\nc\n", {{u"a"_s, u"b"_s, {}}, {{}, {}, {}}, {u"c"_s, {}, {}}}},
        CsvCase{"malformed UTF-8 becomes the replacement character", "caf\xE9;1", {{u"caf\uFFFD"_s, u"1"_s}}}));

TEST(CsvReader, DetectsTheSeparatorThatOccursMostRegularly)
{
    EXPECT_EQ(detectCsvSeparator(u"a;b;c\nd;e;f"), u";"_s);
    // | occurs twice on each of the first two lines, while the comma occurs once and only on the
    // third, so | scores higher.
    EXPECT_EQ(detectCsvSeparator(u"a|b|c\nd|e|f\ng,h"), u"|"_s);
    // Equal scores keep the earlier candidate.
    EXPECT_EQ(detectCsvSeparator(u"a,b;c"), u","_s);
    // A text with no candidate at all yields the comma.
    EXPECT_EQ(detectCsvSeparator(u"abc"), u","_s);
    // A candidate met only after the first ten lines still beats those never met.
    EXPECT_EQ(detectCsvSeparator(u"a\na\na\na\na\na\na\na\na\na\nb;c"), u";"_s);
}

TEST(CsvReader, RefusesBlankTextsAndTextsWithoutContent)
{
    // Whitespace alone, separators and spaces alone, or a sep= line with nothing after it leave no
    // cell with content, and each throws UnreadableFileException instead of giving an empty sheet.
    for (const QByteArray &text : {QByteArray(" \n\t "), QByteArray(";;  ;\n ; ;"), QByteArray("sep=;\n")})
        EXPECT_THROW(readSpreadsheet(text, u"p.csv"_s), UnreadableFileException) << text.constData();
}

TEST(CsvReader, HoldsAWideLineWithoutPaddingEveryRowAndRefusesOneWiderThanASheet)
{
    QByteArray text = "nom;prix\n";
    for (int row = 0; row < 2000; ++row)
        text += "riz;1500\n";
    // 16383 semicolons before fin make 16384 cells, the widest row accepted. With 2001 narrow rows
    // above it, padding each row to that width would mean 2002 × 16384, about 32.8 million cells.
    const QByteArray widest = QByteArray(16383, ';') + "fin\n";
    const Spreadsheet file = readSpreadsheet(text + widest, u"p.csv"_s);
    const Sheet &sheet = file.sheets().first();
    EXPECT_EQ(sheet.rowCount(), 2002);
    EXPECT_EQ(sheet.columnCount(), 16384);
    EXPECT_EQ(sheet.cell(2001, 16383), u"fin"_s);

    // One more separator in front gives 16385 cells and is refused. So are 16384 separators alone,
    // which split into 16385 empty cells.
    EXPECT_THROW(readSpreadsheet(text + ";" + widest, u"p.csv"_s), UnreadableFileException);
    EXPECT_THROW(readSpreadsheet(text + QByteArray(16384, ';'), u"p.csv"_s), UnreadableFileException);
}

struct BinaryCase
{
    const char *label;
    QByteArray bytes;
};

// Prints only the label when gtest reports a failing case, so the raw bytes are not dumped.
void PrintTo(const BinaryCase &c, std::ostream *out)
{
    *out << c.label;
}

class CsvThatIsNoText : public ::testing::TestWithParam<BinaryCase>
{
};

TEST_P(CsvThatIsNoText, IsRefusedAsUnreadable)
{
    EXPECT_THROW(readSpreadsheet(GetParam().bytes, u"produits.csv"_s), UnreadableFileException);
}

// Byte counts are given where the bytes hold NUL, since a plain C string would end at the first
// one.
INSTANTIATE_TEST_SUITE_P(
    Cases, CsvThatIsNoText,
    ::testing::Values(BinaryCase{"an end-of-file mark and NUL bytes", QByteArray("\x1a\n\0\0", 4)},
                      BinaryCase{"a NUL byte inside a cell", QByteArray("nom;prix\nA\0B;100\n", 16)},
                      BinaryCase{"a picture renamed", QByteArray::fromHex("89504e470d0a1a0a0000000d49484452")},
                      BinaryCase{"a ZIP archive renamed",
                                 QByteArray::fromHex("504b0304140000000800") + "xl/workbook.xml"},
                      BinaryCase{"mostly control characters", QByteArray("\x01\x02\x03;\x04\x05\nab;\x1b\x7f")},
                      BinaryCase{"invalid UTF-8 that Latin-1 reads as controls",
                                 QByteArray("\x81\x8d\x90\x9d;\x8f\x81\n\x83\x84;ab")}));

TEST(CsvReader, KeepsATextWithAStrayControlCharacterOrOldCodePageAccents)
{
    // An old end-of-file mark after the last line, a sheet saved in Latin-1.
    QByteArray text = "nom;prix\n";
    for (int row = 0; row < 20; ++row)
        text += "caf\xE9;1500\n";
    // The byte E9 alone is malformed UTF-8 and becomes U+FFFD, so a Latin-1 file is kept with
    // replacement characters. The end-of-file mark after the last line makes a row of its own,
    // giving 22 rows: the header, 20 product rows and that one.
    const Spreadsheet file = readSpreadsheet(text + "\x1a", u"p.csv"_s);
    const Sheet &sheet = file.sheets().first();
    EXPECT_EQ(sheet.cell(1, 0), u"caf\uFFFD"_s);
    EXPECT_EQ(sheet.rowCount(), 22);
}

} // namespace
} // namespace korvi::core::importing
