/*
 * Feeds each damaged JSON value to every reader of a stored column and checks that each one
 * refuses in its own way. The fees decoder throws std::invalid_argument, the cart reader returns
 * no value, and the split, tier and attribute readers return empty lists. A separate case hides
 * deep nesting inside a single cart field.
 */
#include "core/loyalty/loyalty_tier.h"
#include "core/payment/payment_part.h"
#include "core/sale/cart.h"
#include "core/sale/sale_fee.h"
#include "core/stock/product_attributes.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace korvi::core {
namespace {

// Damaged values of the stored JSON columns, each of which every reader must answer with
// its own documented refusal.
struct DamagedValue
{
    const char *name;
    QString text;
};

// Opens and closes `levels` arrays with nothing between them, so deeplyNested(2) is "[[]]".
QString deeplyNested(int levels)
{
    return QString(levels, u'[') + QString(levels, u']');
}

// The second value starts with one well-shaped entry, so a reader must look past the first element
// to refuse it. The fourth value puts the out-of-range number inside the amount fields.
const DamagedValue kDamagedValues[] = {
    {"NestedArrays", deeplyNested(100000)},
    {"NestedArraysInsideAList",
     QStringLiteral(R"([{"label":"a","amount":1,"n":"a","v":"b","m":"cash","a":1},)") + deeplyNested(100000) + u']'},
    {"NumberTooLargeForADouble", QStringLiteral("1e309")},
    {"SuchANumberAsAField", QStringLiteral(R"([{"label":"a","amount":1e309,"m":"cash","a":1e309}])")},
    {"AnObject", QStringLiteral(R"({"lines":7})")},
    {"NotJson", QStringLiteral("[{")},
};

class StoredJsonReadersTest : public ::testing::TestWithParam<DamagedValue>
{
};

TEST_P(StoredJsonReadersTest, RefuseWithTheirOwnError)
{
    const QString &text = GetParam().text;
    // The fees reader fails loudly, and only with std::invalid_argument.
    try {
        // Any exception other than std::invalid_argument escapes the try block and fails the case.
        decodeSaleFees(text);
        ADD_FAILURE() << "damaged fees were read";
    } catch (const std::invalid_argument &) {
    }
    // The others give nothing.
    EXPECT_FALSE(Cart::fromJsonText(text).has_value());
    EXPECT_TRUE(decodePaymentSplit(text).isEmpty());
    EXPECT_TRUE(parseLoyaltyTiers(text).isEmpty());
    EXPECT_TRUE(decodeProductAttributes(text).isEmpty());
}

// Each instance is named after the case's name field, so those names must stay unique and valid as
// test names.
INSTANTIATE_TEST_SUITE_P(Values, StoredJsonReadersTest, ::testing::ValuesIn(kDamagedValues),
                         [](const ::testing::TestParamInfo<DamagedValue> &value) { return value.param.name; });

TEST(StoredCartTest, ACartNestedDeepInsideAFieldDoesNotRead)
{
    // The outer object is otherwise well formed; only customerName holds the deep arrays.
    const QString text = QStringLiteral(R"({"lines":[],"discount":0,"paymentMethod":"cash","customerName":)")
                         + deeplyNested(100000) + u'}';
    EXPECT_FALSE(Cart::fromJsonText(text).has_value());
}

} // namespace
} // namespace korvi::core
