#pragma once

#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QString>
#include <QTest>
#include <gtest/gtest.h>
#include <optional>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

// The texts that every amount and quantity box of the program must read the one way:
// a whole number within its bound, written with or without its thousands spaces,
// anything else refused whole with its message.
namespace korvi::test {

enum class Entry { typed, pasted };

// Replaces what `field` holds by `text` as a user would: key by key, or pasted at once.
inline void enterText(QLineEdit *field, const QString &text, Entry entry)
{
    field->setFocus();
    field->selectAll();
    field->del();
    if (entry == Entry::typed) {
        // Key by key; a no-break space comes as a key that only carries its text.
        for (const QChar c : text) {
            if (c.unicode() < 0x80) {
                QTest::keyClick(field, c.toLatin1());
            } else {
                QTest::sendKeyEvent(QTest::Press, field, Qt::Key_unknown, QString(c), Qt::NoModifier);
                QTest::sendKeyEvent(QTest::Release, field, Qt::Key_unknown, QString(c), Qt::NoModifier);
            }
        }
    } else {
        QGuiApplication::clipboard()->setText(text);
        field->paste();
    }
}

inline const char16_t *const kInvalidAmount = u"Entrez un montant valide (≥ 0)";
inline const char16_t *const kInvalidQuantity = u"Entrez une quantité valide (≥ 0)";
inline const char16_t *const kAmountTooLarge = u"Montant trop grand (1 000 000 000 000 Ar au plus)";
inline const char16_t *const kQuantityTooLarge = u"Quantité trop grande (1 000 000 au plus)";

struct TypedNumber
{
    const char *text;
    const char16_t *amountError;   // none when an amount box takes it
    const char16_t *quantityError; // none when a quantity box takes it
    qint64 value = 0;              // what is stored when taken

    QString typed() const { return QString::fromUtf8(text); }
    std::optional<QString> amountRefusal() const
    {
        return amountError ? std::optional<QString>(QString::fromUtf16(amountError)) : std::nullopt;
    }
    std::optional<QString> quantityRefusal() const
    {
        return quantityError ? std::optional<QString>(QString::fromUtf16(quantityError)) : std::nullopt;
    }
};

inline void PrintTo(const TypedNumber &number, std::ostream *out)
{
    *out << '"' << number.text << '"';
}

inline void PrintTo(Entry entry, std::ostream *out)
{
    *out << (entry == Entry::typed ? "typed" : "pasted");
}

// Separators, exponents, signs, letters and a space beside anything but digits are no
// whole number; one past the bound is refused with the bound. Surrounding spaces are
// trimmed.
inline const TypedNumber kTypedNumbers[] = {
    {"12,5,6", kInvalidAmount, kInvalidQuantity},
    {"1e30", kInvalidAmount, kInvalidQuantity},
    {"-5", kInvalidAmount, kInvalidQuantity},
    {"abc", kInvalidAmount, kInvalidQuantity},
    {"12.5", kInvalidAmount, kInvalidQuantity},
    {"12 500 Ar", kInvalidAmount, kInvalidQuantity},
    {"1000001", nullptr, kQuantityTooLarge, 1000001},
    {"1000000000001", kAmountTooLarge, kQuantityTooLarge},
    {" 12 ", nullptr, nullptr, 12},
};

// Amounts as the program and its users write them: digits grouped by thousands with a
// plain space, a no-break space (U+00A0) or a narrow no-break space (U+202F), which are
// dropped. Grouped digits are read against the same bound.
inline const TypedNumber kWrittenAmounts[] = {
    {"20 000", nullptr, nullptr, 20000},
    {"20\u00a0000", nullptr, nullptr, 20000},
    {"12\u202f500", nullptr, nullptr, 12500},
    {"\u00a01 000 000\u202f", nullptr, nullptr, 1000000},
    {"1\u202f000\u00a0001", nullptr, kQuantityTooLarge, 1000001},
};

// A readable test name for a case of the table and an entry: a no-break space shows as
// "nbsp", a narrow one as "nnbsp".
inline std::string caseName(const TypedNumber &number, Entry entry)
{
    std::string name;
    for (const QChar c : QString::fromUtf8(number.text)) {
        if ((c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'z'))
            name += char(c.unicode());
        else if (c == QChar(0x00A0))
            name += "_nbsp_";
        else if (c == QChar(0x202F))
            name += "_nnbsp_";
        else
            name += '_';
    }
    return name + (entry == Entry::typed ? "_typed" : "_pasted");
}

// The parameters of a test over one box: every text of the table, typed and pasted.
using TypedNumberParams = ::testing::WithParamInterface<std::tuple<TypedNumber, Entry>>;

inline auto typedNumberCases()
{
    return ::testing::Combine(::testing::ValuesIn(kTypedNumbers), ::testing::Values(Entry::typed, Entry::pasted));
}

inline auto writtenAmountCases()
{
    return ::testing::Combine(::testing::ValuesIn(kWrittenAmounts), ::testing::Values(Entry::typed, Entry::pasted));
}

inline std::string typedNumberName(const ::testing::TestParamInfo<std::tuple<TypedNumber, Entry>> &info)
{
    return caseName(std::get<0>(info.param), std::get<1>(info.param));
}

// The same over several boxes of a screen, each named in the test names by `prefix`.
template<class Box>
using BoxedTypedNumberParams = ::testing::WithParamInterface<std::tuple<Box, TypedNumber, Entry>>;

template<class Box>
auto boxedTypedNumberCases(const std::vector<Box> &boxes)
{
    return ::testing::Combine(::testing::ValuesIn(boxes), ::testing::ValuesIn(kTypedNumbers),
                              ::testing::Values(Entry::typed, Entry::pasted));
}

template<class Box>
auto boxedWrittenAmountCases(const std::vector<Box> &boxes)
{
    return ::testing::Combine(::testing::ValuesIn(boxes), ::testing::ValuesIn(kWrittenAmounts),
                              ::testing::Values(Entry::typed, Entry::pasted));
}

template<class Box>
std::string boxedTypedNumberName(const ::testing::TestParamInfo<std::tuple<Box, TypedNumber, Entry>> &info,
                                 std::string (*prefix)(Box))
{
    return prefix(std::get<0>(info.param)) + caseName(std::get<1>(info.param), std::get<2>(info.param));
}

} // namespace korvi::test
