/*
 * Checks how a sale's amount is split into cash, mobile and card buckets.
 * PaymentVentilation::ofMethod and ventilateSale sort a method key into a bucket, and operator+
 * and total() combine buckets. When the split text parses as a JSON array, ventilateSale counts
 * its parts instead of the sale's method. Each table row carries its key or label into the failure
 * message.
 */
#include "core/cash/payment_ventilation.h"

#include <gtest/gtest.h>

#include <limits>

using korvi::core::PaymentVentilation;
using korvi::core::ventilateSale;

namespace {

// A method key paired with the bucket the whole amount should land in; fields left out of the
// designated initializer stay zero.
struct MethodCase
{
    const char *method;
    PaymentVentilation expected;
};

TEST(PaymentVentilation, EachMethodKeyHasItsClass)
{
    // Key matching is exact and case-sensitive, so "Cash" falls into mobile like the empty key.
    // "cheque" shares the card bucket with "carte".
    const MethodCase cases[] = {
        {"cash", {.cash = 1200}},
        {"carte", {.card = 1200}},
        {"cheque", {.card = 1200}},
        {"mvola", {.mobile = 1200}},
        {"orange", {.mobile = 1200}},
        {"airtel", {.mobile = 1200}},
        // The collectors leave credit sales out before ventilating; passed
        // directly, credit and unknown keys count as mobile money.
        {"credit", {.mobile = 1200}},
        {"split", {.mobile = 1200}},
        {"bitcoin", {.mobile = 1200}},
        {"", {.mobile = 1200}},
        {"Cash", {.mobile = 1200}},
    };
    for (const auto &c : cases) {
        const QString method = QString::fromUtf8(c.method);
        EXPECT_EQ(PaymentVentilation::ofMethod(method, 1200), c.expected) << "method " << c.method;
        // With no split text, ventilateSale must agree with ofMethod for every key, "split"
        // included.
        EXPECT_EQ(ventilateSale(method, std::nullopt, 1200), c.expected) << "method " << c.method;
    }
}

TEST(PaymentVentilation, SumsFieldByField)
{
    const PaymentVentilation a{.cash = 1, .mobile = 20, .card = 300};
    const PaymentVentilation b{.cash = 4000, .mobile = 50000, .card = 600000};
    EXPECT_EQ(a + b, (PaymentVentilation{.cash = 4001, .mobile = 50020, .card = 600300}));
    EXPECT_EQ(a + PaymentVentilation{}, a);
    // total adds the three fields: 4001 + 50020 + 600300 = 654321.
    EXPECT_EQ((a + b).total(), 654321);

    // Stored amounts at the 64-bit limits hold there instead of wrapping.
    constexpr qint64 max = std::numeric_limits<qint64>::max();
    constexpr qint64 min = std::numeric_limits<qint64>::min();
    const PaymentVentilation high{.cash = max, .mobile = max, .card = 1};
    // Addition saturates field by field: max + max stays max, while card 1 + 1 still gives 2.
    EXPECT_EQ(high + high, (PaymentVentilation{.cash = max, .mobile = max, .card = 2}));
    EXPECT_EQ(high.total(), max);
    // min + (-1) clamps at min instead of wrapping round to max.
    EXPECT_EQ((PaymentVentilation{.cash = min, .mobile = -1}).total(), min);
    // The exact sum is max - 1, which fits, so total must give it unclamped even though two fields
    // sit at the limits.
    EXPECT_EQ((PaymentVentilation{.cash = min, .mobile = max, .card = max}).total(), max - 1);
}

// A labelled ventilateSale input: split is the stored JSON text, where each part has "m" for the
// method and "a" for its amount; other keys such as "r" play no part.
struct SplitCase
{
    const char *name;
    const char *method;
    std::optional<QString> split;
    qint64 amount;
    PaymentVentilation expected;
};

TEST(PaymentVentilation, SplitSalesCountByTheirParts)
{
    // A readable array decides the buckets and the amount argument is ignored (3000 + 2000 against
    // 9999). Absent, empty, unparsable or non-array text falls back to the sale's own method for
    // the whole amount, and so does an empty array. In the second row, cash 100 + 400 = 500 and
    // card cheque 200 + carte 300 = 500.
    const SplitCase cases[] = {
        {"cash and mvola parts, whatever the total says", "split",
         QStringLiteral(R"([{"m":"cash","a":3000},{"m":"mvola","a":2000,"r":"X1"}])"), 9999,
         {.cash = 3000, .mobile = 2000}},
        {"every class and a repeated method", "split",
         QStringLiteral(R"([{"m":"cash","a":100},{"m":"cheque","a":200},{"m":"carte","a":300},)"
                        R"({"m":"cash","a":400},{"m":"airtel","a":500}])"),
         1500, {.cash = 500, .mobile = 500, .card = 500}},
        {"parts win over the sale's own method", "cash",
         QStringLiteral(R"([{"m":"carte","a":700},{"m":"orange","a":300}])"), 1000,
         {.mobile = 300, .card = 700}},
        {"no split text", "split", std::nullopt, 5000, {.mobile = 5000}},
        {"empty split text", "split", QString(), 5000, {.mobile = 5000}},
        {"unreadable split text", "split", QStringLiteral("not json"), 5000, {.mobile = 5000}},
        {"split that is no array", "split", QStringLiteral(R"({"m":"cash","a":5000})"), 5000,
         {.mobile = 5000}},
        {"empty array", "cash", QStringLiteral("[]"), 5000, {.cash = 5000}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ventilateSale(QString::fromUtf8(c.method), c.split, c.amount), c.expected) << c.name;
}

} // namespace
