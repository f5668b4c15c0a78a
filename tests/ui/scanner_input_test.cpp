#include "ui/scan_run.h"
#include "ui/scanner_input.h"
#include "ui/snack_bar.h"
#include "support/ui_test_support.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <optional>
#include <vector>

#include <gtest/gtest.h>

namespace korvi::ui {
namespace {

using namespace Qt::StringLiterals;

// A key of a run: its text (empty for Enter), its time after the key before, and
// whether the window system marked it as a key held down.
struct TimedKey
{
    QString text;
    qint64 afterMs;
    bool repeated = false;
    // Another key (a shortcut such as F7) rather than a character or Enter.
    bool other = false;
};

struct RunCase
{
    const char *name;
    std::vector<TimedKey> keys;
    std::optional<QString> code;
};

std::vector<TimedKey> typed(const QString &text, qint64 gapMs, qint64 enterAfterMs)
{
    std::vector<TimedKey> keys;
    for (const QChar c : text)
        keys.push_back({QString(c), gapMs});
    keys.push_back({QString(), enterAfterMs});
    return keys;
}

class ScanRunTest : public ::testing::TestWithParam<RunCase>
{
};

TEST_P(ScanRunTest, TellsAScannerFromAPerson)
{
    ScanRun run;
    qint64 now = 10'000;
    std::optional<QString> code;
    for (const TimedKey &key : GetParam().keys) {
        now += key.afterMs;
        if (key.other)
            run.otherKey(now);
        else if (key.text.isEmpty())
            code = run.enter(now);
        else
            run.typed(key.text, now, key.repeated);
    }
    EXPECT_EQ(code, GetParam().code);
}

std::vector<TimedKey> joined(std::vector<TimedKey> first, const std::vector<TimedKey> &second)
{
    first.insert(first.end(), second.cbegin(), second.cend());
    return first;
}

INSTANTIATE_TEST_SUITE_P(
    ScannerInput, ScanRunTest,
    ::testing::Values(
        RunCase{"ScannerAt5ms", typed(u"6001234567892"_s, 5, 5), u"6001234567892"_s},
        RunCase{"ScannerAt0ms", typed(u"6001234567892"_s, 0, 0), u"6001234567892"_s},
        // At 0 or 1 ms a key, the second of two equal characters comes marked as a repeat.
        RunCase{"EqualCharactersMarkedAsARepeat",
                {{u"6"_s, 1}, {u"0"_s, 1}, {u"0"_s, 1, true}, {u"1"_s, 1}, {QString(), 1}},
                u"6001"_s},
        RunCase{"FourCharactersAtTheLimit", typed(u"ABCD"_s, 45, 45), u"ABCD"_s},
        RunCase{"ASpaceAndADashAreCharactersOfTheCode", typed(u"AB 12-34"_s, 5, 5), u"AB 12-34"_s},
        RunCase{"ThreeCharactersAreNoCode", typed(u"123"_s, 5, 5), std::nullopt},
        RunCase{"KeysTooSlow", typed(u"20123457"_s, 46, 5), std::nullopt},
        RunCase{"EnterTooLate", typed(u"6001234567892"_s, 5, 46), std::nullopt},
        RunCase{"APersonAt60ms", typed(u"20000"_s, 60, 100), std::nullopt},
        RunCase{"APersonAt150ms", typed(u"20000"_s, 150, 150), std::nullopt},
        // A key held down repeats after a pause, then fast: Enter by hand after it is a person's.
        RunCase{"AKeyHeldDownThenEnter",
                {{u"0"_s, 500}, {u"0"_s, 500, true}, {u"0"_s, 33, true}, {u"0"_s, 33, true}, {u"0"_s, 33, true},
                 {QString(), 30}},
                std::nullopt},
        // A shortcut opened a question that took the keyboard only after a scan's first keys.
        RunCase{"TheEndOfAScanRightAfterAShortcut",
                {{QString(), 1000, false, true}, {u"5"_s, 6}, {u"7"_s, 1}, {QString(), 1}},
                u"57"_s},
        RunCase{"APersonAfterAShortcut", {{QString(), 1000, false, true}, {u"5"_s, 150}, {QString(), 30}},
                std::nullopt},
        RunCase{"APauseStartsAnotherRun", joined(typed(u"12"_s, 150, 0), typed(u"5901"_s, 5, 5)),
                u"5901"_s},
        RunCase{"APauseInsideBreaksIt",
                {{u"6"_s, 5}, {u"0"_s, 5}, {u"0"_s, 200}, {u"1"_s, 5}, {u"2"_s, 5}, {QString(), 5}},
                std::nullopt}),
    [](const ::testing::TestParamInfo<RunCase> &param) { return std::string(param.param.name); });

TEST(ScanRunTest, AnotherKeyBreaksTheRun)
{
    ScanRun run;
    for (int i = 0; i < 6; ++i)
        run.typed(u"7"_s, 100 + i * 5);
    run.reset();
    EXPECT_EQ(run.enter(135), std::nullopt);
    // The run is over once Enter has been read, whatever it was.
    for (int i = 0; i < 6; ++i)
        run.typed(u"7"_s, 200 + i * 5);
    EXPECT_EQ(run.enter(230), std::optional<QString>(u"777777"_s));
    EXPECT_EQ(run.enter(232), std::nullopt);
}

// A small window worked through the window system's path, on the test's clock: a field
// made for a code, a field of a page that receives scans and a plain field.
class ScannerInputTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ScannerInput::install();
        ScannerInput::setClock([this] { return m_now; });
        auto *column = new QVBoxLayout(&m_window);
        m_code = new QLineEdit;
        ScannerInput::takeAsText(m_code);
        m_page = new QWidget;
        auto *pageColumn = new QVBoxLayout(m_page);
        m_paid = new QLineEdit;
        pageColumn->addWidget(m_paid);
        ScannerInput::receiveIn(m_page, [this](const QString &code) { m_received.append(code); });
        m_plain = new QLineEdit;
        column->addWidget(m_code);
        column->addWidget(m_page);
        column->addWidget(m_plain);
        ASSERT_TRUE(test::showActive(&m_window, QSize(400, 300)));
    }
    void TearDown() override { ScannerInput::setClock({}); }

    void key(Qt::Key code, const QString &text, qint64 afterMs, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        m_now += afterMs;
        QTest::sendKeyEvent(QTest::Click, m_window.windowHandle(), code, text, modifiers);
    }
    void typeAt(const QString &text, qint64 gapMs)
    {
        for (const QChar c : text) {
            const Qt::Key code = c.isDigit() ? Qt::Key(Qt::Key_0 + c.digitValue())
                : c.isLetter()               ? Qt::Key(Qt::Key_A + (c.toUpper().unicode() - 'A'))
                                             : Qt::Key(c.unicode());
            key(code, QString(c), gapMs, c.isUpper() ? Qt::ShiftModifier : Qt::NoModifier);
        }
    }
    // A person's pause: the keys held back reach the window once it has passed.
    void pause()
    {
        m_now += 150;
        ASSERT_TRUE(korvi::test::waitUntil([] { return !ScannerInput::isHoldingKeys(); }, 3000));
    }
    void scan(const QString &code)
    {
        m_now += 1000;
        typeAt(code, 5);
        key(Qt::Key_Return, u"\r"_s, 5);
    }

    QWidget m_window;
    QLineEdit *m_code = nullptr;
    QWidget *m_page = nullptr;
    QLineEdit *m_paid = nullptr;
    QLineEdit *m_plain = nullptr;
    QStringList m_received;
    qint64 m_now = 1'000'000;
};

TEST_F(ScannerInputTest, WhereTheKeyboardIsSaysWhatAScanIsFor)
{
    QSignalSpy codeEntered(m_code, &QLineEdit::returnPressed);
    m_code->setFocus();
    scan(u"AB600123"_s);
    EXPECT_EQ(m_code->text(), u"AB600123"_s) << "a field made for a code keeps it, capitals too";
    EXPECT_EQ(codeEntered.count(), 1) << "and its Enter goes on";

    QSignalSpy paidEntered(m_paid, &QLineEdit::returnPressed);
    QSignalSpy paidEdited(m_paid, &QLineEdit::textEdited);
    m_paid->setFocus();
    typeAt(u"15"_s, 150);
    scan(u"6001234567892"_s);
    EXPECT_EQ(m_received, QStringList{u"6001234567892"_s}) << "the page takes the code";
    EXPECT_EQ(m_paid->text(), u"15"_s) << "the field keeps what was typed by hand";
    EXPECT_EQ(paidEdited.last().first().toString(), u"15"_s) << "and says so to what follows its edits";
    EXPECT_EQ(paidEntered.count(), 0) << "the scan's Enter goes no further";

    QSignalSpy plainEntered(m_plain, &QLineEdit::returnPressed);
    m_plain->setFocus();
    typeAt(u"7"_s, 150);
    scan(u"20123457"_s);
    EXPECT_EQ(m_plain->text(), u"7"_s);
    EXPECT_EQ(plainEntered.count(), 0);
    SnackBar *bar = SnackBar::current(&m_window);
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->message(), u"Code scanné non utilisé ici"_s);
    EXPECT_EQ(m_received.size(), 1);
}

TEST_F(ScannerInputTest, AnAmountMarkedBeforeTheScanIsStillMarkedSoThatTheNextKeyReplacesIt)
{
    m_plain->setText(u"0"_s);
    m_plain->setFocus();
    m_plain->selectAll();
    scan(u"3017620422003"_s);
    EXPECT_EQ(m_plain->text(), u"0"_s);
    EXPECT_EQ(m_plain->selectedText(), u"0"_s);
    typeAt(u"11500"_s, 150);
    pause();
    EXPECT_EQ(m_plain->text(), u"11500"_s);
}

TEST_F(ScannerInputTest, APersonAndAPasteAreNeverAScan)
{
    QSignalSpy entered(m_paid, &QLineEdit::returnPressed);
    m_paid->setFocus();
    typeAt(u"6001234567892"_s, 150);
    key(Qt::Key_Return, u"\r"_s, 150);
    EXPECT_EQ(entered.count(), 1);
    EXPECT_EQ(m_paid->text(), u"6001234567892"_s);

    m_paid->clear();
    QGuiApplication::clipboard()->setText(u"5901234123457"_s);
    key(Qt::Key_V, QString(), 150, Qt::ControlModifier);
    key(Qt::Key_Return, u"\r"_s, 5);
    EXPECT_EQ(entered.count(), 2) << "Enter after a paste goes on";
    EXPECT_EQ(m_paid->text(), u"5901234123457"_s);
    EXPECT_TRUE(m_received.isEmpty());
}

// A scan's keys never reach a widget, whatever the code holds: a space does not press
// the button with the keyboard, a letter does not choose in a list box, digits do not
// pick a date. A person's keys there go on as ever, a moment late.
TEST_F(ScannerInputTest, AScansKeysPressTickChooseAndPickNothing)
{
    auto *button = new QPushButton(u"Supprimer"_s);
    auto *toggle = new QCheckBox(u"Payé en espèces"_s);
    toggle->setChecked(true);
    auto *choice = new QComboBox;
    choice->addItems({u"Espèces"_s, u"Banque"_s, u"Carte"_s});
    auto *calendar = new QCalendarWidget;
    const QDate shown(2026, 12, 16);
    calendar->setSelectedDate(shown);
    for (QWidget *widget : std::initializer_list<QWidget *>{button, toggle, choice, calendar})
        m_window.layout()->addWidget(widget);
    QSignalSpy pressed(button, &QPushButton::clicked);
    QSignalSpy calendarActivated(calendar, &QCalendarWidget::activated);

    for (const QString &code : {u"AB 1234"_s, u"20123457"_s, u"6001234567891"_s, u"B-12 3"_s}) {
        SCOPED_TRACE(code.toStdString());
        for (QWidget *widget : std::initializer_list<QWidget *>{button, toggle, choice, calendar}) {
            SCOPED_TRACE(widget->metaObject()->className());
            widget->setFocus();
            ASSERT_TRUE(korvi::test::waitUntil([widget] { return widget->hasFocus(); }));
            scan(code);
            QTest::qWait(60);
            EXPECT_EQ(pressed.count(), 0);
            EXPECT_TRUE(toggle->isChecked());
            EXPECT_EQ(choice->currentIndex(), 0);
            EXPECT_EQ(calendar->selectedDate(), shown);
            EXPECT_EQ(calendarActivated.count(), 0);
            EXPECT_FALSE(ScannerInput::isHoldingKeys());
        }
    }

    // By hand: Space presses the button once its moment has passed, its release
    // following its press even when both came within it.
    button->setFocus();
    key(Qt::Key_Space, u" "_s, 1000);
    EXPECT_EQ(pressed.count(), 0) << "not before it is known to be a person's";
    pause();
    EXPECT_EQ(pressed.count(), 1);
    toggle->setFocus();
    key(Qt::Key_Space, u" "_s, 1000);
    pause();
    EXPECT_FALSE(toggle->isChecked());
}

TEST_F(ScannerInputTest, APersonsKeysReachTheFieldInTheirOrder)
{
    m_plain->setFocus();
    typeAt(u"15"_s, 150);
    EXPECT_EQ(m_plain->text(), u"1"_s) << "a key goes on once the next comes after a pause";
    pause();
    EXPECT_EQ(m_plain->text(), u"15"_s) << "the last once the pause has passed";
    // Two keys close together by hand, then a pause: both go on, in their order.
    typeAt(u"02"_s, 20);
    pause();
    EXPECT_EQ(m_plain->text(), u"1502"_s);
    key(Qt::Key_Backspace, QString(), 150);
    typeAt(u"9"_s, 150);
    key(Qt::Key_Left, QString(), 10);
    typeAt(u"8"_s, 10);
    pause();
    EXPECT_EQ(m_plain->text(), u"15089"_s) << "another key lets the held ones go first";
}

// The program reads a scan's keys late (a busy computer): the keys' own times still
// make it one run, however long the program took between them.
TEST_F(ScannerInputTest, AScanReadLateIsStillOneScan)
{
    m_paid->setFocus();
    m_now += 1000;
    typeAt(u"1234"_s, 5);
    QTest::qWait(200);
    EXPECT_TRUE(m_paid->text().isEmpty()) << "no key of the run went on while the program was late";
    typeAt(u"567890"_s, 5);
    key(Qt::Key_Return, u"\r"_s, 5);
    EXPECT_EQ(m_received, QStringList{u"1234567890"_s});
    EXPECT_TRUE(m_paid->text().isEmpty());
}

} // namespace
} // namespace korvi::ui
