#include "core/import/value_parsers.h"

#include <gtest/gtest.h>

namespace korvi::core::importing {
namespace {

using namespace Qt::StringLiterals;

struct ParseCase
{
    const char *text;
    ParsedAmount expected;
};

void PrintTo(const ParseCase &c, std::ostream *out)
{
    *out << '"' << c.text << '"';
}

const ParsedAmount kEmpty = ParsedAmount::none();
const ParsedAmount kUnreadable = ParsedAmount::unreadable();
ParsedAmount value(qint64 v)
{
    return ParsedAmount::of(v);
}

class ParseAmountCases : public ::testing::TestWithParam<ParseCase>
{
};

TEST_P(ParseAmountCases, ReadWholeAriary)
{
    EXPECT_EQ(parseAmount(QString::fromUtf8(GetParam().text)), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ParseAmountCases,
    ::testing::Values(ParseCase{"1500", value(1500)}, ParseCase{"1 500 Ar", value(1500)},
                      ParseCase{"1\xC2\xA0" "500\xE2\x80\xAF" "Ar", value(1500)}, ParseCase{"1.500", value(1500)},
                      ParseCase{"1,500,000", value(1500000)}, ParseCase{"12,50", value(12)},
                      ParseCase{"1,234.56", value(1234)}, ParseCase{"2 500 FMG", value(2500)},
                      ParseCase{"3000 ariary", value(3000)}, ParseCase{"40 MGA", value(40)},
                      ParseCase{"7€", value(7)}, ParseCase{"8 $", value(8)}, ParseCase{"9fc", value(9)},
                      ParseCase{"3,7", value(3)}, ParseCase{"3,700", value(3700)},
                      ParseCase{"", kEmpty}, ParseCase{"  ", kEmpty}, ParseCase{"-", kEmpty},
                      ParseCase{"---", kEmpty}, ParseCase{"Ar", kEmpty}, ParseCase{"15 kg", kUnreadable},
                      ParseCase{"-200", kUnreadable}, ParseCase{"abc", kUnreadable}, ParseCase{".5", kUnreadable},
                      ParseCase{"1.5E-2", kUnreadable}, ParseCase{"9223372036854775807", value(9223372036854775807)},
                      ParseCase{"9223372036854775808", kUnreadable}));

class ParseQuantityCases : public ::testing::TestWithParam<ParseCase>
{
};

TEST_P(ParseQuantityCases, ReadThousandthsOfAUnit)
{
    EXPECT_EQ(parseQuantity(QString::fromUtf8(GetParam().text)), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ParseQuantityCases,
    ::testing::Values(ParseCase{"12", value(12000)}, ParseCase{"1,5", value(1500)}, ParseCase{"0,250", value(250)},
                      ParseCase{"0.500", value(500)}, ParseCase{"1.500", value(1500000)},
                      ParseCase{"2.75", value(2750)}, ParseCase{"0.1234", value(123)}, ParseCase{",5", value(500)},
                      ParseCase{"1 250,5", value(1250500)}, ParseCase{"1.250.000", value(1250000000)},
                      ParseCase{"2.1250", value(2125)}, ParseCase{"0.015", value(15)}, ParseCase{"", kEmpty},
                      ParseCase{"-", kEmpty}, ParseCase{"-3", kUnreadable}, ParseCase{"3 kg", kUnreadable},
                      ParseCase{"1.5E-2", kUnreadable}, ParseCase{"9223372036854775", value(9223372036854775000)},
                      ParseCase{"9223372036854775,9", kUnreadable}, ParseCase{"9223372036854776", kUnreadable}));

TEST(ImportNames, CleanTextAndNormalizeNameGiveOneKeyPerName)
{
    EXPECT_EQ(cleanText(u"  Café\u00A0 \t Noir \u202F"_s), u"Café Noir"_s);
    EXPECT_EQ(normalizeName(u" Café   Noir "_s), u"cafe noir"_s);
    EXPECT_EQ(normalizeName(u"CAFE noir"_s), u"cafe noir"_s);
    EXPECT_EQ(normalizeName(u"ÉPICERIE Ñoño Ça"_s), u"epicerie nono ca"_s);
}

} // namespace
} // namespace korvi::core::importing
