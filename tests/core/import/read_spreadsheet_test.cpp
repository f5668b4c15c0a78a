/*
 * Checks how readSpreadsheet chooses a reader from the file name and the first bytes, signalling
 * each refusal with its own exception type. It also checks how a Spreadsheet counts rows and
 * samples sheets for the AI. outcomeOf turns the thrown type into an Outcome so each case fits in
 * one table row.
 */
#include "core/import/read_spreadsheet.h"
#include "core/import/spreadsheet_exceptions.h"
#include "support/xlsx_file.h"

#include <gtest/gtest.h>

#include <functional>

namespace korvi::core::importing {
namespace {

using namespace Qt::StringLiterals;

// Eight leading bytes followed by 64 zero bytes; as the cases below show, these make any name read
// as a legacy workbook.
const QByteArray kCompound = QByteArray::fromHex("D0CF11E0A1B11AE1") + QByteArray(64, '\0');

enum class Outcome { legacy, unsupported, unreadable, read };

struct ChoiceCase
{
    const char *name;
    QByteArray bytes;
    Outcome outcome;
};

// Each exception type has its own catch; any other exception is not caught and fails the case.
Outcome outcomeOf(const ChoiceCase &c)
{
    try {
        readSpreadsheet(c.bytes, QString::fromUtf8(c.name));
        return Outcome::read;
    } catch (const LegacyXlsException &) {
        return Outcome::legacy;
    } catch (const UnsupportedFileException &) {
        return Outcome::unsupported;
    } catch (const UnreadableFileException &) {
        return Outcome::unreadable;
    }
}

class ReaderChoice : public ::testing::TestWithParam<ChoiceCase>
{
};

TEST_P(ReaderChoice, FollowsTheNameAndTheFirstBytes)
{
    EXPECT_EQ(outcomeOf(GetParam()), GetParam().outcome) << GetParam().name;
}

INSTANTIATE_TEST_SUITE_P(Cases, ReaderChoice,
                         ::testing::Values(ChoiceCase{"Produits.XLS", "anything", Outcome::legacy},
                                           ChoiceCase{"produits.xlsx", kCompound, Outcome::legacy},
                                           ChoiceCase{"produits.csv", kCompound, Outcome::legacy},
                                           ChoiceCase{"produits.txt", "nom;prix", Outcome::unsupported},
                                           ChoiceCase{"produits.xls", "", Outcome::unreadable},
                                           ChoiceCase{"PRODUITS.CSV", "nom;prix", Outcome::read}));

TEST(Spreadsheet, CountsEveryRowAndSamplesFiveSheetsOfFifteenRows)
{
    QList<QPair<QString, QList<QStringList>>> sheets;
    for (int n = 1; n <= 7; ++n) {
        QList<QStringList> rows;
        for (int r = 0; r < 40; ++r)
            rows.append({QStringLiteral("p%1-%2").arg(n).arg(r), r == 3 ? u"x"_s : QString()});
        sheets.append({QStringLiteral("S%1").arg(n), rows});
    }
    // Seven sheets of 40 rows count 280 rows in all, while the sample keeps the first five sheets
    // and the first 15 rows of each.
    const Spreadsheet file = readSpreadsheet(test::workbookOf(sheets).bytes(), u"p.xlsx"_s);
    EXPECT_EQ(file.totalRows(), 280);
    const SheetSample sample = file.sampleForAi();
    ASSERT_EQ(sample.size(), 5);
    for (int n = 0; n < 5; ++n) {
        EXPECT_EQ(sample.at(n).first, QStringLiteral("S%1").arg(n + 1));
        ASSERT_EQ(sample.at(n).second.size(), 15);
        // Every row as wide as the sheet, empty cells included.
        EXPECT_EQ(sample.at(n).second.at(0), (QStringList{QStringLiteral("p%1-0").arg(n + 1), QString()}));
        EXPECT_EQ(sample.at(n).second.at(3).at(1), u"x"_s);
    }
}

} // namespace
} // namespace korvi::core::importing
