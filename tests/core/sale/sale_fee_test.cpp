/*
 * Tests the sale fee rules. SaleFee construction trims the label and throws std::invalid_argument
 * when the label or value breaks its limits. apply turns a fee and a base into an AppliedSaleFee.
 * encodeSaleFees and decodeSaleFees write and read a JSON list of applied fees. toJson and
 * fromJson handle the cart form, which gives no value instead of throwing. Further helpers parse
 * typed amounts and percentages and print percentages back. Percentages are held in basis points,
 * so 10000 stands for 100 %.
 */
#include "core/sale/sale_fee.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace korvi::core;

namespace {

// Builds a QString from a UTF-8 literal, so accented labels and emoji reach the code under test as
// the characters written.
QString text(const char *utf8)
{
    return QString::fromUtf8(utf8);
}

TEST(SaleFeeTest, ConstructionTrimsAndChecksLimits)
{
    const SaleFee delivery(text("  Livraison \t"), 2000, false);
    EXPECT_EQ(delivery.label(), text("Livraison"));

    struct Case {
        const char *name;
        QString label;
        qint64 value;
        bool isPercent;
        bool valid;
    };
    // The label limit is 80 UTF-16 code units, counted after trimming, so a padded 80-unit label
    // passes while 81 units fail.
    const QString eighty(80, u'x');
    const QString eightyOne(81, u'x');
    // 40 characters outside the basic plane are 80 UTF-16 code units.
    QString surrogates;
    for (int i = 0; i < 40; ++i)
        surrogates += text("😀");
    // Amounts run from 0 to 1 000 000 000 000 inclusive and percentages from 0 to 10000 basis
    // points; a blank label fails like an empty one because trimming leaves nothing.
    const Case cases[] = {
        {"blank label", text("   "), 100, false, false},
        {"empty label", QString(), 100, false, false},
        {"80 units", eighty, 100, false, true},
        {"81 units", eightyOne, 100, false, false},
        {"80 units around spaces", text("  ") + eighty + text("  "), 100, false, true},
        {"40 emoji are 80 units", surrogates, 100, false, true},
        {"41 emoji are 82 units", surrogates + text("😀"), 100, false, false},
        {"negative amount", text("Frais"), -1, false, false},
        {"zero amount", text("Frais"), 0, false, true},
        {"largest amount, the limit of every amount", text("Frais"), 1000000000000, false, true},
        {"amount too large", text("Frais"), 1000000000001, false, false},
        {"full percentage", text("Service"), 10000, true, true},
        {"percentage above 100", text("Service"), 10001, true, false},
        {"negative percentage", text("Service"), -1, true, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Valid fees must construct without throwing. Invalid ones must throw
        // std::invalid_argument with exactly this message, and reaching ADD_FAILURE means the
        // constructor accepted them.
        if (c.valid) {
            EXPECT_NO_THROW(SaleFee(c.label, c.value, c.isPercent));
        } else {
            try {
                SaleFee(c.label, c.value, c.isPercent);
                ADD_FAILURE() << "accepted";
            } catch (const std::invalid_argument &error) {
                EXPECT_STREQ(error.what(), "invalid sale fee");
            }
        }
    }
}

TEST(SaleFeeTest, ApplyCharges)
{
    struct Case {
        const char *name;
        SaleFee fee;
        qint64 base;
        AppliedSaleFee expected;
    };
    // 500 basis points is 5 %. 5 % of 10001 is 500.05 and 5 % of 9990 is 499.5, and both give 500,
    // so the charge is rounded to the nearest unit with halves rounded up. The four-argument
    // applied form records label, charged amount, rate and base, while a fixed fee keeps label and
    // amount and charges its value whatever the base.
    const Case cases[] = {
        {"5 % of 10001 rounds down", SaleFee(text("Service"), 500, true), 10001,
         AppliedSaleFee(text("Service"), 500, 500, 10001)},
        {"5 % of 9990 rounds up", SaleFee(text("Service"), 500, true), 9990,
         AppliedSaleFee(text("Service"), 500, 500, 9990)},
        {"percentage of nothing", SaleFee(text("Service"), 500, true), 0, AppliedSaleFee(text("Service"), 0, 500, 0)},
        {"fixed fee in full", SaleFee(text("Livraison"), 3000, false), 0, AppliedSaleFee(text("Livraison"), 3000)},
        {"fixed fee ignores the base", SaleFee(text("Livraison"), 3000, false), 50000,
         AppliedSaleFee(text("Livraison"), 3000)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.fee.apply(c.base), c.expected);
    }
}

TEST(SaleFeesJsonTest, EncodesCompactlyAndReadsBack)
{
    // An empty list encodes to no value at all rather than to an empty array.
    EXPECT_EQ(encodeSaleFees({}), std::nullopt);

    const QList<AppliedSaleFee> fees{AppliedSaleFee(text("Livraison à domicile"), 3000),
                                     AppliedSaleFee(text("Service"), 625, 250, 25000)};
    const auto encoded = encodeSaleFees(fees);
    ASSERT_TRUE(encoded.has_value());
    // The writer emits compact JSON with keys in the order label, amount, percentBp, base, and
    // leaves the accented letter unescaped. It omits rate and base for a fixed fee, and decoding
    // the text gives back an equal list.
    EXPECT_EQ(*encoded, text(R"([{"label":"Livraison à domicile","amount":3000},)"
                             R"({"label":"Service","amount":625,"percentBp":250,"base":25000}])"));
    EXPECT_EQ(decodeSaleFees(encoded), fees);
}

TEST(SaleFeesJsonTest, ReadsLenientlyWhereTheDocumentAllows)
{
    struct Case {
        const char *name;
        std::optional<QString> stored;
        QList<AppliedSaleFee> expected;
    };
    // Reading treats an absent column, empty text and an empty array as no fees, and treats
    // missing or null percentBp and base as a fixed fee. It keeps the label exactly as stored,
    // without trimming.
    const Case cases[] = {
        {"NULL column", std::nullopt, {}},
        {"empty text", QString(), {}},
        {"empty array", text("[]"), {}},
        {"no rate nor base is a fixed fee", text(R"([{"label":"Sac","amount":200}])"),
         {AppliedSaleFee(text("Sac"), 200)}},
        {"null rate and base are absent", text(R"([{"label":"Sac","amount":200,"percentBp":null,"base":null}])"),
         {AppliedSaleFee(text("Sac"), 200)}},
        {"label kept untrimmed", text(R"([{"label":" Sac ","amount":200}])"), {AppliedSaleFee(text(" Sac "), 200)}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(decodeSaleFees(c.stored), c.expected);
    }
}

TEST(SaleFeesJsonTest, RefusesWhatItsWriterNeverProduces)
{
    struct Case {
        const char *name;
        const char *stored;
        const char *message; // exact message, or nullptr for any
    };
    // Every case must throw std::invalid_argument, and the message is checked only where one is
    // given. A top-level object gives the list message, while elements that parse but break the
    // SaleFee limits give the per-fee message, so a label of only spaces is refused even though a
    // padded label is read untrimmed.
    const Case cases[] = {
        {"not JSON", "[{", nullptr},
        {"an object", R"({"label":"Sac","amount":200})", "invalid sale fees"},
        {"element not an object", R"([1])", nullptr},
        {"label missing", R"([{"amount":200}])", nullptr},
        {"amount a string", R"([{"label":"Sac","amount":"200"}])", nullptr},
        {"amount fractional", R"([{"label":"Sac","amount":200.5}])", nullptr},
        {"rate a string", R"([{"label":"Sac","amount":200,"percentBp":"5"}])", nullptr},
        {"blank label", R"([{"label":"  ","amount":200}])", "invalid sale fee"},
        {"negative amount", R"([{"label":"Sac","amount":-1}])", "invalid sale fee"},
        {"rate above 100 %", R"([{"label":"Sac","amount":1,"percentBp":10001,"base":1}])", "invalid sale fee"},
        {"negative rate", R"([{"label":"Sac","amount":1,"percentBp":-1,"base":1}])", "invalid sale fee"},
        {"negative base", R"([{"label":"Sac","amount":1,"percentBp":1,"base":-1}])", "invalid sale fee"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        try {
            decodeSaleFees(text(c.stored));
            ADD_FAILURE() << "accepted";
        } catch (const std::invalid_argument &error) {
            if (c.message) {
                EXPECT_STREQ(error.what(), c.message);
            }
        }
    }
}

TEST(SaleFeeTest, TheCartFormRoundTripsAndRefusesBrokenFees)
{
    // The cart form uses the keys label, value and isPercent in that order, and a round trip
    // through it gives an equal fee.
    const SaleFee fee(text("Emballage cadeau"), 250, true);
    EXPECT_EQ(fee.toJson().dump(), R"({"label":"Emballage cadeau","value":250,"isPercent":true})");
    EXPECT_EQ(SaleFee::fromJson(fee.toJson()), fee);

    using Json = nlohmann::ordered_json;
    // fromJson gives no value, without throwing, in five cases: isPercent is missing, the value is
    // a string, the label is empty, a percentage exceeds 10000 basis points, or the JSON is not an
    // object.
    EXPECT_EQ(SaleFee::fromJson(Json::parse(R"({"label":"Sac","value":200})")), std::nullopt);
    EXPECT_EQ(SaleFee::fromJson(Json::parse(R"({"label":"Sac","value":"200","isPercent":false})")), std::nullopt);
    EXPECT_EQ(SaleFee::fromJson(Json::parse(R"({"label":"","value":200,"isPercent":false})")), std::nullopt);
    EXPECT_EQ(SaleFee::fromJson(Json::parse(R"({"label":"Sac","value":10001,"isPercent":true})")), std::nullopt);
    EXPECT_EQ(SaleFee::fromJson(Json::parse("[]")), std::nullopt);
    // A parked fee at the limit of every amount comes back; one past it does not.
    const SaleFee largest(text("Livraison"), 1000000000000, false);
    EXPECT_EQ(SaleFee::fromJson(largest.toJson()), largest);
    EXPECT_EQ(SaleFee::fromJson(Json::parse(R"({"label":"Sac","value":1000000000001,"isPercent":false})")),
              std::nullopt);
}

TEST(FeeEditorTextTest, ParseFeeAmount)
{
    struct Case {
        QString typed;
        std::optional<qint64> expected;
    };
    // Spaces, tabs, no-break spaces and narrow no-break spaces are ignored, and only ASCII digits
    // count. Signs, decimal separators, letters and a currency suffix are refused. The
    // fourteen-digit case has the same value as the limit yet is refused, so the check looks at
    // the digits typed and not only at the value.
    const Case cases[] = {
        {text("1000"), 1000},
        {text("1 000"), 1000},
        {text(" 1\u00a0000\t"), 1000},
        {text("12\u202f500"), 12500},
        {text("1 000 Ar"), std::nullopt},
        {text("0"), 0},
        {text("999999999999"), 999999999999},
        {text("1000000000000"), 1000000000000}, // the limit of every amount
        {text("1 000 000 000 000"), 1000000000000},
        {text("1000000000001"), std::nullopt},
        {text("9999999999999"), std::nullopt},
        {text("00001000000000"), std::nullopt}, // fourteen digits
        {text("1.000"), std::nullopt},
        {text("1,5"), std::nullopt},
        {text("-5"), std::nullopt},
        {text("+5"), std::nullopt},
        {text(""), std::nullopt},
        {text("   "), std::nullopt},
        {text("12a"), std::nullopt},
        {text("١٢"), std::nullopt}, // digits of another script
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        EXPECT_EQ(parseFeeAmount(c.typed), c.expected);
    }
}

TEST(FeeEditorTextTest, ParseFeePercentBp)
{
    struct Case {
        QString typed;
        std::optional<qint64> expected;
    };
    // A percentage may use a comma or a dot with at most two decimals and comes back in basis
    // points: 2,5 gives 250 and 0,01 gives 1. 100,5 would be 10050, above 100 %, so it is refused,
    // as are a bare separator edge, signs, a percent sign and an inner space. Spaces around the
    // number are trimmed.
    const Case cases[] = {
        {text("2,5"), 250},         {text("2.05"), 205},           {text("100"), 10000},
        {text(" 5 "), 500},         {text("0,01"), 1},             {text("12,34"), 1234},
        {text("0"), 0},             {text("100,5"), std::nullopt}, {text("100.01"), std::nullopt},
        {text("1000"), std::nullopt}, {text("2,555"), std::nullopt}, {text(",5"), std::nullopt},
        {text("5,"), std::nullopt}, {text("-5"), std::nullopt},    {text("5 %"), std::nullopt},
        {text(""), std::nullopt},   {text("1 0"), std::nullopt},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        EXPECT_EQ(parseFeePercentBp(c.typed), c.expected);
    }
}

TEST(FeeEditorTextTest, FeePercentText)
{
    struct Case {
        qint64 bp;
        const char *expected;
    };
    // feePercentText writes basis points back with a decimal comma and drops trailing zeros of the
    // decimals: 1290 gives 12,9, 10 gives 0,1, and 10000 gives 100 with no comma.
    const Case cases[] = {
        {500, "5"},     {250, "2,5"},  {205, "2,05"}, {1234, "12,34"}, {5, "0,05"},
        {10, "0,1"},    {0, "0"},      {10000, "100"}, {1, "0,01"},     {1290, "12,9"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.bp);
        EXPECT_EQ(feePercentText(c.bp), text(c.expected));
    }
}

} // namespace
