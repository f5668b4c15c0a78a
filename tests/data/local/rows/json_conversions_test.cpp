/*
 * Tests how date-time texts are read and written, with the process zone fixed at UTC+3 so that
 * local and UTC readings of the same text differ by three hours. parseIsoDateTime is given
 * accepted and rejected forms: a text with no offset becomes a local time, and one with Z or a
 * numeric offset becomes a UTC time. The writing side covers isoDateTimeText and the cell
 * conversions to and from JSON.
 */
#include "row_printing.h"

#include "data/local/rows/json_conversions.h"

#include <gtest/gtest.h>
#include <time.h>

using namespace korvi::data;

namespace {

// One parse case: the input text, whether it must parse, whether the result must carry the UTC
// spec, and the expected instant in milliseconds.
struct IsoCase
{
    const char *text;
    bool valid;
    bool utc;
    // Rejected cases put 0 here, and the test returns before reading it.
    qint64 msecsSinceEpoch; // checked when valid
};

class IsoDateTimeTest : public ::testing::TestWithParam<IsoCase>
{
protected:
    // Runs once before the suite, so every case reads offset-free texts in the same zone; tzset
    // makes the C library take up the new TZ value at once.
    static void SetUpTestSuite()
    {
        qputenv("TZ", "Indian/Antananarivo");
        tzset();
    }
};

// 2024-05-01T11:03:22Z is 1714561402 seconds; Madagascar is UTC+3 all year.
TEST_P(IsoDateTimeTest, ParsesDateTimeTexts)
{
    const IsoCase &c = GetParam();
    const QDateTime parsed = parseIsoDateTime(QString::fromUtf8(c.text));
    ASSERT_EQ(parsed.isValid(), c.valid) << c.text;
    if (!c.valid)
        return;
    // Only texts carrying Z or an explicit offset come back as UTC; the others stay in local time.
    EXPECT_EQ(parsed.timeSpec() == Qt::UTC, c.utc) << c.text;
    EXPECT_EQ(parsed.toMSecsSinceEpoch(), c.msecsSinceEpoch) << c.text;
}

// Worked examples: 14:03:22 local at UTC+3 is 11:03:22Z, 1714561402 s, and .750 adds 750 ms.
// ".750123" gives the same 750 ms, so digits past the millisecond are dropped. "-0230" means
// 08:33:22 + 2:30 = 11:03:22Z. The bare date is local midnight, 14:03:22 (50602 s) before the
// first case: 1714510800 s. The compact "20240501T1403" has no seconds, 22 s short: 1714561380 s.
// Month 13, hour 25, a day/month/year order and the empty text are all rejected.
INSTANTIATE_TEST_SUITE_P(
    Texts, IsoDateTimeTest,
    ::testing::Values(IsoCase{"2024-05-01T14:03:22.750", true, false, 1714561402750},
                      IsoCase{"2024-05-01T11:03:22.750Z", true, true, 1714561402750},
                      IsoCase{"2024-05-01 14:03:22", true, false, 1714561402000},
                      IsoCase{"2024-05-01T14:03:22.750123", true, false, 1714561402750},
                      IsoCase{"2024-05-01T14:03:22+03:00", true, true, 1714561402000},
                      IsoCase{"2024-05-01T08:33:22-0230", true, true, 1714561402000},
                      IsoCase{"2024-05-01", true, false, 1714510800000},
                      IsoCase{"20240501T1403", true, false, 1714561380000},
                      IsoCase{"2024-13-01", false, false, 0},
                      IsoCase{"2024-05-01T25:00:00", false, false, 0},
                      IsoCase{"01/05/2024", false, false, 0},
                      IsoCase{"", false, false, 0}));

TEST(JsonConversionsTest, WritesDateTimesWithMillisecondsAndZoneFlag)
{
    // Five milliseconds must be padded to ".005", and the UTC spec is written as a trailing Z.
    const QDateTime utc(QDate(2024, 5, 1), QTime(11, 3, 22, 5), Qt::UTC);
    EXPECT_EQ(isoDateTimeText(utc), QStringLiteral("2024-05-01T11:03:22.005Z"));
    EXPECT_EQ(cellToJson(Cell(utc)), Json("2024-05-01T11:03:22.005Z"));
    // An empty cell (monostate) becomes JSON null, and text that is not ASCII goes through
    // unchanged.
    EXPECT_EQ(cellToJson(Cell(std::monostate{})), Json(nullptr));
    EXPECT_EQ(cellToJson(Cell(QStringLiteral("Épicerie"))), Json("Épicerie"));
    // A JSON integer read for an Integer column becomes a qint64 cell, sign kept.
    EXPECT_EQ(cellFromJson(Json(-7), ColumnType::Integer, QStringLiteral("x")), Cell(qint64(-7)));
}

} // namespace
