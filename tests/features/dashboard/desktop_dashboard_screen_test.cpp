/*
 * Tests the desktop dashboard reached through the home route: its four figure cards, the daily
 * goal, the week chart, the payment, top product and stock alert lists, the coach card and the
 * shortcuts. Sales come from the fixture's sell with a day offset, products from addProduct, and
 * the screen rebuilds from live values, so tests wait on isLoading or on a shown value before
 * asserting. Other tests cover the screen while hidden, a value whose read fails, the till
 * button's session check and the cashier's reserved view; screens built outside the router are
 * deleted by the test.
 */
#include "dashboard_test_support.h"

#include "core/format/ariary.h"
#include "core/live/ready_future.h"
#include "features/dashboard/bar_rows_view.h"
#include "features/dashboard/coach_card.h"
#include "features/dashboard/desktop_coaching_screen.h"
#include "features/dashboard/desktop_dashboard_screen.h"
#include "features/dashboard/figure_card.h"
#include "features/dashboard/ghost_button.h"
#include "features/dashboard/goal_block.h"
#include "features/dashboard/titled_card.h"
#include "features/dashboard/week_line_chart.h"
#include "ui/app_colors.h"

#include <QLabel>
#include <QPushButton>
#include <gtest/gtest.h>

namespace korvi::dashboard {
namespace {

using namespace Qt::StringLiterals;
using korvi::test::await;
using korvi::test::waitUntil;

// Collects the names of a bar list's rows in order, to compare a whole list in one assertion and
// print it on failure.
QStringList rowNames(const BarRowsView *view)
{
    QStringList names;
    for (const BarRow &row : view->rows())
        names.append(row.name);
    return names;
}

class DesktopDashboardScreenTest : public korvi::test::DashboardFixture
{
protected:
    // The dashboard of the shell's home section, once its figures arrived.
    DesktopDashboardScreen *home()
    {
        // go switches the shell section instead of pushing, so coming back to home finds the
        // screen kept earlier.
        router().go(u"/home"_s);
        auto *screen = qobject_cast<DesktopDashboardScreen *>(router().currentScreen());
        if (screen)
            settle(screen);
        return screen;
    }

    // Lets every live value of the screen arrive and the screen rebuild.
    void settle(DesktopDashboardScreen *screen)
    {
        // isLoading stays true until every live value has arrived and the screen has rebuilt;
        // tests that need a given figure also wait on that figure.
        waitUntil([&] { return !screen->isLoading(); });
    }
};

TEST_F(DesktopDashboardScreenTest, KeyFiguresCompareTheDayWithYesterdayAndTheWeek)
{
    // 10000 yesterday and 15000 today: the collected card shows 15000, 50 % above yesterday, in
    // green with an upward arrow.
    sell(10000, 1);
    sell(15000, 0);
    auto *screen = home();
    ASSERT_NE(screen, nullptr);
    FigureCard *collected = screen->collectedCard();
    ASSERT_TRUE(waitUntil([&] { return collected->valueText() == u"15 000 Ar"_s; })) << collected->valueText().toStdString();
    EXPECT_EQ(collected->lineText(), u"50% vs hier"_s);
    EXPECT_EQ(collected->lineColor(), ui::colors::successText);
    EXPECT_EQ(collected->arrow(), 1);
    EXPECT_EQ(screen->salesCard()->valueText(), u"1"_s);
    // One sale today against one yesterday is a 0 % change, still shown with the upward arrow.
    EXPECT_EQ(screen->salesCard()->lineText(), u"0% vs hier"_s);
    EXPECT_EQ(screen->salesCard()->arrow(), 1);
    // The week: 25 000 over two sales, a ticket of 12 500; today's 15 000 is 20 % above.
    EXPECT_EQ(screen->ticketCard()->valueText(), u"15 000 Ar"_s);
    EXPECT_EQ(screen->ticketCard()->lineText(), u"20% vs semaine"_s);
    // Sold without a purchase price: the whole price is profit.
    EXPECT_EQ(screen->profitCard()->valueText(), u"15 000 Ar"_s);
    EXPECT_EQ(screen->profitCard()->lineText(), u"marge moy. 100 %"_s);
    EXPECT_EQ(screen->profitCard()->lineColor(), ui::colors::successText);
    EXPECT_EQ(screen->greetingLabel()->text(), u"Tongasoa, Patron 👋"_s);
    // The date part comes from the fixture's fixed clock.
    EXPECT_EQ(screen->subtitleLabel()->text(), u"Korvi+ · samedi 15 juin 2024"_s);
}

TEST_F(DesktopDashboardScreenTest, ADayBelowYesterdayReadsInRedWithADownwardArrow)
{
    sell(10000, 1);
    sell(5000, 0);
    auto *screen = home();
    ASSERT_NE(screen, nullptr);
    FigureCard *collected = screen->collectedCard();
    ASSERT_TRUE(waitUntil([&] { return collected->valueText() == u"5 000 Ar"_s; }));
    // 5000 against 10000 is −50 %; the text shows only the size, while the red color and the −1
    // arrow carry the direction.
    EXPECT_EQ(collected->lineText(), u"50% vs hier"_s);
    EXPECT_EQ(collected->lineColor(), ui::colors::dangerRed);
    EXPECT_EQ(collected->arrow(), -1);
}

TEST_F(DesktopDashboardScreenTest, ADayWithoutSalesShowsZerosAndDashes)
{
    auto *screen = home();
    ASSERT_NE(screen, nullptr);
    // The sales card is left out of this check since it shows a count, not an amount; the next
    // loop checks all four for a dash and no arrow.
    for (FigureCard *card : {screen->collectedCard(), screen->ticketCard(), screen->profitCard()})
        EXPECT_EQ(card->valueText(), u"0 Ar"_s) << card->objectName().toStdString();
    for (FigureCard *card : {screen->collectedCard(), screen->profitCard(), screen->ticketCard(), screen->salesCard()}) {
        EXPECT_EQ(card->lineText(), u"—"_s) << card->objectName().toStdString();
        EXPECT_EQ(card->arrow(), 0);
    }
    // No sales on the previous days give an automatic goal of 0, which reads as reached.
    EXPECT_EQ(screen->goalBlock()->amountsLabel()->text(), u"0 Ar / 0 Ar"_s);
    EXPECT_EQ(screen->goalBlock()->percentLabel()->text(), u"0%"_s);
    EXPECT_EQ(screen->goalBlock()->remainderLabel()->text(), u"Objectif atteint 🎉"_s);
    EXPECT_EQ(screen->topProducts()->emptyText(), u"Aucune donnée"_s);
    EXPECT_EQ(screen->payments()->emptyText(), u"Aucune donnée"_s);
    EXPECT_EQ(screen->stockAlerts()->emptyText(), u"Aucune alerte 👍"_s);
    EXPECT_FALSE(screen->restockLink()->isVisible());
    EXPECT_EQ(screen->coachCard()->shownTexts().first(),
              u"💡 Aucune vente cette semaine. Mets en avant tes produits phares et vérifie tes prix."_s);
    EXPECT_FALSE(screen->deliveriesShortcut()->isVisible());
    EXPECT_FALSE(screen->toCollectShortcut()->isVisible());
}

TEST_F(DesktopDashboardScreenTest, WithoutAStoredGoalTheGoalComesFromThePreviousDays)
{
    sell(12000, 2);
    sell(13000, 4);
    sell(7500, 0);
    auto *screen = home();
    ASSERT_NE(screen, nullptr);
    // The previous days hold 13000 and 12000, which give the automatic goal of 15000; 7500 today
    // is half of it, with 7500 remaining.
    ASSERT_TRUE(waitUntil([&] { return screen->goalBlock()->amountsLabel()->text() == u"7 500 Ar / 15 000 Ar"_s; }))
        << screen->goalBlock()->amountsLabel()->text().toStdString();
    EXPECT_EQ(screen->goalBlock()->percentLabel()->text(), u"50%"_s);
    EXPECT_EQ(screen->goalBlock()->remainderLabel()->text(), u"Encore 7 500 Ar"_s);
    const QList<data::DayBucket> buckets = screen->weekChart()->painter().buckets();
    ASSERT_EQ(buckets.size(), 7);
    EXPECT_EQ(buckets.last().total, 7500);
    // The chart's seven buckets end today, so index 2 is four days back, where the 13000 sale was
    // moved.
    EXPECT_EQ(buckets[2].total, 13000);
    // The last label is the weekday of the fixture's fixed clock, a Saturday.
    EXPECT_EQ(screen->weekChart()->dayLabels().last(), u"sam"_s);
    grab(u"dashboard_1100"_s);
}

TEST_F(DesktopDashboardScreenTest, ASaleRecordedWhileOpenChangesTheFiguresWithoutAReload)
{
    sell(10000, 1);
    auto *screen = home();
    ASSERT_NE(screen, nullptr);
    // Yesterday's sale does not count for today, so the card starts at 0.
    EXPECT_EQ(screen->collectedCard()->valueText(), u"0 Ar"_s);
    // A sale recorded while the screen is open, paid by another method and for a new product, must
    // reach the figures, the top products and the chart through live values.
    sell(15000, 0, u"mvola"_s, u"Savon"_s);
    ASSERT_TRUE(waitUntil([&] { return screen->collectedCard()->valueText() == u"15 000 Ar"_s; }))
        << screen->collectedCard()->valueText().toStdString();
    EXPECT_EQ(router().currentScreen(), screen) << "the same screen, not a new one";
    EXPECT_TRUE(waitUntil([&] { return screen->salesCard()->valueText() == u"1"_s; }));
    EXPECT_TRUE(waitUntil([&] { return rowNames(screen->topProducts()).contains(u"Savon"_s); }))
        << rowNames(screen->topProducts()).join(u", "_s).toStdString();
    EXPECT_TRUE(waitUntil([&] { return screen->weekChart()->painter().buckets().last().total == 15000; }));
}

TEST_F(DesktopDashboardScreenTest, HiddenBehindTheTillItLetsItsValuesGoAndReadsThemAgainOnReturn)
{
    auto *screen = home();
    ASSERT_NE(screen, nullptr);
    const int watching = container().liveEntryCount();
    router().go(u"/products"_s);
    ASSERT_FALSE(screen->isVisible());
    // Leaving the section releases the screen's live values, so fewer entries are watched.
    EXPECT_LT(container().liveEntryCount(), watching);
    // Sold while the screen is hidden; the figure must appear once the screen reads its values
    // again on return.
    sell(8000, 0);
    router().go(u"/home"_s);
    ASSERT_EQ(router().currentScreen(), screen) << "the section is kept";
    EXPECT_TRUE(waitUntil([&] { return screen->collectedCard()->valueText() == u"8 000 Ar"_s; }))
        << screen->collectedCard()->valueText().toStdString();
}

TEST_F(DesktopDashboardScreenTest, PaymentMethodsAreNamedByTheirLabelsNeverByTheirKeys)
{
    // 6000, 3000 and 1000 make shares of 60 %, 30 % and 10 %; rows are expected largest first,
    // each payment key replaced by its label.
    sell(6000, 0, u"cheque"_s);
    sell(3000, 1, u"carte"_s);
    sell(1000, 2, u"cash"_s);
    auto *screen = home();
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(waitUntil([&] { return screen->payments()->rows().size() == 3; }));
    const QList<BarRow> rows = screen->payments()->rows();
    EXPECT_EQ(rows[0].name, u"Chèque"_s);
    EXPECT_EQ(rows[0].color, ui::colors::bodyGrey);
    EXPECT_EQ(rows[0].value, u"60%"_s);
    EXPECT_EQ(rows[1].name, u"💳 Carte"_s);
    EXPECT_EQ(rows[1].color, ui::colors::brandMagenta);
    EXPECT_EQ(rows[2].name, u"💵 Espèces"_s);
    EXPECT_EQ(rows[2].value, u"10%"_s);
    for (const BarRow &row : rows)
        EXPECT_FALSE(row.name.contains(u"cheque"_s) || row.name.contains(u"carte"_s)) << row.name.toStdString();
}

TEST_F(DesktopDashboardScreenTest, StockAlertsAndShortcutsFollowTheShop)
{
    addProduct(u"Riz"_s, 20000);
    addProduct(u"Sel"_s, 3000);
    addProduct(u"Lait"_s, -1000);
    auto *screen = home();
    ASSERT_NE(screen, nullptr);
    // With stock given in thousandths, the 20 units of Riz raise no alert while −1 and 3 do,
    // lowest first.
    ASSERT_TRUE(waitUntil([&] { return rowNames(screen->stockAlerts()) == QStringList{u"Lait"_s, u"Sel"_s}; }))
        << rowNames(screen->stockAlerts()).join(u", "_s).toStdString();
    // A stock of 3000 thousandths shows as 3 remaining.
    EXPECT_EQ(screen->stockAlerts()->rows()[1].value, u"3 restants"_s);
    EXPECT_TRUE(screen->restockLink()->isVisible());
    QTest::mouseClick(screen->restockLink(), Qt::LeftButton);
    EXPECT_TRUE(waitUntil([&] { return router().path() == u"/stock"_s; }));
}

TEST_F(DesktopDashboardScreenTest, AValueThatFailsShowsItsReasonInItsCardAndTheRestStillShows)
{
    sell(15000, 0);
    // The products can no longer be read; the sales still can.
    await(container().appDatabaseProvider()->run(
        [](data::SqlConnection &c) { c.execute(u"ALTER TABLE products RENAME TO products_gone"_s); }));
    router().go(u"/home"_s);
    auto *screen = qobject_cast<DesktopDashboardScreen *>(router().currentScreen());
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(waitUntil([&] { return screen->alertsCard()->isShowingFailure(); }));
    const QString reason = screen->alertsCard()->failureLabel()->text();
    EXPECT_EQ(reason, u"Ces chiffres n'ont pas pu être lus. Réessayez plus tard."_s);
    // The coach card shows only the failure reason, since its tips need the products.
    EXPECT_TRUE(waitUntil([&] { return screen->coachCard()->shownTexts() == QStringList{reason}; }));
    EXPECT_TRUE(waitUntil([&] { return screen->collectedCard()->valueText() == u"15 000 Ar"_s; }));
    // Cards fed by sales data alone keep their content.
    EXPECT_FALSE(screen->paymentsCard()->isShowingFailure());
    EXPECT_FALSE(screen->chartCard()->isShowingFailure());
    grab(u"dashboard_failure"_s);
}

TEST_F(DesktopDashboardScreenTest, OpenTheTillGoesThereOnceASessionIsOpen)
{
    int asked = 0;
    // The injected openCashSession counts its calls and answers false at once, as if the opening
    // sheet were given up.
    auto *screen = new DesktopDashboardScreen(container(), router(), {.openCashSession = [&asked](QWidget *) {
                                                  ++asked;
                                                  return core::readyFuture(false);
                                              }});
    screen->resize(1280, 720);
    screen->show();
    // No session open: the opening sheet is asked for; given up, nothing happens.
    screen->openTill();
    EXPECT_TRUE(waitUntil([&] { return !screen->isBusy(); }));
    EXPECT_EQ(asked, 1);
    EXPECT_NE(router().path(), u"/cashier"_s);

    await(container().cashSessionRepositoryProvider()->openSession(user.name, 0, user.id));
    auto session = container().openSessionProvider();
    // Waits until the open-session live value holds a session, so the next click sees it.
    ASSERT_TRUE(waitUntil([&] { return session->value().hasValue() && session->value().value().has_value(); }));
    QTest::mouseClick(screen->openTillButton(), Qt::LeftButton);
    EXPECT_TRUE(waitUntil([&] { return router().path() == u"/cashier"_s; }));
    // With a session open, the button navigates without asking again.
    EXPECT_EQ(asked, 1) << "no sheet when a session is open";
    delete screen;
}

TEST_F(DesktopDashboardScreenTest, TheCoachCardLeadsToTheCoachingScreen)
{
    auto *screen = home();
    ASSERT_NE(screen, nullptr);
    // Clicking the card itself navigates to the coaching route.
    QTest::mouseClick(screen->coachCard(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return router().path() == u"/coaching"_s; }));
    EXPECT_NE(qobject_cast<DesktopCoachingScreen *>(router().currentScreen()), nullptr);
}

TEST_F(DesktopDashboardScreenTest, GrabsAtTheSmallestWindowsLookComplete)
{
    addProduct(u"Savon"_s, 2000);
    addProduct(u"Huile"_s, 0);
    const std::pair<qint64, int> days[] = {{32000, 6}, {18000, 5}, {41000, 4}, {25000, 3}, {56000, 2}, {38000, 1}};
    for (const auto &[amount, ago] : days)
        sell(amount, ago, ago % 2 ? u"mvola"_s : u"cash"_s, ago % 3 ? u"Riz"_s : u"Sucre"_s);
    // Today's two sales carry purchase prices, so the profit card has costs to subtract.
    sell(22000, 0, u"orange"_s, u"Savon"_s, 15000);
    sell(9000, 0, u"carte"_s, u"Huile"_s, 6000);
    for (const QSize size : {QSize(1280, 720), QSize(1366, 768)}) {
        router().view()->resize(size);
        auto *screen = home();
        ASSERT_NE(screen, nullptr);
        grab(u"dashboard_%1x%2"_s.arg(size.width()).arg(size.height()));
        // The four figures and the side column fit across the window.
        EXPECT_GE(screen->collectedCard()->width(), 150);
        EXPECT_EQ(screen->payments()->width(), screen->topProducts()->width());
    }
}

TEST_F(DesktopDashboardScreenTest, ACashierReadsThatTheScreenIsReservedToTheAdministrator)
{
    data::User cashier = await(container().usersRepositoryProvider()->createUser(u"Vola"_s, u"5678"_s, u"cashier"_s));
    container().authControllerProvider().setUser(cashier);
    auto *screen = new DesktopDashboardScreen(container(), router());
    screen->resize(1280, 720);
    screen->show();
    // The cashier sees only the reserved label; the figure cards stay hidden.
    EXPECT_TRUE(screen->adminOnlyLabel()->isVisible());
    EXPECT_EQ(screen->adminOnlyLabel()->text(), u"Réservé à l'administrateur"_s);
    EXPECT_FALSE(screen->collectedCard()->isVisible());
    // The administrator signs in again: the same screen shows the dashboard.
    container().authControllerProvider().setUser(user);
    EXPECT_TRUE(waitUntil([&] { return screen->collectedCard()->isVisible(); }));
    delete screen;
}

} // namespace
} // namespace korvi::dashboard
