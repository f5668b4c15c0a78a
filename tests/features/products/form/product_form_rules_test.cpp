#include "features/products/form/product_form_rules.h"

#include <gtest/gtest.h>
#include <limits>

namespace korvi::products {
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
                      NumberCase{"1 000", std::nullopt, false}, NumberCase{"12a", std::nullopt, false},
                      NumberCase{"- 3", std::nullopt, false}, NumberCase{"9223372036854775807", kMax, true},
                      NumberCase{"9223372036854775808", std::nullopt, false},
                      NumberCase{"٣", std::nullopt, false}),
    [](const ::testing::TestParamInfo<NumberCase> &param) { return "case" + std::to_string(param.index); });

TEST(RequiredFieldTest, ABlankNameIsRefusedAndAnyOtherAccepted)
{
    EXPECT_EQ(requiredFieldError(u"  \t "_s), u"Ce champ est obligatoire"_s);
    EXPECT_EQ(requiredFieldError(QString()), u"Ce champ est obligatoire"_s);
    EXPECT_TRUE(requiredFieldError(u" Riz "_s).isEmpty());
}

} // namespace
} // namespace korvi::products
