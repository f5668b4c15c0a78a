/*
 * Exercises the form helpers. It covers how RequiredFields, through enableWhenFilled, turns a
 * confirm button on and off from its fields, extra conditions and a busy flag. It covers where a
 * SnackBar is placed, how long it stays, how it dodges or makes room among a page's widgets, and
 * how the window gets that room back. It also checks that FirstFieldFocus picks the first usable
 * field by its place on screen, and that capitalizeWords and acceptPhoneNumber filter what is
 * typed or pasted. Table-driven suites feed the word-capital, phone and message-ending cases.
 */
#include "ui/auth_field.h"
#include "ui/field_input.h"
#include "ui/first_field_focus.h"
#include "ui/required_fields.h"
#include "ui/snack_bar.h"
#include "support/ui_test_support.h"

#include "support/temp_env.h"

#include <QApplication>
#include <QClipboard>
#include <QHBoxLayout>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSlider>
#include <QStringListModel>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <gtest/gtest.h>
#include <stdexcept>

namespace korvi::ui {
namespace {

class FormHelpers : public ::testing::Test
{
protected:
    // The theme is ensured before every test of this fixture, including the
    // SnackBarLeavingTheWindow suite built on it.
    void SetUp() override { test::ensureTheme(); }
};

TEST_F(FormHelpers, ConfirmButtonFollowsEveryKindOfRequiredField)
{
    QWidget form;
    auto *confirm = new QPushButton(QStringLiteral("Enregistrer"), &form);
    auto *name = new QLineEdit(&form);
    auto *note = new QPlainTextEdit(&form);
    auto *category = new QComboBox(&form);
    auto *pin = new AuthField(6, &form);
    category->addItems({QStringLiteral("Boissons"), QStringLiteral("Épicerie")});
    // Index -1 leaves the combo box with no choice, which counts as empty, so the button starts
    // disabled.
    category->setCurrentIndex(-1);

    enableWhenFilled(confirm, {name, note, category, pin});
    EXPECT_FALSE(confirm->isEnabled());

    name->setText(QStringLiteral("   "));
    note->setPlainText(QStringLiteral("Livré le matin"));
    category->setCurrentIndex(1);
    // The pin is filled through its inner line edit. Four digits count as filled for a six-long
    // AuthField, as the enabled button two steps later shows.
    pin->lineEdit()->setText(QStringLiteral("1234"));
    EXPECT_FALSE(confirm->isEnabled()) << "a blank name is not a name";

    name->setText(QStringLiteral("Riz rouge"));
    EXPECT_TRUE(confirm->isEnabled());

    // Each kind of field is judged on its own. Emptying the note, and later dropping the category
    // choice, each turns the button off again.
    note->clear();
    EXPECT_FALSE(confirm->isEnabled());
    note->setPlainText(QStringLiteral("x"));
    category->setCurrentIndex(-1);
    EXPECT_FALSE(confirm->isEnabled());
    category->setCurrentIndex(0);
    EXPECT_TRUE(confirm->isEnabled());
}

TEST_F(FormHelpers, ConditionsBusyFlagAndRemovedFields)
{
    QWidget form;
    auto *confirm = new QPushButton(&form);
    auto *amount = new QLineEdit(&form);
    auto *reference = new QLineEdit(&form);
    // enableWhenFilled hands back the RequiredFields gate, so rules beyond "filled" can be added
    // to it.
    RequiredFields *gate = enableWhenFilled(confirm, {amount, reference});
    // With "0" the amount field is filled, but this condition fails, so the button stays off.
    gate->addCondition([amount] { return amount->text().toLongLong() > 0; });

    amount->setText(QStringLiteral("0"));
    reference->setText(QStringLiteral("CHQ-12"));
    EXPECT_FALSE(confirm->isEnabled());
    amount->setText(QStringLiteral("5000"));
    EXPECT_TRUE(confirm->isEnabled());

    // Busy overrides both the fields and the conditions. Once busy ends, the state is worked out
    // again from the edits made meanwhile, which enables the button.
    gate->setBusy(true);
    EXPECT_FALSE(confirm->isEnabled());
    amount->setText(QStringLiteral("6000"));
    EXPECT_FALSE(confirm->isEnabled()) << "edits while busy keep it disabled";
    gate->setBusy(false);
    EXPECT_TRUE(confirm->isEnabled());

    reference->clear();
    EXPECT_FALSE(confirm->isEnabled());
    // The gate may only learn of the deletion once events run, so the test waits up to a second
    // instead of checking at once.
    delete reference; // a field taken off the form no longer holds it back
    EXPECT_TRUE(korvi::test::waitUntil([confirm] { return confirm->isEnabled(); }, 1000));

    QSlider slider;
    // A slider is not a field kind the gate can judge, so addField throws rather than ignoring it.
    EXPECT_THROW(gate->addField(&slider), std::invalid_argument);
}

TEST_F(FormHelpers, SnackBarShowsOneMessageAtTheBottom)
{
    QWidget window;
    window.resize(1000, 700);
    window.show();
    // The last argument is how long the bar stays, in milliseconds. The wait at the end of the
    // test relies on these 200 ms running out.
    SnackBar *bar = SnackBar::showMessage(&window, QStringLiteral("Vente mise en attente (n°3)"), 200);
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(bar->isVisible());
    EXPECT_EQ(bar->message(), QStringLiteral("Vente mise en attente (n°3)"));
    // QRect::bottom() is top + height − 1, so 700 − 24 − 1 puts the bar's last row 24 pixels above
    // the window's bottom edge.
    EXPECT_EQ(bar->geometry().bottom(), 700 - 24 - 1);
    // Centred in a width of 1000, the bar's left + right = 999 whatever its width, so center().x()
    // is 499.
    EXPECT_EQ(bar->geometry().center().x(), 499);
    EXPECT_LE(bar->width(), 560);

    auto *inner = new QWidget(&window);
    // Showing from a child widget reaches the same window's bar and swaps its message instead of
    // adding a second bar.
    SnackBar *again = SnackBar::showMessage(inner, QStringLiteral("Une erreur est survenue"), 200);
    EXPECT_EQ(again, bar) << "one message at a time per window";
    EXPECT_EQ(SnackBar::current(&window)->message(), QStringLiteral("Une erreur est survenue"));

    window.resize(800, 500);
    // The bar follows the resize at once and keeps 24 pixels above the new bottom.
    EXPECT_EQ(bar->geometry().bottom(), 500 - 24 - 1);

    EXPECT_TRUE(korvi::test::waitUntil([&window] { return SnackBar::current(&window) == nullptr; }, 2000));
}

// Unless told how long, a message stays long enough to be read: a long one (a refusal
// that names a file and says what to do) longer than a short one.
TEST_F(FormHelpers, SnackBarStaysLongEnoughToReadItsMessage)
{
    QWidget window;
    window.resize(1000, 700);
    window.show();
    // Reads the remaining time of the bar's single-shot QTimer child, the one that ends the
    // message; -1 if there is none.
    const auto remainingMs = [&window] {
        for (auto *timer : SnackBar::current(&window)->findChildren<QTimer *>()) {
            if (timer->isSingleShot())
                return timer->remainingTime();
        }
        return -1;
    };
    SnackBar::showMessage(&window, QStringLiteral("Vente mise en attente (n°3)"));
    // With no duration given, a short message gets the default, checked to be between 3 and 5
    // seconds.
    EXPECT_GT(remainingMs(), 3000);
    EXPECT_LT(remainingMs(), 5000) << "a short one goes after the usual few seconds";
    SnackBar::showMessage(&window, QString(240, u'x'));
    // About 15 characters a second, give or take the timer's slack.
    EXPECT_GT(remainingMs(), 240 * 1000 / 20);
}

TEST_F(FormHelpers, AFormOpensWithTheFocusInItsFirstField)
{
    QWidget window;
    auto *column = new QVBoxLayout(&window);
    // Made first, placed last: the place on screen decides, not the order of making.
    auto *early = new QLineEdit;
    auto *back = new QPushButton(QStringLiteral("Retour"));
    auto *shown = new QLineEdit(QStringLiteral("Stock actuel"));
    // Read-only, hidden and disabled fields are not candidates, and the button is not a field, so
    // the first usable field down the column is the one holding "0".
    shown->setReadOnly(true);
    auto *hidden = new QLineEdit;
    hidden->hide();
    auto *disabled = new QLineEdit;
    disabled->setEnabled(false);
    auto *counted = new QLineEdit(QStringLiteral("0"));
    auto *note = new QPlainTextEdit;
    for (QWidget *widget : std::initializer_list<QWidget *>{back, shown, hidden, disabled, counted, note})
        column->addWidget(widget);
    column->addWidget(early);
    // The helper is parented to the window, which owns it; firstField can be asked before the
    // window is shown.
    new FirstFieldFocus(&window);
    EXPECT_EQ(FirstFieldFocus::firstField(&window), counted);

    window.show();
    QApplication::setActiveWindow(&window);
    ASSERT_TRUE(korvi::test::waitUntil([counted] { return counted->hasFocus(); }));
    // The cursor lands at position 1, after the prefilled "0", rather than selecting it.
    EXPECT_EQ(counted->cursorPosition(), 1) << "nothing prefilled is lost to a key typed";

    // Shown again with the focus already in a field: it stays there.
    note->setFocus();
    window.hide();
    window.show();
    QApplication::setActiveWindow(&window);
    // There is no condition to wait for when the focus must not move, so a fixed pause gives the
    // helper its chance to act first.
    QTest::qWait(50);
    EXPECT_TRUE(note->hasFocus());
}

TEST_F(FormHelpers, SnackBarStaysAtTheBottomAboveAFixedButton)
{
    QWidget window;
    window.resize(1000, 700);
    window.show();
    SnackBar *bar = SnackBar::showMessage(&window, QStringLiteral("🎉 Première vente du jour ! Bonne journée !"), 2000);
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->geometry().bottom(), 700 - 24 - 1);

    // A page that arrives after the message, with its main button at the bottom.
    auto *newSale = new QPushButton(QStringLiteral("Nouvelle vente"), &window);
    // The button covers rows 620 to 673, across the strip where the bar sits by default (ending at
    // 675).
    newSale->setGeometry(300, 620, 400, 54);
    newSale->show();
    // The bar moves by itself some time after the button shows, so the test waits for it.
    ASSERT_TRUE(korvi::test::waitUntil([&] { return bar->geometry().bottom() < 620; }, 1000))
        << "the message rises above the button";
    EXPECT_FALSE(bar->geometry().intersects(newSale->geometry()));
    EXPECT_GT(bar->geometry().top(), 700 / 2) << "still at the bottom, not over the page's title";

    newSale->hide();
    // Once the button hides, the bar goes back to its default place by itself.
    EXPECT_TRUE(korvi::test::waitUntil([&] { return bar->geometry().bottom() == 700 - 24 - 1; }, 1000));
    delete bar;
}

// A success page: a column of texts (a card's rows) down to just above its buttons,
// `columnWidth` wide and centred in a 1280 × 720 window.
struct SuccessPage
{
    explicit SuccessPage(int columnWidth)
    {
        // For a column 440 wide, left = (1280 − 440) / 2 = 420.
        const int left = (1280 - columnWidth) / 2;
        for (int row = 0; row < 4; ++row) {
            auto *label = new QLabel(QStringLiteral("Vendeur"), &window);
            // The text rows start at 300, 345, 390 and 435, each 30 high, so the texts end at 464,
            // above the buttons.
            label->setGeometry(left, 300 + row * 45, columnWidth, 30);
            texts.append(label);
        }
        for (int row = 0; row < 3; ++row) {
            auto *button = new QPushButton(QStringLiteral("Nouvelle vente"), &window);
            // The buttons start at 500, 566 and 632, each 54 high, so the last one ends at 685.
            button->setGeometry(left, 500 + row * 66, columnWidth, 54);
            buttons.append(button);
        }
    }
    // True when any text or button touches the area; used to check that the bar covers none of the
    // page.
    bool hides(const QRect &area) const
    {
        for (const QWidget *shown : texts + buttons) {
            if (shown->geometry().intersects(area))
                return true;
        }
        return false;
    }

    QWidget window;
    QList<QWidget *> texts;
    QList<QWidget *> buttons;
};

TEST_F(FormHelpers, SnackBarStandsBesideAPageItWouldHideAboveItsButtons)
{
    // A 440-wide column leaves 420 pixels on each side, room enough for the bar beside it at the
    // bottom.
    SuccessPage page(440);
    ASSERT_TRUE(test::showActive(&page.window, QSize(1280, 720)));
    SnackBar *bar
        = SnackBar::showMessage(&page.window, QStringLiteral("🎉 Première vente du jour ! Bonne journée !"), 2000);
    ASSERT_NE(bar, nullptr);
    EXPECT_FALSE(page.hides(bar->geometry())) << "neither the buttons nor the rows above them";
    EXPECT_EQ(bar->geometry().bottom(), 720 - 24 - 1) << "still at the bottom";
    EXPECT_GE(bar->geometry().left(), 0);
    EXPECT_LE(bar->geometry().right(), 1280 - 1);
    delete bar;
}

TEST_F(FormHelpers, SnackBarWithNoRoomBesideThePageStaysAboveItsButtons)
{
    // Here the column is 980 wide, leaving only 150 pixels on each side, too little for the bar
    // beside it.
    SuccessPage page(1280 - 2 * 150);
    ASSERT_TRUE(test::showActive(&page.window, QSize(1280, 720)));
    SnackBar *bar = SnackBar::showMessage(&page.window, QStringLiteral("Vente mise en attente (n°3)"), 2000);
    ASSERT_NE(bar, nullptr);
    // 500 − 12 − 1 puts the bar's last row 12 pixels above the top of the first button, at 500.
    EXPECT_EQ(bar->geometry().bottom(), 500 - 12 - 1) << "just above the buttons, as the least harm";
    for (const QWidget *button : std::as_const(page.buttons))
        EXPECT_FALSE(button->geometry().intersects(bar->geometry()));
    delete bar;
}

TEST_F(FormHelpers, SnackBarStaysAtTheBottomOverAScrollingListOfButtons)
{
    // A settings-like page: a title, then rows that are buttons, down to the bottom.
    QWidget window;
    auto *column = new QVBoxLayout(&window);
    column->setContentsMargins(0, 0, 0, 0);
    auto *title = new QLabel(QStringLiteral("Paramètres"));
    column->addWidget(title);
    auto *rows = new QWidget;
    auto *list = new QVBoxLayout(rows);
    for (int i = 0; i < 30; ++i)
        list->addWidget(new QPushButton(QStringLiteral("Réglage %1").arg(i)));
    auto *scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setWidget(rows);
    column->addWidget(scroll, 1);
    ASSERT_TRUE(test::showActive(&window, QSize(1280, 720)));

    // The message is asked for from the scrolled rows widget, yet it is placed against the
    // window's bottom and kept clear of the title.
    SnackBar *bar = SnackBar::showMessage(scroll->widget(), QStringLiteral("Paramètres enregistrés"), 2000);
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->geometry().bottom(), 720 - 24 - 1);
    EXPECT_FALSE(bar->geometry().intersects(title->geometry()));
    delete bar;
}

TEST_F(FormHelpers, SnackBarStandsBesideAScrollingColumnAndHidesItAtNoScrollPosition)
{
    // A settings-like page whose whole content scrolls: a column of rows, 660 wide and
    // centred, longer than the window, with a row at its very end.
    QWidget window;
    auto *page = new QVBoxLayout(&window);
    page->setContentsMargins(0, 0, 0, 0);
    auto *content = new QWidget;
    auto *centre = new QHBoxLayout(content);
    auto *column = new QWidget;
    column->setFixedWidth(660);
    auto *rows = new QVBoxLayout(column);
    QList<QWidget *> shown;
    for (int i = 0; i < 24; ++i) {
        auto *row = new QPushButton(QStringLiteral("Réglage %1").arg(i));
        rows->addWidget(row);
        shown.append(row);
    }
    auto *about = new QLabel(QStringLiteral("Version PC 1.80.5+127"));
    rows->addWidget(about);
    shown.append(about);
    centre->addStretch(1);
    centre->addWidget(column);
    centre->addStretch(1);
    auto *scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setWidget(content);
    page->addWidget(scroll);
    ASSERT_TRUE(test::showActive(&window, QSize(1280, 720)));
    QScrollBar *bar = scroll->verticalScrollBar();
    ASSERT_GT(bar->maximum(), 0) << "the column scrolls";

    // Shown from the scrolled content. The 4000 ms keeps the bar alive through all three scroll
    // positions checked below.
    SnackBar *message = SnackBar::showMessage(content, QStringLiteral("Enregistré : /home/soa/sauvegarde.json"), 4000);
    ASSERT_NE(message, nullptr);
    const QRect placed = message->geometry();
    EXPECT_EQ(placed.bottom(), 720 - 24 - 1) << "at the bottom";
    // The check runs at the top, the middle and the end of the scroll range, since rows pass under
    // the bottom strip as the page scrolls.
    for (int value : {bar->minimum(), bar->maximum() / 2, bar->maximum()}) {
        bar->setValue(value);
        QCoreApplication::processEvents();
        EXPECT_EQ(message->geometry(), placed) << "scrolling does not move it";
        for (const QWidget *row : std::as_const(shown)) {
            // visibleRegion is in the row's own coordinates; shifting it by the row's offset in
            // the window keeps only the part on screen, in window coordinates.
            const QRect inSight = row->visibleRegion().boundingRect().translated(row->mapTo(&window, QPoint(0, 0)));
            EXPECT_FALSE(inSight.intersects(message->geometry()))
                << row->metaObject()->className() << " at scroll " << value;
        }
    }
    delete message;
}

TEST_F(FormHelpers, SnackBarWithNoFreePlaceMakesThePageUnderItLeaveRoom)
{
    // A side bar of buttons down the window's left, and a page whose rows and footer
    // (a count at the left, a total at the right) run across its whole width.
    QWidget window;
    auto *row = new QHBoxLayout(&window);
    row->setContentsMargins(0, 0, 0, 0);
    auto *side = new QWidget;
    // The stretches spread the eight buttons down the full height, so one sits at the bottom left,
    // where the bar could otherwise go.
    side->setFixedWidth(216);
    auto *nav = new QVBoxLayout(side);
    QList<QPushButton *> navButtons;
    for (int i = 0; i < 8; ++i) {
        navButtons.append(new QPushButton(QStringLiteral("Rubrique %1").arg(i)));
        nav->addWidget(navButtons.last());
        nav->addStretch(1);
    }
    auto *page = new QWidget;
    auto *column = new QVBoxLayout(page);
    column->addWidget(new QLabel(QStringLiteral("Historique des ventes")));
    QStringList sales;
    for (int i = 0; i < 40; ++i)
        sales.append(QStringLiteral("Vente n°%1").arg(i));
    auto *list = new QListView;
    list->setModel(new QStringListModel(sales, list));
    column->addWidget(list, 1);
    auto *footer = new QHBoxLayout;
    auto *count = new QLabel(QStringLiteral("40 ventes ce jour"));
    auto *total = new QLabel(QStringLiteral("Encaissé : 60 000 Ar"));
    footer->addWidget(count);
    footer->addStretch(1);
    footer->addWidget(total);
    column->addLayout(footer);
    row->addWidget(side);
    row->addWidget(page, 1);
    ASSERT_TRUE(test::showActive(&window, QSize(1280, 720)));
    const QRect countBefore = count->geometry();
    QList<QRect> navBefore;
    for (const QPushButton *button : std::as_const(navButtons))
        navBefore.append(button->geometry());

    // Neither the side bar, the footer nor the list leaves a free place at the bottom, so the page
    // itself has to make room.
    SnackBar *bar = SnackBar::showMessage(page, QStringLiteral("Vente annulée, stock réintégré"), 4000);
    ASSERT_NE(bar, nullptr);
    // Events run first so the page's new layout takes effect before positions are measured.
    QCoreApplication::processEvents();
    EXPECT_EQ(bar->geometry().bottom(), 720 - 24 - 1) << "still at the bottom";
    for (QWidget *shown : {static_cast<QWidget *>(count), static_cast<QWidget *>(total)})
        EXPECT_FALSE(QRect(shown->mapTo(&window, QPoint(0, 0)), shown->size()).intersects(bar->geometry()));
    // The list's viewport is measured after the page made room; no scroll position may bring a row
    // under the bar.
    const QRect rows = QRect(list->viewport()->mapTo(&window, QPoint(0, 0)), list->viewport()->size());
    for (int value : {0, list->verticalScrollBar()->maximum() / 2, list->verticalScrollBar()->maximum()}) {
        list->verticalScrollBar()->setValue(value);
        EXPECT_FALSE(rows.intersects(bar->geometry())) << "no row at scroll " << value;
    }
    for (int i = 0; i < navButtons.size(); ++i)
        EXPECT_EQ(navButtons[i]->geometry(), navBefore[i]) << "the side bar stays as it is";

    delete bar;
    QCoreApplication::processEvents();
    // Once the bar is deleted and events run, the footer returns to where it was before the
    // message.
    EXPECT_EQ(count->geometry(), countBefore) << "the page gets its room back";
}

// How a message leaves a window that gave it a strip.
enum class MessageEnd { deleted, timeRunsOut, hidden };

// The same names serve both gtest's test names and PrintTo; the hidden case leaves the switch and
// falls to the final return.
std::string nameOf(MessageEnd end)
{
    switch (end) {
    case MessageEnd::deleted:
        return "Deleted";
    case MessageEnd::timeRunsOut:
        return "TimeRunsOut";
    case MessageEnd::hidden:
        break;
    }
    return "Hidden";
}

// Lets gtest print the parameter by name in failure messages.
void PrintTo(MessageEnd end, std::ostream *os)
{
    *os << nameOf(end);
}

class SnackBarLeavingTheWindow
    : public FormHelpers
    , public ::testing::WithParamInterface<MessageEnd>
{
};

// When the page under the message is the window itself (its rows and footer across its
// whole width), the window gets its room back once the message goes, however it goes,
// and keeps it: laying the window out anew places no message that is going away.
TEST_P(SnackBarLeavingTheWindow, TheWindowGetsItsRoomBackForGood)
{
    QWidget window;
    auto *column = new QVBoxLayout(&window);
    QStringList sales;
    for (int i = 0; i < 40; ++i)
        sales.append(QStringLiteral("Vente n°%1").arg(i));
    auto *list = new QListView;
    list->setModel(new QStringListModel(sales, list));
    column->addWidget(list, 1);
    auto *footer = new QLabel(QStringLiteral("40 ventes ce jour"));
    footer->setAlignment(Qt::AlignCenter);
    column->addWidget(footer);
    ASSERT_TRUE(test::showActive(&window, QSize(1280, 720)));
    // The window's contents margins and the footer are recorded before the message. The checks at
    // the end expect both back as they were.
    const QMargins margins = window.contentsMargins();
    const QRect footerBefore = footer->geometry();

    // A QPointer turns null when the bar is deleted, which is what the timeRunsOut case waits for
    // after 400 ms.
    QPointer<SnackBar> bar = SnackBar::showMessage(&window, QStringLiteral("Vente annulée, stock réintégré"), 400);
    // The footer ends above the bar's top only once the window has given the message its strip.
    ASSERT_TRUE(korvi::test::waitUntil([&] { return footer->geometry().bottom() < bar->geometry().top(); }))
        << "the window gives the message a strip";
    switch (GetParam()) {
    case MessageEnd::deleted:
        delete bar;
        break;
    case MessageEnd::timeRunsOut:
        ASSERT_TRUE(korvi::test::waitUntil([&bar] { return bar.isNull(); }, 2000));
        break;
    case MessageEnd::hidden:
        bar->hide();
        break;
    }
    // The message would be placed again by now.
    QTest::qWait(300);
    // The margins must be as they were before, whether the bar was deleted, timed out or was
    // hidden.
    EXPECT_EQ(window.contentsMargins(), margins);
    EXPECT_EQ(footer->geometry(), footerBefore);
}

// The third argument names each instance through nameOf, giving Deleted, TimeRunsOut and Hidden.
INSTANTIATE_TEST_SUITE_P(FormHelpers, SnackBarLeavingTheWindow,
                         ::testing::Values(MessageEnd::deleted, MessageEnd::timeRunsOut, MessageEnd::hidden),
                         [](const ::testing::TestParamInfo<MessageEnd> &param) { return nameOf(param.param); });

// Keys typed into a field: text, with "<" for Backspace and "^" for Home.
void typeKeys(QLineEdit *field, const QString &keys)
{
    // Any other character is typed as text, one key at a time.
    for (const QChar key : keys) {
        if (key == u'<')
            QTest::keyClick(field, Qt::Key_Backspace);
        else if (key == u'^')
            QTest::keyClick(field, Qt::Key_Home);
        else
            test::typeText(field, QString(key));
    }
}

struct TypedCase
{
    const char *name;
    QString start;
    int cursor; // where the cursor starts; -1 at the end
    QString keys;
    QString pasted;
    QString expected;
    int expectedCursor; // -1: at the end
};

class WordCapitals : public ::testing::TestWithParam<TypedCase>
{
};

TEST_P(WordCapitals, EachWordStartsWithACapitalAsTheUserTypes)
{
    const TypedCase &c = GetParam();
    QLineEdit field;
    capitalizeWords(&field);
    field.setText(c.start);
    EXPECT_EQ(field.text(), c.start) << "text set by the program is kept as it is";
    // A cursor of -1 is turned into the length of the starting text, so typing begins at its end.
    field.setCursorPosition(c.cursor < 0 ? int(c.start.size()) : c.cursor);
    typeKeys(&field, c.keys);
    // Pasting goes through the system clipboard after any typing, so a case may test both.
    if (!c.pasted.isEmpty()) {
        QApplication::clipboard()->setText(c.pasted);
        field.paste();
    }
    EXPECT_EQ(field.text(), c.expected) << c.name;
    EXPECT_EQ(field.cursorPosition(), c.expectedCursor < 0 ? int(c.expected.size()) : c.expectedCursor) << c.name;
}

// The cases show that only letters the user types or pastes at a word's start are raised. A stored
// lower-case word is left as it was. Typing " paul" at position 4 ends with the cursor at 4 + 5 =
// 9.
INSTANTIATE_TEST_SUITE_P(
    FormHelpers, WordCapitals,
    ::testing::Values(
        TypedCase{"two words", {}, -1, QStringLiteral("jean rakoto"), {}, QStringLiteral("Jean Rakoto"), -1},
        TypedCase{"accented first letter", {}, -1, QStringLiteral("éric"), {}, QStringLiteral("Éric"), -1},
        TypedCase{
            "leading and double spaces", {}, -1, QStringLiteral(" rivo  hery"), {}, QStringLiteral(" Rivo  Hery"), -1},
        TypedCase{"capitals typed stay", {}, -1, QStringLiteral("RAKOTO jean"), {}, QStringLiteral("RAKOTO Jean"), -1},
        TypedCase{"deleting back to nothing", {}, -1, QStringLiteral("jean<<<<"), {}, QString(), -1},
        TypedCase{
            "deleting a word's first letter", {}, -1, QStringLiteral("jean<<<<paul"), {}, QStringLiteral("Paul"), -1},
        TypedCase{"a word typed in the middle",
                  QStringLiteral("Jean Rakoto"),
                  4,
                  QStringLiteral(" paul"),
                  {},
                  QStringLiteral("Jean Paul Rakoto"),
                  9},
        TypedCase{"a stored lower-case name edited at the end",
                  QStringLiteral("jean"),
                  -1,
                  QStringLiteral(" de"),
                  {},
                  QStringLiteral("jean De"),
                  -1},
        TypedCase{
            "typed at the start", QStringLiteral("akoto"), 0, QStringLiteral("r"), {}, QStringLiteral("Rakoto"), 1},
        TypedCase{"pasted",
                  QStringLiteral("Mme "),
                  -1,
                  {},
                  QStringLiteral("rasoa marie"),
                  QStringLiteral("Mme Rasoa Marie"),
                  -1}),
    [](const ::testing::TestParamInfo<TypedCase> &caseInfo) {
        std::string name = caseInfo.param.name;
        // gtest parameter names allow only letters, digits and underscores, so every other
        // character is dropped; "two words" becomes "twowords".
        std::erase_if(name, [](char ch) { return !std::isalnum(static_cast<unsigned char>(ch)); });
        return name;
    });

struct PhoneCase
{
    const char *name;
    QString typed;
    QString expected;
};

class PhoneField : public ::testing::TestWithParam<PhoneCase>
{
};

TEST_P(PhoneField, KeepsOnlyWhatAPhoneNumberHolds)
{
    const PhoneCase &c = GetParam();
    QLineEdit field;
    acceptPhoneNumber(&field);
    // Typed key by key, so the filter judges each character as it arrives.
    test::typeText(&field, c.typed);
    EXPECT_EQ(field.text(), c.expected) << c.name;
}

// Digits and spaces pass; a "+" is kept only as the very first character, and only once. Letters,
// accents and signs such as brackets, dashes and dots are dropped, so "03a4b é" leaves "034 ".
INSTANTIATE_TEST_SUITE_P(
    FormHelpers, PhoneField,
    ::testing::Values(PhoneCase{"local number with spaces", QStringLiteral("034 12 345 67"),
                                QStringLiteral("034 12 345 67")},
                      PhoneCase{"international", QStringLiteral("+261 34 12"), QStringLiteral("+261 34 12")},
                      PhoneCase{"letters refused", QStringLiteral("03a4b é"), QStringLiteral("034 ")},
                      PhoneCase{"plus only at the start", QStringLiteral("34+5+"), QStringLiteral("345")},
                      PhoneCase{"one plus", QStringLiteral("++261"), QStringLiteral("+261")},
                      PhoneCase{"signs refused", QStringLiteral("(034)-12.3"), QStringLiteral("034123")}),
    [](const ::testing::TestParamInfo<PhoneCase> &caseInfo) {
        std::string name = caseInfo.param.name;
        std::erase_if(name, [](char ch) { return !std::isalnum(static_cast<unsigned char>(ch)); });
        return name;
    });

TEST(FormHelpersPhone, ANumberPastedWithLettersIsRefusedWhole)
{
    QLineEdit field;
    acceptPhoneNumber(&field);
    field.setText(QStringLiteral("034"));
    QApplication::clipboard()->setText(QStringLiteral(" tel 12"));
    // The pasted text holds letters, so the filter refuses it whole and the field keeps "034"
    // instead of taking only the digits.
    field.paste();
    EXPECT_EQ(field.text(), QStringLiteral("034"));
    QApplication::clipboard()->setText(QStringLiteral(" 12 345"));
    field.paste();
    // A paste of only digits and spaces is added at the cursor, the end of "034".
    EXPECT_EQ(field.text(), QStringLiteral("034 12 345"));
}

} // namespace
} // namespace korvi::ui
