/*
 * Tests the stored form of a payment split over several methods. encodePaymentSplit writes a list
 * of PaymentPart as a compact JSON array with the short keys m, a and r, and returns nothing for
 * fewer than two parts. decodePaymentSplit reads such text back and tolerates noise: it skips
 * non-objects, ignores unknown keys, reads a null reference as none and cuts fractional amounts
 * toward zero. It returns an empty list as soon as any object has a missing or wrongly typed
 * field, or an amount beyond 64 bits. Equality and qHash of PaymentPart are checked over method,
 * amount and reference together.
 */
#include "core/payment/payment_part.h"

#include <QSet>
#include <gtest/gtest.h>

using namespace korvi::core;

namespace {

// Reads the literal as UTF-8, so accented references such as "réf é" arrive intact.
QString ref(const char *text)
{
    return QString::fromUtf8(text);
}

TEST(PaymentSplitTest, OnlyTwoPartsOrMoreAreStored)
{
    // Both an empty list and a single part give nullopt, because one method needs no split record.
    EXPECT_EQ(encodePaymentSplit({}), std::nullopt);
    EXPECT_EQ(encodePaymentSplit({PaymentPart(QStringLiteral("cash"), 5000)}), std::nullopt);
}

TEST(PaymentSplitTest, WritesShortKeysInOrderAndLeavesEmptyReferencesOut)
{
    const QList<PaymentPart> parts{
        PaymentPart(QStringLiteral("cash"), 5000),
        PaymentPart(QStringLiteral("mvola"), 2500, ref("MP250106.1234")),
        PaymentPart(QStringLiteral("cheque"), 1000, QString()),
        PaymentPart(QStringLiteral("carte"), 700, ref("réf é")),
    };
    const auto text = encodePaymentSplit(parts);
    ASSERT_TRUE(text.has_value());
    // The expected text shows the parts in their given order and no spaces. The cheque's empty
    // reference is dropped, while the accented reference is kept as written.
    EXPECT_EQ(*text, QStringLiteral(R"([{"m":"cash","a":5000},{"m":"mvola","a":2500,"r":"MP250106.1234"},)"
                                    R"({"m":"cheque","a":1000},{"m":"carte","a":700,"r":"réf é"}])"));

    const QList<PaymentPart> back = decodePaymentSplit(text);
    ASSERT_EQ(back.size(), 4);
    EXPECT_EQ(back[0], parts[0]);
    EXPECT_EQ(back[1], parts[1]);
    EXPECT_EQ(back[3], parts[3]);
    // The empty reference was not written, so it reads back as none, which is
    // another part than one whose reference is the empty text.
    EXPECT_EQ(back[2].reference(), std::nullopt);
    EXPECT_NE(back[2], parts[2]);
    EXPECT_EQ(back[2], PaymentPart(QStringLiteral("cheque"), 1000));
}

TEST(PaymentSplitTest, ReadsWhatOlderOrForeignWritersLeft)
{
    struct Case {
        const char *name;
        std::optional<QString> text;
        QList<PaymentPart> expected;
    };
    // The part that most tolerant rows decode to.
    const PaymentPart cash1500(QStringLiteral("cash"), 1500);
    // A bad element such as 3, "x" or null is skipped and the valid rest survives. A wrongly typed
    // or missing field empties the whole result, even after a valid first object. For example,
    // "amount a string" gives no parts at all, not one.
    const Case cases[] = {
        {"none", std::nullopt, {}},
        {"empty text", QString(), {}},
        {"not JSON", ref("[{\"m\":"), {}},
        {"an object, not an array", ref(R"({"m":"cash","a":1})"), {}},
        {"fractional amount cut toward zero", ref(R"([{"m":"cash","a":1500.9}])"), {cash1500}},
        {"negative fraction cut toward zero", ref(R"([{"m":"cash","a":-1500.9}])"),
         {PaymentPart(QStringLiteral("cash"), -1500)}},
        {"non-objects skipped", ref(R"([3,{"m":"cash","a":1500},"x",null])"), {cash1500}},
        {"null reference is none", ref(R"([{"m":"cash","a":1500,"r":null}])"), {cash1500}},
        {"unknown keys ignored", ref(R"([{"m":"cash","a":1500,"z":true}])"), {cash1500}},
        {"method not a string", ref(R"([{"m":"cash","a":1},{"m":2,"a":1}])"), {}},
        {"method missing", ref(R"([{"m":"cash","a":1},{"a":1}])"), {}},
        {"amount a string", ref(R"([{"m":"cash","a":1},{"m":"cash","a":"1"}])"), {}},
        {"amount missing", ref(R"([{"m":"cash","a":1},{"m":"cash"}])"), {}},
        {"reference a number", ref(R"([{"m":"cash","a":1},{"m":"cash","a":1,"r":7}])"), {}},
        {"amount past 64 bits", ref(R"([{"m":"cash","a":1e30}])"), {}},
        {"unsigned amount past 64 bits", ref(R"([{"m":"cash","a":18446744073709551615}])"), {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Compared as whole lists, so a tolerant row must yield exactly its one part and a refused
        // row nothing.
        EXPECT_EQ(decodePaymentSplit(c.text), c.expected);
    }
}

TEST(PaymentPartTest, EqualityAndHashFollowAllThreeFields)
{
    const PaymentPart a(QStringLiteral("mvola"), 100, ref("X"));
    EXPECT_EQ(a, PaymentPart(QStringLiteral("mvola"), 100, ref("X")));
    EXPECT_EQ(qHash(a), qHash(PaymentPart(QStringLiteral("mvola"), 100, ref("X"))));
    EXPECT_NE(a, PaymentPart(QStringLiteral("orange"), 100, ref("X")));
    EXPECT_NE(a, PaymentPart(QStringLiteral("mvola"), 101, ref("X")));
    // A reference of "X" and no reference at all make different parts.
    EXPECT_NE(a, PaymentPart(QStringLiteral("mvola"), 100));

    // Two of the three inserted parts are equal, so the set keeps two. This holds only if the hash
    // agrees with equality.
    const QSet<PaymentPart> set{a, PaymentPart(QStringLiteral("mvola"), 100, ref("X")),
                                PaymentPart(QStringLiteral("mvola"), 100)};
    EXPECT_EQ(set.size(), 2);
}

} // namespace
