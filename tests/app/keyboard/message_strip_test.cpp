#include "keyboard_across_screens_support.h"

#include "l10n/app_localizations.h"
#include "ui/snack_bar.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>

#include <functional>
#include <ostream>

namespace korvi::app::test {
namespace {

using namespace Qt::StringLiterals;
using korvi::test::waitUntil;

// Where the page and its content stand in the window, and what of the side bar shows.
struct FrameLook
{
    QRect page;
    int contentBottom = 0; // the lowest edge of what the page shows
    QRect sideBar;
    bool sideBarScrolls = false;
    bool coachingInSight = false;
    bool moreInSight = false;

    bool operator==(const FrameLook &) const = default;
};

void PrintTo(const QRect &r, std::ostream *os)
{
    *os << r.x() << "," << r.y() << " " << r.width() << "x" << r.height();
}

std::ostream &operator<<(std::ostream &os, const FrameLook &look)
{
    os << "page ";
    PrintTo(look.page, &os);
    os << " showing down to " << look.contentBottom << ", side bar ";
    PrintTo(look.sideBar, &os);
    return os << (look.sideBarScrolls ? ", side bar scrolls" : "")
              << (look.coachingInSight ? "" : ", \"Coaching\" out of sight")
              << (look.moreInSight ? "" : ", \"Plus\" out of sight");
}

QRect inWindow(const QWidget *widget)
{
    return widget ? QRect(widget->mapTo(widget->window(), QPoint(0, 0)), widget->size()) : QRect();
}

bool whollyInSight(const QWidget *widget)
{
    return widget && widget->isVisible() && widget->visibleRegion().boundingRect() == widget->rect();
}

} // namespace

class MessageStripTest;

namespace {

// A way for the message to go, from a screen where it shows.
struct WayOut
{
    const char *name;
    const char *screen;
    // Whether the page there gives the message a strip (rows or a footer across it).
    bool givesStrip;
    // What happens while the message shows, from the keyboard where the user would.
    std::function<void(MessageStripTest &)> act;
};

void PrintTo(const WayOut &way, std::ostream *os)
{
    *os << way.name;
}

} // namespace

// The owner (whose side bar lists "Coaching" and "Plus") at a screen of the desktop
// frame at 1280×720: at the till with one product in the cart, where a code that
// matches nothing is told at the bottom, or at the history of sales, whose footer
// across the page makes the page give up a strip for a message.
class MessageStripTest
    : public KeyboardAcrossScreensTest
    , public ::testing::WithParamInterface<WayOut>
{
public:
    // For the ways out, which work the program as the user does.
    using KeyboardAcrossScreensTest::keyboardIn;
    using KeyboardAcrossScreensTest::openSheet;
    using KeyboardAcrossScreensTest::press;
    using KeyboardAcrossScreensTest::reach;
    using KeyboardAcrossScreensTest::router;
    using KeyboardAcrossScreensTest::tabTo;

    QWidget *window() { return router().view()->window(); }
    ui::SnackBar *message() { return ui::SnackBar::current(router().view()); }

    FrameLook look()
    {
        QWidget *view = router().view();
        QWidget *screen = router().currentScreen();
        FrameLook look;
        look.page = inWindow(screen);
        // What the user reads or presses: a text, a button, a field, a list.
        for (QWidget *shown : screen ? screen->findChildren<QWidget *>() : QList<QWidget *>()) {
            if (!qobject_cast<QLabel *>(shown) && !qobject_cast<QAbstractButton *>(shown)
                && !qobject_cast<QLineEdit *>(shown) && !qobject_cast<QAbstractItemView *>(shown))
                continue;
            const QRegion inSight = shown->isVisible() ? shown->visibleRegion() : QRegion();
            if (!inSight.isEmpty())
                look.contentBottom
                    = qMax(look.contentBottom, inSight.boundingRect().translated(inWindow(shown).topLeft()).bottom());
        }
        auto *scroll = view->findChild<QAbstractScrollArea *>(u"nav-scroll"_s);
        look.sideBar = inWindow(view->findChild<QWidget *>(u"desktop-sidebar"_s));
        look.sideBarScrolls = scroll && scroll->verticalScrollBar()->isVisible();
        look.coachingInSight = whollyInSight(view->findChild<QWidget *>(u"nav-coaching"_s));
        look.moreInSight = whollyInSight(view->findChild<QWidget *>(u"nav-more"_s));
        return look;
    }

    // Opens a sheet or dialog with `keys`, checks that nothing under it moved while it
    // is open over the message, then closes it with Escape.
    void openOverTheMessage(const std::function<void()> &keys)
    {
        const FrameLook withMessage = look();
        keys();
        ASSERT_TRUE(waitUntil([] { return QApplication::activeModalWidget() != nullptr; }));
        ASSERT_TRUE(keyboardIn(QApplication::activeModalWidget()));
        // The message is placed anew every 150 ms.
        QTest::qWait(400);
        ASSERT_NE(message(), nullptr) << "the message still shows under it";
        EXPECT_EQ(look(), withMessage) << "while " << GetParam().name;
        grab(u"message_strip_under_"_s + QString::fromLatin1(GetParam().name));
        press(Qt::Key_Escape);
        ASSERT_TRUE(waitUntil([] { return QApplication::activeModalWidget() == nullptr; }));
    }

protected:
    void SetUp() override
    {
        KeyboardAcrossScreensTest::SetUp();
        if (HasFatalFailure())
            return;
        for (int n = 0; n < 3; ++n)
            recordSale(cartOf(u"Savon"_s, 1, 1500), cashier, {}, session.id);
        start = QString::fromLatin1(GetParam().screen);
        ASSERT_TRUE(signInAsOwner(start));
        if (start == u"/cashier"_s) {
            ASSERT_TRUE(atTillSearch());
            addByName(u"Savon"_s);
        }
        // The screen and the owner's side bar settled.
        ASSERT_TRUE(waitUntil([this] {
            QTest::qWait(200);
            const FrameLook now = look();
            return now.coachingInSight && now.moreInSight && now == look();
        })) << look();
        whole = look();
    }

    // The message of the screen, as its user gets it.
    void showTheMessage()
    {
        if (start == u"/cashier"_s) {
            type(u"1000"_s);
            press(Qt::Key_Return);
            const QString refusal = l10n::AppLocalizations::of().cashierNoProductFound();
            ASSERT_TRUE(waitUntil([this, &refusal] { return message() && message()->message() == refusal; }));
        } else {
            ui::SnackBar::showMessage(router().currentScreen(), l10n::AppLocalizations::of().cancelSaleDone());
        }
        QTest::qWait(300);
    }

    QString start;
    FrameLook whole;
};

TEST_P(MessageStripTest, ThePageGetsItsWholeRoomBackOnceTheMessageGoes)
{
    const WayOut &way = GetParam();
    EXPECT_FALSE(whole.sideBarScrolls) << whole;
    showTheMessage();
    if (way.givesStrip) {
        EXPECT_LT(look().contentBottom, whole.contentBottom - 40) << "the page gives the message a strip: " << look();
        EXPECT_EQ(look().sideBar, whole.sideBar) << "the side bar stays as it is";
    }
    grab(u"message_strip_given_"_s + QString::fromLatin1(way.name));

    way.act(*this);
    if (HasFatalFailure())
        return;

    ASSERT_TRUE(waitUntil([this] { return !message(); }, 15000)) << "the message goes";
    if (router().location() != start) {
        router().go(start);
        ASSERT_TRUE(reach(start));
    }
    // The till's catalogue as it was, unfiltered.
    if (start == u"/cashier"_s)
        search()->clear();
    // Laid out again.
    QTest::qWait(300);
    grab(u"message_strip_back_"_s + QString::fromLatin1(way.name));
    EXPECT_EQ(look(), whole) << "once the message went";

    // And so on any other screen.
    press(Qt::Key_F3);
    ASSERT_TRUE(reach(u"/products"_s));
    QTest::qWait(300);
    const FrameLook products = look();
    EXPECT_TRUE(products.page == whole.page && products.sideBar == whole.sideBar && !products.sideBarScrolls
                && products.coachingInSight && products.moreInSight)
        << "at the products: " << products;
}

INSTANTIATE_TEST_SUITE_P(
    KeyboardAcrossScreensTest, MessageStripTest,
    ::testing::Values(
        // Tab, Tab, Down, Down and Enter open "Choisir un client" while the message
        // shows; Escape closes it.
        WayOut{"TheCustomerPickerOpensOverIt", "/cashier", false,
               [](MessageStripTest &fixture) {
                   fixture.openOverTheMessage([&fixture] {
                       for (const int key : {Qt::Key_Tab, Qt::Key_Tab, Qt::Key_Down, Qt::Key_Down, Qt::Key_Return})
                           fixture.press(key);
                       EXPECT_NE(fixture.openSheet<common::CustomerPickerSheet>(), nullptr)
                           << "the customer picker opens";
                   });
               }},
        // F8 opens the discount dialog.
        WayOut{
            "ADialogOpensOverIt", "/cashier", false,
            [](MessageStripTest &fixture) { fixture.openOverTheMessage([&fixture] { fixture.press(Qt::Key_F8); }); }},
        WayOut{"TimeRunsOut", "/history", true, [](MessageStripTest &) {}},
        WayOut{"AnotherMessageReplacesIt", "/history", true,
               [](MessageStripTest &fixture) {
                   // One over two lines, then a short one that soon goes.
                   ui::SnackBar::showMessage(fixture.router().currentScreen(),
                                             l10n::AppLocalizations::of().cashierNoProductFound().repeated(6), 1500);
                   QTest::qWait(400);
                   ui::SnackBar::showMessage(fixture.router().currentScreen(), u"Enregistré"_s, 600);
               }},
        // The session badge's sheet, reached with Shift+Tab.
        WayOut{"ASheetOpensOverIt", "/history", true,
               [](MessageStripTest &fixture) {
                   fixture.openOverTheMessage([&fixture] {
                       EXPECT_TRUE(fixture.tabTo(u"session-badge"_s, true));
                       fixture.press(Qt::Key_Return);
                   });
               }},
        // F2 goes to the till while the message shows.
        WayOut{"TheScreenChanges", "/history", true,
               [](MessageStripTest &fixture) {
                   fixture.press(Qt::Key_F2);
                   ASSERT_TRUE(fixture.reach(u"/cashier"_s));
                   QTest::qWait(400);
               }},
        WayOut{"TheWindowIsResized", "/history", true,
               [](MessageStripTest &fixture) {
                   fixture.window()->resize(1180, 660);
                   QTest::qWait(400);
                   fixture.window()->resize(1280, 720);
                   QTest::qWait(200);
               }}),
    [](const ::testing::TestParamInfo<WayOut> &param) { return std::string(param.param.name); });

} // namespace korvi::app::test
