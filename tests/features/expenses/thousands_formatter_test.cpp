/*
 * Tests `ThousandsFormatter` in three ways. `formatEditUpdate` is checked as a pure function from
 * the old and edited field values to the value shown. `expenseAmountValue` is checked as the
 * reader of a grouped text. `attach` is checked on a real `QLineEdit` driven by key clicks and
 * clipboard pastes. Digit texts are regrouped with the caret put at the end, while other texts are
 * left as typed for the amount check.
 */
#include "features/expenses/thousands_formatter.h"

#include "support/ui_test_support.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

namespace korvi::expenses {
namespace {

// `before` is the old text with its caret at the end, `edited` the text after the change, and
// `shown` the expected result.
struct FormatCase
{
    const char *name;
    QString before;
    QString edited;
    QString shown;
};

class ThousandsFormatterTest : public ::testing::TestWithParam<FormatCase>
{
};

TEST_P(ThousandsFormatterTest, KeepsTheDigitsGroupedWithTheCaretAtTheEnd)
{
    const FormatCase &c = GetParam();
    // The edited caret is always 1, yet the result's caret must be at the end of `shown`: "123" to
    // "1234" gives "1 234" with caret 5.
    const EditingValue shown =
        ThousandsFormatter::formatEditUpdate({c.before, int(c.before.size())}, {c.edited, 1});
    EXPECT_EQ(shown.text, c.shown);
    EXPECT_EQ(shown.cursor, int(c.shown.size()));
}

INSTANTIATE_TEST_SUITE_P(
    Edits, ThousandsFormatterTest,
    ::testing::Values(
        FormatCase{"FirstDigit", QString(), QStringLiteral("1"), QStringLiteral("1")},
        FormatCase{"ThreeDigits", QStringLiteral("12"), QStringLiteral("123"), QStringLiteral("123")},
        FormatCase{"FourthDigitGroups", QStringLiteral("123"), QStringLiteral("1234"), QStringLiteral("1 234")},
        FormatCase{"Millions", QString(), QStringLiteral("1234567"), QStringLiteral("1 234 567")},
        FormatCase{"Thousand", QString(), QStringLiteral("1000"), QStringLiteral("1 000")},
        FormatCase{"NoBreakSpace", QString(), QStringLiteral("20\u00a0000"), QStringLiteral("20 000")},
        FormatCase{"NarrowNoBreakSpace", QString(), QStringLiteral("12\u202f500"), QStringLiteral("12 500")},
        FormatCase{"LeadingZeros", QString(), QStringLiteral("007"), QStringLiteral("7")},
        FormatCase{"DigitInTheMiddle", QStringLiteral("1 234"), QStringLiteral("1 5234"), QStringLiteral("15 234")},
        FormatCase{"EverythingDeleted", QStringLiteral("1"), QString(), QString()},
        FormatCase{"LargestAmount", QString(), QStringLiteral("9223372036854775807"),
                   QStringLiteral("9 223 372 036 854 775 807")},
        FormatCase{"BeyondTheLargestKeepsTheOldValue", QStringLiteral("922 337 203 685 477 580"),
                   QStringLiteral("922 337 203 685 477 5809"), QStringLiteral("922 337 203 685 477 580")}),
    [](const auto &param) { return std::string(param.param.name); });

// Letters, signs and separators once vanished as typed, so "1e30" showed as 130 and
// "-5" as 5: such a text now stays as typed, for the amount check to refuse.
TEST(ThousandsFormatterTest, LeavesATextThatIsNotDigitsAsTypedWithItsCaret)
{
    for (const QString &typed : {QStringLiteral("12a3"), QStringLiteral("abc"), QStringLiteral("1e30"),
                                 QStringLiteral("-5"), QStringLiteral("12,5,6"), QStringLiteral("١٢")}) {
        // The whole value, caret 2 included, must come back equal.
        const EditingValue edited{typed, 2};
        EXPECT_EQ(ThousandsFormatter::formatEditUpdate({}, edited), edited) << typed.toStdString();
    }
}

TEST(ExpenseAmountValue, ReadsTheGroupedDigitsOrZero)
{
    EXPECT_EQ(expenseAmountValue(QStringLiteral("1 234")), 1234);
    EXPECT_EQ(expenseAmountValue(QStringLiteral("15000")), 15000);
    EXPECT_EQ(expenseAmountValue(QStringLiteral("20\u00a0000")), 20000);
    // Separators and spaces at either end are ignored when reading.
    EXPECT_EQ(expenseAmountValue(QStringLiteral("\u202f12\u202f500 ")), 12500);
    EXPECT_EQ(expenseAmountValue(QString()), 0);
    EXPECT_EQ(expenseAmountValue(QStringLiteral("0")), 0);
    EXPECT_EQ(expenseAmountValue(QStringLiteral("1e30")), 0);
    // This 13-digit value fits in `qint64` yet still reads as 0, so the reader has an upper bound
    // of its own.
    EXPECT_EQ(expenseAmountValue(QStringLiteral("1 000 000 000 001")), 0);
    EXPECT_EQ(expenseAmountValue(QStringLiteral("99999999999999999999")), 0);
}

// The field as a user types in it: key by key, a paste, an edit in the middle.
TEST(ThousandsFormatterField, GroupsWhatIsTypedAndPasted)
{
    QLineEdit field;
    ThousandsFormatter::attach(&field);
    // Shown so the simulated key events reach the field.
    field.show();
    QStringList shown;
    for (const char key : {'1', '2', '3', '4'}) {
        QTest::keyClick(&field, key);
        shown.append(field.text());
    }
    EXPECT_EQ(shown, (QStringList{QStringLiteral("1"), QStringLiteral("12"), QStringLiteral("123"),
                                  QStringLiteral("1 234")}));

    field.setCursorPosition(1);
    QTest::keyClick(&field, '5');
    EXPECT_EQ(field.text(), QStringLiteral("15 234"));
    // The caret lands at 6, the end of "15 234", as the formatter always moves it.
    EXPECT_EQ(field.cursorPosition(), 6);

    // Each paste selects all first, so the clipboard text replaces the field instead of being
    // inserted.
    const auto paste = [&field](const QString &text) {
        QGuiApplication::clipboard()->setText(text);
        field.selectAll();
        QTest::keyClick(&field, Qt::Key_V, Qt::ControlModifier);
    };
    paste(QStringLiteral("1234"));
    EXPECT_EQ(field.text(), QStringLiteral("1 234"));
    paste(QStringLiteral("12a3"));
    EXPECT_EQ(field.text(), QStringLiteral("12a3")) << "refused at save, not read as 123";
    paste(QStringLiteral("123"));
    paste(QStringLiteral("99999999999999999999"));
    // The over-large paste is rejected and the field keeps its previous "123".
    EXPECT_EQ(field.text(), QStringLiteral("123"));

    // Three backspaces from the end remove each digit of "123", leaving the field empty.
    for (int i = 0; i < 3; ++i)
        QTest::keyClick(&field, Qt::Key_Backspace);
    EXPECT_EQ(field.text(), QString());
}

} // namespace
} // namespace korvi::expenses
