/*
 * Checks the value readers of the import. parseAmount gives whole ariary and parseQuantity gives
 * thousandths of a unit. Both return a ParsedAmount that is none for blank text, unreadable for
 * text that is no number, or else a value. The tables show how each reader decides whether a dot
 * or a comma groups thousands or marks decimals. cleanText and normalizeName are checked on
 * control characters, spaces, case and accents.
 */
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

// kEmpty is the result for a cell with nothing to read, kUnreadable for one holding text but no
// number, and value wraps a number read.
const ParsedAmount kEmpty = ParsedAmount::none();
const ParsedAmount kUnreadable = ParsedAmount::unreadable();
ParsedAmount value(qint64 v)
{
    return ParsedAmount::of(v);
}

class ParseAmountCases : public ::testing::TestWithParam<ParseCase>
{
};

// In the separator cases, 1.234,56 groups with dots and ends with a comma decimal, giving 1234.
// 12,34,567 has a two-digit group and 1.,5 has two separators in a row, so both are unreadable.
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

// Thousands groups of three digits and one decimal separator at the end read; other
// runs of separators are no number.
INSTANTIATE_TEST_SUITE_P(Separators, ParseAmountCases,
                         ::testing::Values(ParseCase{"1.234.567", value(1234567)}, ParseCase{"1.234,56", value(1234)},
                                           ParseCase{"1 234", value(1234)}, ParseCase{"1,2,3", kUnreadable},
                                           ParseCase{"1.2.3", kUnreadable}, ParseCase{"12,34,567", kUnreadable},
                                           ParseCase{"1234.567,5", kUnreadable}, ParseCase{"1.,5", kUnreadable},
                                           ParseCase{"1,234.567.8", kUnreadable}));

class ParseQuantityCases : public ::testing::TestWithParam<ParseCase>
{
};

// A single separator before exactly three digits groups thousands unless the whole part is 0:
// 1.500 is 1500 units, 1500000 thousandths, while 0.500 and 0,250 are fractions, 500 and 250.
// Other decimal lengths are fractions cut to thousandths, so 2.75 gives 2750, 0.1234 gives 123 and
// 2.1250 gives 2125. ,5 is half a unit, 500.
TEST_P(ParseQuantityCases, ReadThousandthsOfAUnit)
{
    EXPECT_EQ(parseQuantity(QString::fromUtf8(GetParam().text)), GetParam().expected);
}

// 9223372036854775 units are 9223372036854775000 thousandths, which fit a qint64. Adding ,9 gives
// 9223372036854775900, and one more unit gives 9223372036854776000; both are past
// 9223372036854775807, so both are unreadable. As with amounts, -3 and 3 kg are unreadable.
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

// In 1.234,5 and 1,234.5 the later separator marks decimals, so both give 1234500. A one-digit
// comma group, as in 1,234,5 or 12,3,4, makes the text unreadable.
INSTANTIATE_TEST_SUITE_P(Separators, ParseQuantityCases,
                         ::testing::Values(ParseCase{"1 234", value(1234000)}, ParseCase{"1234,5", value(1234500)},
                                           ParseCase{"1234.5", value(1234500)}, ParseCase{"1.234,5", value(1234500)},
                                           ParseCase{"1,234.5", value(1234500)}, ParseCase{"1,2,3", kUnreadable},
                                           ParseCase{"1.2.3", kUnreadable}, ParseCase{"12,3,4", kUnreadable},
                                           ParseCase{"1,234,5", kUnreadable}, ParseCase{"1234.567,5", kUnreadable}));

struct CleanCase
{
    QString text;
    QString expected;
};

void PrintTo(const CleanCase &c, std::ostream *out)
{
    *out << '"' << c.text.toStdString() << '"';
}

class CleanTextCases : public ::testing::TestWithParam<CleanCase>
{
};

// Control characters never reach a stored name: line breaks and tabs part words, every
// other one goes.
TEST_P(CleanTextCases, DropControlCharacters)
{
    EXPECT_EQ(cleanText(GetParam().text), GetParam().expected);
}

// The _s literals keep their embedded NUL characters, so each of those inputs really holds them.
// Escape is dropped but the [1m after it stays. A tab, the CR LF pair and U+0085 each part words
// with one space, DEL is dropped, and a text of controls alone becomes empty.
INSTANTIATE_TEST_SUITE_P(Cases, CleanTextCases,
                         ::testing::Values(CleanCase{QString(u"A\0B"_s), u"AB"_s},
                                           CleanCase{QString(u"\x1a"_s), QString()},
                                           CleanCase{QString(u"\0\0"_s), QString()},
                                           CleanCase{u"Riz\x1b[1m rouge"_s, u"Riz[1m rouge"_s},
                                           CleanCase{u"Riz\tblanc\r\nlong"_s, u"Riz blanc long"_s},
                                           CleanCase{u"Th\u00e9\x7f"_s, u"Th\u00e9"_s},
                                           CleanCase{u"Savon\u0085de Marseille"_s, u"Savon de Marseille"_s}));

TEST(ImportNames, CleanTextAndNormalizeNameGiveOneKeyPerName)
{
    // cleanText trims the text and turns the no-break space, tab and narrow no-break space between
    // words into one space. normalizeName also lowers case and strips accents, so É, Ñ and Ç
    // become e, n and c, and Café Noir and CAFE noir get the same key.
    EXPECT_EQ(cleanText(u"  Café\u00A0 \t Noir \u202F"_s), u"Café Noir"_s);
    EXPECT_EQ(normalizeName(u" Café   Noir "_s), u"cafe noir"_s);
    EXPECT_EQ(normalizeName(u"CAFE noir"_s), u"cafe noir"_s);
    EXPECT_EQ(normalizeName(u"ÉPICERIE Ñoño Ça"_s), u"epicerie nono ca"_s);
}

} // namespace
} // namespace korvi::core::importing
