/*
 * Checks percentages held as basis points (hundredths of a percent). formatPercentBp prints a
 * French decimal with a comma and no trailing zeros, and prints an empty string when there is no
 * value. parsePercentBp accepts a comma or a dot, spaces and a percent sign. It rounds to two
 * decimals, with halves going away from zero, and refuses empty, malformed or out-of-range text. A
 * last check makes sure every formatted value parses back unchanged.
 */
#include "core/format/percent_format.h"

#include <gtest/gtest.h>

using namespace korvi::core;

namespace {

struct FormatCase
{
    std::optional<qint64> bp;
    const char *text;
};

TEST(PercentFormat, FormatsBasisPointsAsFrenchNumbers)
{
    // Decimals appear only as far as needed: 1205 is "12,05", 250 is "2,5", and 10000 is "100".
    const FormatCase cases[] = {
        {std::nullopt, ""},
        {0, "0"},
        {5, "0,05"},
        {50, "0,5"},
        {250, "2,5"},
        {500, "5"},
        {1205, "12,05"},
        {1225, "12,25"},
        {1234, "12,34"},
        {10000, "100"},
        {-250, "-2,5"},
        {-500, "-5"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(formatPercentBp(c.bp), QString::fromUtf8(c.text))
            << "bp " << (c.bp ? QString::number(*c.bp).toStdString() : "none");
}

struct ParseCase
{
    const char *text;
    std::optional<qint64> bp;
};

TEST(PercentFormat, ParsesTypedPercentages)
{
    // The range 0 to 100 is checked on the exact typed value, before rounding. So "99,999" becomes
    // 10000, while "100,001" and "-0,001" are refused even though they would round into range.
    // "-0" stays acceptable as zero. "12,345" is 1234,5 bp, which rounds to 1235.
    const ParseCase cases[] = {
        {"15", 1500},
        {"  15 % ", 1500},
        {"15%", 1500},
        {"2,5 %", 250},
        {"2.5", 250},
        {"0", 0},
        {"-0", 0},
        {"100", 10000},
        {"100,00", 10000},
        {"0,05", 5},
        {",5", 50},
        {"5,", 500},
        {"012", 1200},
        {"12,345", 1235},   // half away from zero
        {"12,344", 1234},
        {"2,675", 268},     // exact decimal: no binary rounding down
        {"0,004", 0},
        {"0,005", 1},
        {"99,999", 10000},
        {"1 2", 1200},      // every space goes, as typed in a grouped field
        {"7\u00A0%", 700},  // no-break space before the sign
        // Refused: empty, not a number, outside 0..100.
        {"", std::nullopt},
        {" % ", std::nullopt},
        {"abc", std::nullopt},
        {"1,2,3", std::nullopt},
        {"1e2", std::nullopt},
        {".", std::nullopt},
        {"-", std::nullopt},
        {"-1", std::nullopt},
        {"-0,001", std::nullopt},
        {"100,01", std::nullopt},
        {"100,001", std::nullopt},
        {"101", std::nullopt},
        {"0100,5", std::nullopt},
        {"99999999999999999999", std::nullopt},
    };
    for (const auto &c : cases)
        EXPECT_EQ(parsePercentBp(QString::fromUtf8(c.text)), c.bp) << "text \"" << c.text << "\"";
}

TEST(PercentFormat, FormattedRatesParseBack)
{
    // Formatting and then parsing must return the original value for each sample, from 0 to 10000.
    for (const qint64 bp : {0, 1, 5, 50, 250, 999, 1205, 5000, 9999, 10000})
        EXPECT_EQ(parsePercentBp(formatPercentBp(bp)), bp) << "bp " << bp;
}

} // namespace
