/*
 * Checks the XLSX side of readSpreadsheet on archives built in memory by ZipBuilder. It covers how
 * the workbook, its relationships, shared strings and worksheets are found and combined into
 * sheets whose rows all have the sheet's width, how cell references place cells, and how stored
 * numbers are written as text. It also covers which archives are refused with
 * UnreadableFileException. readOneSheet wraps one worksheet in a minimal workbook; other cases
 * build the archive part by part so that single parts can be left out or broken.
 */
#include "core/import/read_spreadsheet.h"
#include "core/import/spreadsheet_exceptions.h"
#include "support/xlsx_file.h"

#include <QElapsedTimer>
#include <gtest/gtest.h>

namespace korvi::core::importing {
namespace {

using namespace Qt::StringLiterals;
using test::ZipBuilder;
using test::workbookOf;
using test::worksheetXml;

// Puts an XML declaration with UTF-8 encoding in front of a part body.
QByteArray xml(const char *body)
{
    return QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?>") + body;
}

// The one sheet, Produits, carries r:id rId1, which the relationships part maps to
// worksheets/sheet1.xml. readOneSheet stores the worksheet under xl/, so the target is taken
// relative to that folder.
const QByteArray kOneSheetWorkbook =
    xml("<workbook xmlns:r=\"rels\"><sheets><sheet name=\"Produits\" sheetId=\"1\" r:id=\"rId1\"/></sheets></workbook>");
const QByteArray kOneSheetRels =
    xml("<Relationships><Relationship Id=\"rId1\" Target=\"worksheets/sheet1.xml\"/></Relationships>");

// Adds the shared strings part only when given, so cases with only number or inline cells also
// show that a workbook without that part is read.
Spreadsheet readOneSheet(const QByteArray &sheetXml, const QByteArray &sharedStrings = {})
{
    ZipBuilder zip;
    zip.add(u"xl/workbook.xml"_s, kOneSheetWorkbook)
        .add(u"xl/_rels/workbook.xml.rels"_s, kOneSheetRels)
        .add(u"xl/worksheets/sheet1.xml"_s, sheetXml);
    if (!sharedStrings.isEmpty())
        zip.add(u"xl/sharedStrings.xml"_s, sharedStrings);
    return readSpreadsheet(zip.bytes(), u"produits.xlsx"_s);
}

QList<QStringList> rowsOf(const Sheet &sheet)
{
    QList<QStringList> rows;
    for (qsizetype r = 0; r < sheet.rowCount(); ++r)
        rows.append(sheet.row(r));
    return rows;
}

TEST(XlsxReader, ReadsSharedInlineNumberAndEmptyCellsIntoARectangularGrid)
{
    const QByteArray shared = xml("<sst><si><t>Riz</t></si>"
                                  "<si><r><t>Café </t></r><r><rPr/><t>Noir</t></r></si>"
                                  "<si><t>Prix</t></si></sst>");
    // Row 1 has no B cell, so B1 is empty and C1 keeps 1500. A shared string of several runs and
    // an inline string of several t elements are joined, giving Café Noir and en vrac. Numbers
    // stay as written, 12.5 and 45292, and the boolean in D3 keeps its stored 1. Every row is
    // padded to four cells, the width column D gives.
    const Spreadsheet file = readOneSheet(
        xml("<worksheet><sheetData>"
            "<row r=\"1\"><c r=\"A1\" t=\"s\"><v>0</v></c><c r=\"C1\"><v>1500</v></c></row>"
            "<row r=\"2\"><c r=\"A2\" t=\"s\"><v>1</v></c><c r=\"B2\" t=\"inlineStr\"><is><t>en </t><t>vrac</t></is></c>"
            "<c r=\"C2\"><v>12.5</v></c></row>"
            "<row r=\"3\"><c r=\"A3\" t=\"s\"><v>7</v></c><c r=\"B3\" t=\"s\"><v>x</v></c><c r=\"C3\"><v>45292</v></c>"
            "<c r=\"D3\" t=\"b\"><v>1</v></c></row>"
            "</sheetData></worksheet>"),
        shared);
    ASSERT_EQ(file.sheets().size(), 1);
    const Sheet &sheet = file.sheets().first();
    EXPECT_EQ(sheet.name(), u"Produits"_s);
    EXPECT_EQ(rowsOf(sheet), (QList<QStringList>{{u"Riz"_s, {}, u"1500"_s, {}},
                                                 {u"Café Noir"_s, u"en vrac"_s, u"12.5"_s, {}},
                                                 // Shared-string index 7 of 3, and one that is no number.
                                                 {{}, {}, u"45292"_s, u"1"_s}}));
}

struct NumberCase
{
    const char *stored;
    const char *read;
};

class XlsxNumberCells : public ::testing::TestWithParam<NumberCase>
{
};

// A number the workbook stores is read with "." as its decimal point, whatever the
// number readers of the import make of a typed "2.125".
TEST_P(XlsxNumberCells, AreWrittenSoThatTheImportReadsThemAsStored)
{
    const Spreadsheet file = readOneSheet(xml(("<worksheet><sheetData><row><c><v>" + std::string(GetParam().stored)
                                               + "</v></c></row></sheetData></worksheet>")
                                                  .c_str()));
    EXPECT_EQ(file.sheets().first().cell(0, 0), QString::fromUtf8(GetParam().read)) << GetParam().stored;
}

INSTANTIATE_TEST_SUITE_P(Cases, XlsxNumberCells,
                         ::testing::Values(NumberCase{"12.5", "12.5"}, NumberCase{"1500", "1500"},
                                           NumberCase{"45292", "45292"}, NumberCase{"2.125", "2.1250"},
                                           NumberCase{"0.125", "0.1250"}, NumberCase{"1.5E-2", "0.0150"},
                                           NumberCase{"2.5E3", "2500"}, NumberCase{"1.5e-7", "0.00000015"},
                                           NumberCase{"1E999", "1E999"}, NumberCase{"abc", "abc"}));

TEST(XlsxReader, PlacesRowsAndCellsByTheirReferencesOrAfterThePreviousOne)
{
    // The first row carries r=2, so row 1 stays empty. That row's cells without references fill A
    // and B, and e2, in lower case, lands in column E. The row without r follows as row 3. The
    // sheet stays five wide because of E2, although the row that held it is replaced.
    const Spreadsheet file = readOneSheet(xml("<worksheet><sheetData>"
                                              "<row r=\"2\"><c><v>1</v></c><c><v>2</v></c><c r=\"e2\"><v>5</v></c></row>"
                                              "<row><c r=\"7\"><v>a</v></c></row>"
                                              "<row r=\"2\"><c r=\"B2\"><v>b</v></c></row>"
                                              "</sheetData></worksheet>"));
    const Sheet &sheet = file.sheets().first();
    // The third row element repeats row 2 and replaces it; a reference without letters is column A.
    EXPECT_EQ(rowsOf(sheet), (QList<QStringList>{{{}, {}, {}, {}, {}}, {{}, u"b"_s, {}, {}, {}},
                                                 {u"a"_s, {}, {}, {}, {}}}));
}

TEST(XlsxReader, KeepsTheEmptyRowsBeforeAFarCellWithoutBuildingThem)
{
    // XFD is column 16384, the last one. The 5999 rows before row 6000 read as empty; building
    // them all out would take 6000 × 16384, over 98 million cells.
    const Spreadsheet file = readOneSheet(
        xml("<worksheet><sheetData><row r=\"6000\"><c r=\"XFD6000\" t=\"inlineStr\"><is><t>riz</t></is></c></row>"
            "</sheetData></worksheet>"));
    const Sheet &sheet = file.sheets().first();
    EXPECT_EQ(sheet.rowCount(), 6000);
    EXPECT_EQ(sheet.columnCount(), 16384);
    EXPECT_EQ(sheet.cell(5999, 16383), u"riz"_s);
    EXPECT_EQ(sheet.cell(0, 0), QString());
    EXPECT_EQ(file.totalRows(), 6000);
}

struct RefusedSheet
{
    const char *why;
    const char *sheetXml;
};

class XlsxRefusedSheets : public ::testing::TestWithParam<RefusedSheet>
{
};

TEST_P(XlsxRefusedSheets, MakeTheFileUnreadable)
{
    EXPECT_THROW(readOneSheet(xml(GetParam().sheetXml)), UnreadableFileException) << GetParam().why;
}

// XFE is one column past XFD, and a fourteen-letter reference is far past it. A row number of
// 200002 is past the limit. A worksheet whose XML does not close, a document type declaration with
// entities expanding into one another, and a sheet whose only text is spaces are refused alike.
INSTANTIATE_TEST_SUITE_P(
    Cases, XlsxRefusedSheets,
    ::testing::Values(
        RefusedSheet{"a column past XFD", "<worksheet><sheetData><row><c r=\"XFE1\"><v>1</v></c></row></sheetData></worksheet>"},
        RefusedSheet{"a reference of fourteen letters",
                     "<worksheet><sheetData><row><c r=\"ABCDEFGHIJKLMN1\"><v>1</v></c></row></sheetData></worksheet>"},
        RefusedSheet{"a row number past 200000",
                     "<worksheet><sheetData><row r=\"200002\"><c><v>1</v></c></row></sheetData></worksheet>"},
        RefusedSheet{"a worksheet that is not XML", "<worksheet><sheetData><row><c><v>1</v></row>"},
        RefusedSheet{"a document type declaration",
                     "<!DOCTYPE worksheet [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;&a;&a;\">]>"
                     "<worksheet><sheetData><row><c t=\"inlineStr\"><is><t>&b;</t></is></c></row></sheetData>"
                     "</worksheet>"},
        RefusedSheet{"no cell with content",
                     "<worksheet><sheetData><row><c t=\"inlineStr\"><is><t>  </t></is></c></row></sheetData></worksheet>"}));

TEST(XlsxReader, RowNumber200000IsTheLastAccepted)
{
    // Row 200001 is still read, and together with the empty rows before it the sheet counts 200001
    // rows.
    const Spreadsheet file = readOneSheet(
        xml("<worksheet><sheetData><row r=\"200001\"><c><v>1</v></c></row></sheetData></worksheet>"));
    EXPECT_EQ(file.totalRows(), 200001);
}

TEST(XlsxReader, NamesUnnamedSheetsAndFindsPartsWithoutRelationships)
{
    const QByteArray workbook = xml("<workbook><sheets><sheet name=\"Un\"/><sheet/></sheets></workbook>");
    // With no relationships part, the sheets are taken by position, the second from
    // xl/worksheets/sheet2.xml. A sheet without a name gets Feuille followed by its position,
    // counted from one.
    const QByteArray bytes = ZipBuilder()
                                 .add(u"xl/workbook.xml"_s, workbook)
                                 .add(u"xl/worksheets/sheet1.xml"_s, worksheetXml({{u"riz"_s}}))
                                 .add(u"xl/worksheets/sheet2.xml"_s, worksheetXml({{u"sel"_s}}))
                                 .bytes();
    const Spreadsheet file = readSpreadsheet(bytes, u"p.xlsx"_s);
    ASSERT_EQ(file.sheets().size(), 2);
    EXPECT_EQ(file.sheets().at(0).name(), u"Un"_s);
    EXPECT_EQ(file.sheets().at(1).name(), u"Feuille 2"_s);
    EXPECT_EQ(file.sheets().at(1).cell(0, 0), u"sel"_s);
}

TEST(XlsxReader, FollowsRelationshipTargetsOfEveryFormAndSkipsMissingParts)
{
    // Relationship ids are found on any attribute named id, whatever its prefix, even x or an
    // undeclared foo. A target starting with / is taken from the archive root, and one starting
    // with ./ from xl/. Absent names a missing part and Vide one with no cells, so both are left
    // out and two sheets remain.
    const QByteArray workbook = xml("<workbook xmlns:x=\"r\"><sheets>"
                                    "<sheet name=\"Absolu\" x:id=\"a\"/><sheet name=\"Point\" foo:id=\"b\"/>"
                                    "<sheet name=\"Absent\" r:id=\"c\"/><sheet name=\"Vide\" r:id=\"d\"/>"
                                    "</sheets></workbook>");
    const QByteArray rels = xml("<Relationships>"
                                "<Relationship Id=\"a\" Target=\"/xl/feuilles/premiere.xml\"/>"
                                "<Relationship Id=\"b\" Target=\"./worksheets/deux.xml\"/>"
                                "<Relationship Id=\"c\" Target=\"worksheets/absent.xml\"/>"
                                "<Relationship Id=\"d\" Target=\"worksheets/vide.xml\"/>"
                                "</Relationships>");
    const QByteArray bytes = ZipBuilder()
                                 .add(u"xl/workbook.xml"_s, workbook)
                                 .add(u"xl/_rels/workbook.xml.rels"_s, rels)
                                 .add(u"xl/feuilles/premiere.xml"_s, worksheetXml({{u"un"_s}}))
                                 .add(u"xl/worksheets/deux.xml"_s, worksheetXml({{u"deux"_s}}))
                                 .add(u"xl/worksheets/vide.xml"_s, worksheetXml({}))
                                 .bytes();
    const Spreadsheet file = readSpreadsheet(bytes, u"p.xlsx"_s);
    ASSERT_EQ(file.sheets().size(), 2);
    EXPECT_EQ(file.sheets().at(0).cell(0, 0), u"un"_s);
    EXPECT_EQ(file.sheets().at(1).cell(0, 0), u"deux"_s);
}

TEST(XlsxReader, LeavesOutEmptySheetsAndLetsALaterSheetOfTheSameNameReplaceAnEarlier)
{
    // The sheet holding a single space counts as empty and is dropped. The second Stock replaces
    // the first in the first one's place, so Stock comes before Prix and holds nouveau.
    const Spreadsheet file =
        readSpreadsheet(workbookOf({{u"Vide"_s, {{u" "_s}}}, {u"Stock"_s, {{u"ancien"_s}}}, {u"Prix"_s, {{u"prix"_s}}},
                                    {u"Stock"_s, {{u"nouveau"_s}}}})
                            .bytes(),
                        u"p.xlsx"_s);
    ASSERT_EQ(file.sheets().size(), 2);
    EXPECT_EQ(file.sheets().at(0).name(), u"Stock"_s);
    EXPECT_EQ(file.sheets().at(0).cell(0, 0), u"nouveau"_s);
    EXPECT_EQ(file.sheets().at(1).name(), u"Prix"_s);
}

TEST(XlsxReader, ReadsBrokenSharedStringsAndRelationshipsAsEmpty)
{
    // The relationships part and the shared strings part both stop before closing. The sheet is
    // still found at xl/worksheets/sheet1.xml, the shared cell reads as empty, and the number cell
    // keeps 3.
    const QByteArray bytes = ZipBuilder()
                                 .add(u"xl/workbook.xml"_s, kOneSheetWorkbook)
                                 .add(u"xl/_rels/workbook.xml.rels"_s, "<Relationships><oops")
                                 .add(u"xl/sharedStrings.xml"_s, "<sst><si><t>x</t>")
                                 .add(u"xl/worksheets/sheet1.xml"_s,
                                      xml("<worksheet><sheetData><row><c t=\"s\"><v>0</v></c><c><v>3</v></c></row>"
                                          "</sheetData></worksheet>"))
                                 .bytes();
    const Spreadsheet file = readSpreadsheet(bytes, u"p.xlsx"_s);
    EXPECT_EQ(file.sheets().first().row(0), (QStringList{{}, u"3"_s}));
}

TEST(XlsxReader, RefusesArchivesWithoutWorkbookOrThatAreNoArchive)
{
    // An archive without a workbook part is refused, and so are bytes that form no archive and a
    // workbook part that does not close.
    EXPECT_THROW(readSpreadsheet(ZipBuilder().add(u"xl/other.xml"_s, "<a/>").bytes(), u"p.xlsx"_s),
                 UnreadableFileException);
    EXPECT_THROW(readSpreadsheet("not a zip at all", u"p.xlsx"_s), UnreadableFileException);
    EXPECT_THROW(readSpreadsheet(ZipBuilder().add(u"xl/workbook.xml"_s, "<workbook><sheets>").bytes(), u"p.xlsx"_s),
                 UnreadableFileException);
}

// A few kilobytes that inflate to more than any workbook part may be.
TEST(XlsxReader, RefusesAPartThatInflatesBeyondItsLimitQuickly)
{
    // Sixty mebibytes of spaces compress to under one mebibyte, as the assertion checks. Reading
    // must throw UnreadableFileException within five seconds.
    QByteArray huge(60 * 1024 * 1024, ' ');
    huge.prepend("<sst><si><t>");
    const QByteArray bytes = ZipBuilder()
                                 .add(u"xl/workbook.xml"_s, kOneSheetWorkbook)
                                 .add(u"xl/sharedStrings.xml"_s, huge)
                                 .add(u"xl/worksheets/sheet1.xml"_s, worksheetXml({{u"riz"_s}}))
                                 .bytes();
    ASSERT_LT(bytes.size(), 1024 * 1024);
    // The same archive whose directory claims the part is small: the limit holds for
    // what comes out, not for what the directory says.
    QByteArray lying = bytes;
    // By the ZIP format, a central directory entry has a 46-byte fixed part directly before its
    // file name, so the entry starts 46 bytes before the name found after the first central
    // directory signature.
    const qsizetype directory = lying.indexOf("xl/sharedStrings.xml", lying.indexOf("PK\x01\x02")) - 46;
    ASSERT_GE(directory, 0);
    // Offset 24 of that entry holds the uncompressed size; its four bytes are set to 16,
    // little-endian.
    lying.replace(directory + 24, 4, QByteArray("\x10\x00\x00\x00", 4));
    for (const QByteArray &archive : {bytes, lying}) {
        QElapsedTimer timer;
        timer.start();
        EXPECT_THROW(readSpreadsheet(archive, u"p.xlsx"_s), UnreadableFileException);
        EXPECT_LT(timer.elapsed(), 5000);
    }
}

TEST(XlsxReader, RefusesADamagedPart)
{
    QByteArray bytes = workbookOf({{u"Produits"_s, {{u"riz"_s, u"sel"_s, u"sucre"_s}}}}).bytes();
    // Damage the compressed data of the first part (the worksheet), past its local header.
    const qsizetype data = bytes.indexOf("xl/worksheets/sheet1.xml") + 24;
    for (qsizetype i = data; i < data + 40 && i < bytes.size(); ++i)
        bytes[i] = char(bytes[i] ^ 0x5A);
    EXPECT_THROW(readSpreadsheet(bytes, u"p.xlsx"_s), UnreadableFileException);
}

} // namespace
} // namespace korvi::core::importing
