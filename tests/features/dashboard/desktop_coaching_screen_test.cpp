/*
 * Exercises the desktop coaching screen over a real shop file: its revenue, ticket and tips tiles,
 * its tip cards and their layout, leaving by Escape or the back arrow, and the view a cashier
 * gets. Sales are recorded through the fixture's sell, which moves them some days back, and the
 * screen is reached by pushing its route so it sits above the home screen. Figures and tips follow
 * live values, so assertions wait until the screen shows them.
 */
#include "dashboard_test_support.h"

#include "features/dashboard/desktop_coaching_screen.h"
#include "features/dashboard/figure_card.h"
#include "features/dashboard/tip_card.h"
#include "ui/app_colors.h"
#include "ui/app_top_bar.h"
#include "ui/icon_tile_button.h"
#include "support/ui_test_support.h"

#include <QApplication>
#include <QLabel>
#include <gtest/gtest.h>

namespace korvi::dashboard {
namespace {

using namespace Qt::StringLiterals;
using korvi::test::await;
using korvi::test::waitUntil;

class DesktopCoachingScreenTest : public korvi::test::DashboardFixture
{
protected:
    // Pushing rather than going keeps home beneath, so the router depth becomes 2; returns null
    // when the current screen is not a coaching screen.
    DesktopCoachingScreen *coaching()
    {
        router().push(u"/coaching"_s);
        auto *screen = qobject_cast<DesktopCoachingScreen *>(router().currentScreen());
        if (screen) {
            waitUntil([&] { return !screen->tipCards().isEmpty(); });
            // Once the first tip cards exist, a few short waits let queued layout and value
            // updates run before the test reads geometry or text.
            for (int i = 0; i < 5; ++i)
                QTest::qWait(20);
        }
        return screen;
    }
};

TEST_F(DesktopCoachingScreenTest, TheTilesCompareTheWeekWithTheOneBefore)
{
    // The 100000 sale, eight days back, falls in the previous week; 60000 two days back and 90000
    // today make 150000 this week, a 50 % rise with an upward arrow, and a ticket of 150000 / 2 =
    // 75000.
    sell(100000, 8);
    sell(60000, 2);
    sell(90000, 0);
    auto *screen = coaching();
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(waitUntil([&] { return screen->revenueTile()->valueText() == u"150 000 Ar"_s; }))
        << screen->revenueTile()->valueText().toStdString();
    EXPECT_EQ(screen->revenueTile()->lineText(), u"50% vs semaine passée"_s);
    EXPECT_EQ(screen->revenueTile()->lineColor(), ui::colors::successText);
    EXPECT_EQ(screen->revenueTile()->arrow(), 1);
    EXPECT_EQ(screen->ticketTile()->valueText(), u"75 000 Ar"_s);
    EXPECT_EQ(screen->ticketTile()->lineText(), u"sur 2 ventes"_s);
    ASSERT_FALSE(screen->tips().isEmpty());
    EXPECT_EQ(screen->tips().first().kind, core::CoachingTipKind::revenueUp);
    EXPECT_EQ(screen->tipCards().first()->textLabel()->text(),
              u"Ton chiffre d'affaires progresse de 50% vs la semaine dernière. Continue sur ta lancée !"_s);
    EXPECT_EQ(screen->tipCards().first()->toneLabel()->text(), u"BRAVO"_s);
}

TEST_F(DesktopCoachingScreenTest, AWeekWithoutSalesStartsWithTheNoSalesTip)
{
    auto *screen = coaching();
    ASSERT_NE(screen, nullptr);
    // With no sale in either week the delta has no value, so the line shows a dash instead of a
    // percentage.
    EXPECT_EQ(screen->revenueTile()->valueText(), u"0 Ar"_s);
    EXPECT_EQ(screen->revenueTile()->lineText(), u"—"_s);
    EXPECT_EQ(screen->ticketTile()->valueText(), u"0 Ar"_s);
    EXPECT_EQ(screen->ticketTile()->lineText(), u"sur 0 ventes"_s);
    ASSERT_FALSE(screen->tips().isEmpty());
    EXPECT_EQ(screen->tips().first().kind, core::CoachingTipKind::noSales);
    EXPECT_EQ(screen->tipsTile()->lineText(), u"rien à signaler 👍"_s);
    EXPECT_EQ(screen->tipsTile()->lineColor(), ui::colors::successText);
}

TEST_F(DesktopCoachingScreenTest, PointsToWatchAreCountedAndTheTipsFollowTheShop)
{
    sell(5000, 1, u"cash"_s, u"Riz"_s);
    sell(8000, 0, u"cash"_s, u"Riz"_s);
    auto *screen = coaching();
    ASSERT_NE(screen, nullptr);
    const qsizetype before = screen->tips().size();
    // A product runs out: a point to watch arrives without a reload.
    addProduct(u"Sucre"_s, 0, 800);
    ASSERT_TRUE(waitUntil([&] { return screen->tips().size() == before + 1; }));
    EXPECT_EQ(screen->tipsTile()->valueText(), QString::number(before + 1));
    EXPECT_EQ(screen->tipsTile()->lineText(), u"dont 1 à surveiller"_s);
    EXPECT_EQ(screen->tipsTile()->lineColor(), ui::colors::watchOrange);
    ASSERT_EQ(screen->tipCards().size(), screen->tips().size());
    // Two cards per row, of equal width, 12 apart.
    TipCard *first = screen->tipCards().at(0);
    TipCard *second = screen->tipCards().at(1);
    // The cards of the new point are laid out when the screen next handles its events.
    EXPECT_TRUE(waitUntil([&] { return second->x() > first->geometry().right(); }));
    EXPECT_EQ(first->y(), second->y());
    EXPECT_EQ(first->width(), second->width());
    // QRect::right() is left + width − 1, so subtracting one more gives the gap in pixels between
    // the two cards.
    EXPECT_EQ(second->x() - first->geometry().right() - 1, 12);
    bool restock = false;
    for (TipCard *card : screen->tipCards())
        restock = restock || card->textLabel()->text() == u"1 produit en rupture — tu perds des ventes. Réapprovisionne vite."_s;
    EXPECT_TRUE(restock);
    // Screenshots at both window sizes; QTest::qWait lets the resize relayout the screen first.
    for (const QSize size : {QSize(1280, 720), QSize(1366, 768)}) {
        router().view()->resize(size);
        QTest::qWait(30);
        grab(u"coaching_%1x%2"_s.arg(size.width()).arg(size.height()));
    }
}

TEST_F(DesktopCoachingScreenTest, EscapeAndTheBackArrowLeave)
{
    auto *screen = coaching();
    ASSERT_NE(screen, nullptr);
    ASSERT_EQ(router().depth(), 2);
    // Reached from the sidebar, the focus is not in the screen: Escape still leaves.
    ASSERT_TRUE(ui::test::showActive(router().view(), QSize(1280, 720)));
    // Clearing focus makes the Escape arrive at the view with no widget of the screen focused, as
    // when the screen was opened from the sidebar.
    if (QWidget *focused = QApplication::focusWidget())
        focused->clearFocus();
    QTest::keyClick(router().view(), Qt::Key_Escape);
    EXPECT_TRUE(waitUntil([&] { return router().depth() == 1; }));
    screen = coaching();
    ASSERT_NE(screen, nullptr);
    QTest::mouseClick(screen->topBar()->backButton(), Qt::LeftButton);
    EXPECT_TRUE(waitUntil([&] { return router().depth() == 1; }));
}

TEST_F(DesktopCoachingScreenTest, ACashierReadsOnlyThatTheScreenIsReserved)
{
    data::User cashier = await(container().usersRepositoryProvider()->createUser(u"Vola"_s, u"5678"_s, u"cashier"_s));
    container().authControllerProvider().setUser(cashier);
    // The live entry count before building the screen; it must not grow, since a cashier's screen
    // opens no live value.
    const int entries = container().liveEntryCount();
    // Built directly rather than through the router, so the test owns it and deletes it at the
    // end.
    auto *screen = new DesktopCoachingScreen(container(), router());
    screen->resize(1280, 720);
    screen->show();
    EXPECT_TRUE(screen->adminOnlyLabel()->isVisible());
    EXPECT_EQ(screen->adminOnlyLabel()->text(), u"Réservé à l'administrateur"_s);
    EXPECT_LE(container().liveEntryCount(), entries) << "nothing is read for a cashier";
    delete screen;
}

} // namespace
} // namespace korvi::dashboard
