#include "keyboard_across_screens_support.h"

#include "ui/snack_bar.h"

#include <QLineEdit>
#include <QTest>
#include <functional>
#include <tuple>

#include <gtest/gtest.h>

namespace korvi::app::test {
namespace {

using namespace Qt::StringLiterals;
using korvi::test::await;
using korvi::test::waitUntil;

// How a code or an amount is typed: its keys' pace, the time of Enter after the last,
// and whether the window system marks the second of two equal characters as a key
// repeat, as it does at 0 or 1 ms a key.
struct Pace
{
    const char *name;
    qint64 gapMs;
    qint64 enterAfterMs;
    bool equalCharactersRepeat;
    bool isScan;
};

class ScanPaceTest;

// A place where an amount is typed and Enter records it.
struct AmountPlace
{
    const char *name;
    const char *field;
    std::function<bool(ScanPaceTest &)> reach;
    std::function<qint64(ScanPaceTest &)> recorded;
};

void PrintTo(const Pace &pace, std::ostream *out)
{
    *out << pace.name;
}

void PrintTo(const AmountPlace &place, std::ostream *out)
{
    *out << place.name;
}

class ScanPaceTest : public KeyboardAcrossScreensTest,
                     public ::testing::WithParamInterface<std::tuple<AmountPlace, Pace>>
{
public:
    using KeyboardAcrossScreensTest::cart;
    using KeyboardAcrossScreensTest::cartHolds;
    using KeyboardAcrossScreensTest::container;
    using KeyboardAcrossScreensTest::focused;
    using KeyboardAcrossScreensTest::press;
    using KeyboardAcrossScreensTest::reach;
    using KeyboardAcrossScreensTest::router;
    using KeyboardAcrossScreensTest::salesCount;
    using KeyboardAcrossScreensTest::scan;

    qint64 count(const QString &sql)
    {
        return await(container().appDatabaseProvider()->run(
            [sql](data::SqlConnection &c) { return c.selectValue(sql).toLongLong(); }));
    }

    // `text` then Enter at `pace`, through the window as the window system sends them.
    void typeAtPace(const QString &text, const Pace &pace)
    {
        m_keyClockMs += 1000;
        QChar before;
        for (const QChar c : text) {
            const Qt::Key key = c.isDigit() ? Qt::Key(Qt::Key_0 + c.digitValue()) : Qt::Key(c.toUpper().unicode());
            const bool repeat = pace.equalCharactersRepeat && c == before;
            before = c;
            QWindow *window = keyboard()->window()->windowHandle();
            m_keyClockMs += pace.gapMs;
            QTest::simulateEvent(window, true, key, Qt::NoModifier, QString(c), repeat);
            QTest::simulateEvent(window, false, key, Qt::NoModifier, QString(c), repeat);
        }
        QWindow *window = keyboard()->window()->windowHandle();
        m_keyClockMs += pace.enterAfterMs;
        QTest::sendKeyEvent(QTest::Click, window, Qt::Key_Return, u"\r"_s, Qt::NoModifier);
    }
};

bool atCashBox(ScanPaceTest &test)
{
    test.scan(QString::fromLatin1(ScanPaceTest::soapCode));
    if (!test.cartHolds(1, 1500))
        return false;
    ScanPaceTest::press(Qt::Key_F12);
    return test.reach(u"/checkout"_s);
}

bool atClosingCount(ScanPaceTest &test)
{
    test.router().push(u"/cash-session/close"_s);
    return test.reach(u"/cash-session/close"_s);
}

// Scanners type at any pace from none at all to 45 ms a key, Enter up to 45 ms after;
// a person's fastest typing, 60 ms a key, is never taken for a scan. A scan in an amount
// records nothing there: the cash box takes the article into the sale, the closing
// count takes nothing; the person's amount is recorded.
TEST_P(ScanPaceTest, AScanIsTakenAtEveryScannersPaceAndAPersonNever)
{
    const auto &[place, pace] = GetParam();
    ASSERT_TRUE(place.reach(*this));
    ASSERT_TRUE(waitUntil([&] { return focused() && focused()->objectName() == QLatin1String(place.field); }))
        << "the keyboard is on " << focusedName().toStdString();
    auto *field = qobject_cast<QLineEdit *>(focused());
    ASSERT_NE(field, nullptr);
    const QString before = field->text();
    const qint64 recordedBefore = place.recorded(*this);
    QWidget *window = field->window();

    if (!pace.isScan) {
        field->selectAll();
        ASSERT_NO_FATAL_FAILURE(typeAtPace(u"15500"_s, pace));
        EXPECT_TRUE(waitUntil([&] { return place.recorded(*this) == recordedBefore + 1; }, 5000))
            << "a person's amount and Enter record";
        QTest::qWait(200);
        return;
    }
    ASSERT_NO_FATAL_FAILURE(typeAtPace(QString::fromLatin1(riceCode), pace));
    QTest::qWait(150);
    EXPECT_EQ(place.recorded(*this), recordedBefore) << "the scan records nothing";
    QLineEdit *now = qobject_cast<QLineEdit *>(focused());
    ASSERT_NE(now, nullptr);
    EXPECT_EQ(now->text(), before) << "no key of the code reached the field";
    if (std::string_view(place.name) == "CashBox") {
        EXPECT_TRUE(cartHolds(2, 4000)) << "the article joins the sale";
    } else {
        EXPECT_TRUE(waitUntil([&] {
            ui::SnackBar *bar = ui::SnackBar::current(window);
            return bar && bar->message() == u"Code scanné non utilisé ici"_s;
        }));
    }
}

INSTANTIATE_TEST_SUITE_P(
    KeyboardAcrossScreensTest, ScanPaceTest,
    ::testing::Combine(
        ::testing::Values(AmountPlace{"CashBox", "cash-received-field", atCashBox,
                                      [](ScanPaceTest &test) { return test.salesCount(); }},
                          AmountPlace{"ClosingCount", "cash-close-counted", atClosingCount,
                                      [](ScanPaceTest &test) {
                                          return test.count(
                                              u"SELECT COUNT(*) FROM cash_sessions WHERE closed_at IS NOT NULL"_s);
                                      }}),
        ::testing::Values(Pace{"ScannerAt0ms", 0, 0, true, true}, Pace{"ScannerAt1ms", 1, 1, true, true},
                          Pace{"ScannerAt45ms", 45, 45, false, true},
                          Pace{"ScannerWithEnter45msLate", 5, 45, false, true},
                          Pace{"PersonAt60ms", 60, 100, false, false})),
    [](const ::testing::TestParamInfo<std::tuple<AmountPlace, Pace>> &param) {
        return std::string(std::get<0>(param.param).name) + "_" + std::get<1>(param.param).name;
    });

} // namespace
} // namespace korvi::app::test
