#include "ui/number_field_check.h"

#include <gtest/gtest.h>
#include <limits>

namespace korvi::ui {
namespace {

using namespace Qt::StringLiterals;

struct NumberCase
{
    const char *typed;
    std::optional<qint64> read;
    bool amountOk; // also the quantity check: both want a whole number at least 0
};

class WholeNumberTest : public ::testing::TestWithParam<NumberCase>
{
};

// Digits may be grouped by thousands with a plain, a no-break or a narrow no-break space,
// as the program writes amounts; any other space or mark is no whole number.
TEST_P(WholeNumberTest, ReadsOnlyASignedRunOfDigitsThatFitsSixtyFourBits)
{
    const NumberCase &c = GetParam();
    const QString typed = QString::fromUtf8(c.typed);
    EXPECT_EQ(readWholeNumber(typed), c.read) << c.typed;
    EXPECT_EQ(amountFieldError(typed).isEmpty(), c.amountOk) << c.typed;
    EXPECT_EQ(quantityFieldError(typed).isEmpty(), c.amountOk) << c.typed;
    if (!c.amountOk) {
        EXPECT_EQ(amountFieldError(typed), u"Entrez un montant valide (≥ 0)"_s);
        EXPECT_EQ(quantityFieldError(typed), u"Entrez une quantité valide (≥ 0)"_s);
    }
}

constexpr qint64 kMax = std::numeric_limits<qint64>::max();

INSTANTIATE_TEST_SUITE_P(
    Typed, WholeNumberTest,
    ::testing::Values(NumberCase{"0", 0, true}, NumberCase{"12", 12, true}, NumberCase{" 2500 ", 2500, true},
                      NumberCase{"+7", 7, true}, NumberCase{"007", 7, true}, NumberCase{"-3", -3, false},
                      NumberCase{"", std::nullopt, false}, NumberCase{"   ", std::nullopt, false},
                      NumberCase{"1,5", std::nullopt, false}, NumberCase{"1.5", std::nullopt, false},
                      NumberCase{"1 000", 1000, true}, NumberCase{"20\u00a0000", 20000, true},
                      NumberCase{"12\u202f500", 12500, true}, NumberCase{"\u00a01 000 000\u202f", 1000000, true},
                      NumberCase{"1  000", 1000, true}, NumberCase{"1 000,5", std::nullopt, false},
                      NumberCase{"12 a", std::nullopt, false}, NumberCase{"1\t000", std::nullopt, false},
                      NumberCase{"- 3 000", std::nullopt, false}, NumberCase{"12a", std::nullopt, false},
                      NumberCase{"- 3", std::nullopt, false}, NumberCase{"9223372036854775808", std::nullopt, false},
                      NumberCase{"٣", std::nullopt, false}),
    [](const ::testing::TestParamInfo<NumberCase> &param) { return "case" + std::to_string(param.index); });

struct BoundCase
{
    const char *typed;
    const char16_t *amountError;   // empty when accepted
    const char16_t *quantityError; // the same for a stock or a threshold
};

class FieldBoundTest : public ::testing::TestWithParam<BoundCase>
{
};

// A price past 10^12 Ar or a stock or threshold past a million units would be stored and
// then overflow what is computed from it: the field says so and the form does not save.
TEST_P(FieldBoundTest, ANumberPastTheLargestValueIsRefusedWithItsMessage)
{
    const BoundCase &c = GetParam();
    const QString typed = QString::fromUtf8(c.typed);
    EXPECT_EQ(amountFieldError(typed), QString::fromUtf16(c.amountError)) << c.typed;
    EXPECT_EQ(quantityFieldError(typed), QString::fromUtf16(c.quantityError)) << c.typed;
}

constexpr const char16_t *kAccepted = u"";
constexpr const char16_t *kAmountTooLarge = u"Montant trop grand (1 000 000 000 000 Ar au plus)";
constexpr const char16_t *kQuantityTooLarge = u"Quantité trop grande (1 000 000 au plus)";

INSTANTIATE_TEST_SUITE_P(Typed, FieldBoundTest,
                         ::testing::Values(BoundCase{"1000000", kAccepted, kAccepted},
                                           BoundCase{"1000001", kAccepted, kQuantityTooLarge},
                                           BoundCase{"1000000000000", kAccepted, kQuantityTooLarge},
                                           BoundCase{"1000000000001", kAmountTooLarge, kQuantityTooLarge},
                                           BoundCase{"9223372036854775807", kAmountTooLarge, kQuantityTooLarge}),
                         [](const ::testing::TestParamInfo<BoundCase> &param) {
                             return "case" + std::to_string(param.index);
                         });

TEST(WholeNumberReaderTest, ReadsTheLargestSixtyFourBitNumberForTheFieldsToRefuse)
{
    EXPECT_EQ(readWholeNumber(u"9223372036854775807"_s), kMax);
}

} // namespace
} // namespace korvi::ui
