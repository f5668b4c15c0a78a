/*
 * Checks the compact history screen, reached through the router for a cashier and built by hand
 * for an administrator. It tests which day's sales are listed, the collected total and the count,
 * whether the day can be changed, the sidebar entry that leads in and its back arrow, and the date
 * picker's bounds. The role has to be set before the fixture's SetUp, because that is where the
 * signed-in user is created with it.
 */
#include "features/history/history_figures.h"
#include "features/history/history_sales_model.h"
#include "features/history/history_screen.h"
#include "features/history/history_view.h"
#include "history_screen_fixture.h"
#include "ui/amount_text.h"
#include "ui/app_top_bar.h"
#include "ui/date_picker_dialog.h"
#include "ui/icon_tile_button.h"

#include <QCalendarWidget>
#include <QLabel>
#include <QPushButton>

#include <gtest/gtest.h>

namespace korvi::history {
namespace {

using namespace Qt::StringLiterals;
using korvi::test::await;
using korvi::test::waitUntil;

class HistoryScreenTest : public korvi::test::HistoryScreenFixture
{
protected:
    void SetUp() override
    {
        // Every test here starts signed in as a cashier, and the administrator test switches user
        // itself.
        role = u"cashier"_s;
        HistoryScreenFixture::SetUp();
    }

    HistoryScreen *openHistory() { return open<HistoryScreen>(u"/history"_s); }

    // A second cashier, so that a sale by someone other than the signed-in user can be checked.
    data::User otherCashier()
    {
        return await(container().usersRepositoryProvider()->createUser(u"Lova"_s, u"5678"_s, u"cashier"_s));
    }
};

TEST_F(HistoryScreenTest, ACashierSeesTodaysSalesOfEveryCashierAndCannotChangeTheDay)
{
    const data::User lova = otherCashier();
    sell(9000, at(kToday.addDays(-1), 17)); // yesterday: not shown
    sell(2500, at(kToday, 8, 15), u"cheque"_s, withReference(u"CH-1"_s));
    sell(4000, at(kToday, 9, 30), u"mvola"_s, {}, lova.id);
    const data::Sale voided = sell(1200, at(kToday, 10, 0));
    cancel(voided);

    HistoryScreen *screen = openHistory();
    ASSERT_NE(screen, nullptr);
    HistoryView *view = screen->view();
    // Three rows: today's two completed sales and the cancelled one.
    ASSERT_TRUE(waitUntil([&] { return view->saleModel()->rowCount() == 3; }));
    // 2 500 + 4 000 + 1 200 = 7 700, since the cancelled sale's money stays collected; the count
    // holds only the two completed sales.
    ASSERT_TRUE(waitUntil([&] { return view->collectedAmount()->amount() == 7700; }));
    EXPECT_EQ(view->countLabel()->text(), u"2"_s);
    // This button writes the weekday with a capital letter.
    EXPECT_EQ(view->dayButton()->text(), u"Samedi 15 juin 2024"_s);
    // For a cashier the day arrows are hidden, not just disabled.
    EXPECT_FALSE(view->previousButton()->isVisible());
    EXPECT_FALSE(view->nextButton()->isVisible());
    // Newest first: the cancelled 10:00 sale, then the other cashier's 9:30 sale, then the 8:15
    // cheque.
    EXPECT_EQ(view->saleModel()->saleAt(1).cashierId, lova.id);
    // The cheque reads with the violet dot of everything but mobile money.
    EXPECT_EQ(paymentLook(view->saleModel()->saleAt(2).paymentMethod).dot, ui::colors::brandViolet);
    grab(u"history_cashier"_s);

    // For a cashier the day button opens no picker, and stepping back is ignored.
    click(view->dayButton());
    // Gives a picker time to appear if one were going to.
    QTest::qWait(100);
    EXPECT_EQ(visibleSurfaces<ui::DatePickerDialog>(), 0);
    screen->stepDay(-1);
    EXPECT_EQ(screen->day(), kToday);
}

TEST_F(HistoryScreenTest, TheSidebarsHistoryEntryLeadsFromTheTillToTheHistory)
{
    sell(2500, at(kToday, 8, 15));
    // A cashier lands on the till once the router starts, so that path is awaited before the
    // sidebar is searched.
    ASSERT_TRUE(waitUntil([&] { return router().path() == u"/cashier"_s; }));
    QWidget *entry = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        // The entry is found by its object name and must also be visible before it is clicked.
        entry = router().view()->findChild<QWidget *>(u"nav-history"_s);
        return entry && entry->isVisible();
    }));
    QTest::mouseClick(entry, Qt::LeftButton);
    auto *screen = qobject_cast<HistoryScreen *>(router().currentScreen());
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(waitUntil([&] { return screen->view()->saleModel()->rowCount() == 1; }));
    grab(u"history_cashier_framed"_s);
    // Its back arrow returns to the till.
    click(screen->view()->topBar()->backButton());
    EXPECT_TRUE(waitUntil([&] { return router().path() == u"/cashier"_s; }));
}

TEST_F(HistoryScreenTest, AnAdministratorStepsBackButNeverPastToday)
{
    // Switches the signed-in user to a new administrator before the screen is built.
    container().authControllerProvider().setUser(
        await(container().usersRepositoryProvider()->createUser(u"Patronne"_s, u"4321"_s, u"admin"_s)));
    sell(6000, at(kToday.addDays(-1), 12));
    // The route gives an administrator the desktop screen; the compact one is built here.
    auto *screen = new HistoryScreen(container(), router());
    screen->resize(1280, 720);
    screen->show();
    HistoryView *view = screen->view();
    EXPECT_TRUE(view->previousButton()->isVisible());
    EXPECT_FALSE(view->nextButton()->isEnabled());
    // Stepping forward from today keeps the day at today.
    screen->stepDay(1);
    EXPECT_EQ(screen->day(), kToday);
    ASSERT_TRUE(waitUntil([&] { return view->emptyLabel()->isVisible(); }));
    EXPECT_EQ(view->emptyLabel()->text(), u"Aucune vente ce jour"_s);

    click(view->previousButton());
    EXPECT_EQ(screen->day(), kToday.addDays(-1));
    EXPECT_EQ(view->dayButton()->text(), u"Vendredi 14 juin 2024"_s);
    ASSERT_TRUE(waitUntil([&] { return view->saleModel()->rowCount() == 1; }));
    EXPECT_TRUE(view->nextButton()->isEnabled());

    click(view->dayButton());
    auto *picker = surface<ui::DatePickerDialog>();
    ASSERT_NE(picker, nullptr);
    // The picker is bounded by today at the top and by a fixed earliest date at the bottom.
    EXPECT_EQ(picker->calendar()->maximumDate(), kToday);
    EXPECT_EQ(picker->calendar()->minimumDate(), QDate(2020, 1, 1));
    picker->calendar()->setSelectedDate(QDate(2024, 3, 1));
    click(picker->confirmButton());
    // The new day is awaited because it is applied after the confirm click.
    ASSERT_TRUE(waitUntil([&] { return screen->day() == QDate(2024, 3, 1); }));
    delete screen;
}

} // namespace
} // namespace korvi::history
