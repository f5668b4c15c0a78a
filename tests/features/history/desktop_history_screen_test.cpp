/*
 * Drives the desktop sales history through the program's router on the fixture's shop, whose clock
 * is fixed. It checks the day's figure cards, the footer, the day-stepping buttons, the row that
 * opens a sale's detail, and how the screen holds up under two thousand rows and amounts beyond 64
 * bits. Sales are made through the fixture's helpers or written straight into the database before
 * the screen opens. Most checks wait with waitUntil, since the model and the cards fill after the
 * screen is shown.
 */
#include "core/format/ariary.h"
#include "data/local/rows/cell.h"
#include "features/history/desktop_history_screen.h"
#include "features/history/history_kpi_card.h"
#include "features/history/history_sale_detail_screen.h"
#include "features/history/history_sales_model.h"
#include "history_screen_fixture.h"
#include "ui/icon_tile_button.h"

#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QScrollBar>

#include <gtest/gtest.h>
#include <limits>

namespace korvi::history {
namespace {

using namespace Qt::StringLiterals;
using korvi::test::await;
using korvi::test::waitUntil;

// The inherited role stays admin, which is the role that /history sends to this desktop screen.
class DesktopHistoryScreenTest : public korvi::test::HistoryScreenFixture
{
protected:
    // Null when the route builds another screen type, which is why every test asserts on it first.
    DesktopHistoryScreen *openHistory() { return open<DesktopHistoryScreen>(u"/history"_s); }

    // Used inside waitUntil so that a label's text is polled until it settles.
    static bool shows(const QLabel *label, const QString &text) { return label->text() == text; }
};

TEST_F(DesktopHistoryScreenTest, TheDayFiguresCountCompletedSalesAndListCancelledOnes)
{
    // Yesterday: 2 000 Ar collected over two sales of 1 000 Ar.
    sell(1000, at(kToday.addDays(-1), 9));
    sell(1000, at(kToday.addDays(-1), 11));
    // Today: three completed sales and one cancelled, whose money stays collected.
    sell(1000, at(kToday, 8, 5));
    sell(1000, at(kToday, 8, 40), u"mvola"_s);
    sell(1001, at(kToday, 9, 15), u"carte"_s);
    // Kept so it can be cancelled and then found by id as the newest row.
    const data::Sale voided = sell(5000, at(kToday, 10, 2), u"orange"_s);
    // Cancelling keeps its 5 000 Ar in the collected figure: 1 000 + 1 000 + 1 001 + 5 000 = 8 001
    // Ar.
    cancel(voided);

    DesktopHistoryScreen *screen = openHistory();
    ASSERT_NE(screen, nullptr);
    // Four rows: the cancelled sale is listed with today's three completed ones, and yesterday's
    // sales are left out.
    ASSERT_TRUE(waitUntil([&] { return screen->saleModel()->rowCount() == 4; }));
    // The collected figure is waited on by itself, as it can arrive after the rows; the label text
    // is printed on failure.
    ASSERT_TRUE(waitUntil([&] { return shows(screen->collectedCard()->valueLabel(), u"8 001 Ar"_s); }))
        << screen->collectedCard()->valueLabel()->text().toStdString();
    EXPECT_EQ(screen->dateLabel()->text(), u"samedi 15 juin 2024"_s);
    // Only completed sales are counted, giving 3, but the last-sale time is the cancelled sale's
    // 10:02.
    EXPECT_EQ(screen->countCard()->valueLabel()->text(), u"3"_s);
    EXPECT_EQ(screen->countCard()->lineLabel()->text(), u"dernière à 10:02"_s);
    // 3 001 / 3 is 1 000,33, and the average drops the fraction.
    EXPECT_EQ(screen->averageCard()->valueLabel()->text(), u"1 000 Ar"_s);
    // 8 001 against 2 000: +300,05 %; 1 000 against 1 000: unchanged.
    EXPECT_EQ(screen->collectedCard()->lineLabel()->text(), u"↑ 300% vs veille"_s);
    // Yesterday's average was 2 000 / 2 = 1 000 Ar, the same as today's, so a 0 % change still
    // reads with an up arrow.
    EXPECT_EQ(screen->averageCard()->lineLabel()->text(), u"↑ 0% vs veille"_s);
    // The footer counts listed rows, the cancelled one included.
    EXPECT_EQ(screen->footerCount()->text(), u"4 ventes ce jour"_s);
    EXPECT_EQ(screen->footerCollected()->text(), u"Encaissé : 8 001 Ar"_s);
    // Newest first; the cancelled sale is there, read as "Annulée".
    const data::Sale &first = screen->saleModel()->saleAt(0);
    EXPECT_EQ(first.id, voided.id);
    EXPECT_EQ(paymentText(first), u"Annulée"_s);
    // Row 3 is today's oldest sale. Yesterday's two sales took receipts 1 and 2, so receipt
    // numbering runs on across days.
    EXPECT_EQ(screen->saleModel()->data(screen->saleModel()->index(3)).toString(), u"Vente #3"_s);
    grab(u"history_desktop"_s);

    // A sale recorded while the screen is open comes in by itself.
    sell(2000, at(kToday, 10, 20));
    ASSERT_TRUE(waitUntil([&] { return shows(screen->footerCount(), u"5 ventes ce jour"_s); }));
    EXPECT_TRUE(waitUntil([&] { return shows(screen->countCard()->valueLabel(), u"4"_s); }));
}

TEST_F(DesktopHistoryScreenTest, StepsBackFreelyButNeverPastToday)
{
    sell(3000, at(kToday.addDays(-1), 15, 30));
    DesktopHistoryScreen *screen = openHistory();
    ASSERT_NE(screen, nullptr);
    // Yesterday's sale does not count for today, so the empty message shows.
    ASSERT_TRUE(waitUntil([&] { return screen->emptyLabel()->isVisible(); }));
    EXPECT_EQ(screen->emptyLabel()->text(), u"Aucune vente ce jour"_s);
    EXPECT_EQ(screen->footerCount()->text(), u"0 ventes ce jour"_s);
    // With no sales the average is 0 rather than the result of a division by zero.
    EXPECT_EQ(screen->averageCard()->valueLabel()->text(), u"0 Ar"_s);
    // With no sale there is no last-sale time, so a dash stands in its place.
    EXPECT_EQ(screen->countCard()->lineLabel()->text(), u"—"_s);
    // Yesterday collected 3 000 Ar, today nothing.
    EXPECT_TRUE(waitUntil([&] { return shows(screen->collectedCard()->lineLabel(), u"↓ 100% vs veille"_s); }));
    // On today both forward buttons are disabled, so the day cannot move past today.
    EXPECT_FALSE(screen->nextButton()->isEnabled());
    EXPECT_FALSE(screen->todayButton()->isEnabled());
    grab(u"history_desktop_empty"_s);

    // Clicking the disabled button leaves the day at today.
    click(screen->nextButton());
    EXPECT_EQ(screen->day(), kToday);
    click(screen->previousButton());
    EXPECT_EQ(screen->day(), kToday.addDays(-1));
    EXPECT_EQ(screen->dateLabel()->text(), u"vendredi 14 juin 2024"_s);
    // Yesterday's one sale loads after the step, so the row count is waited on.
    ASSERT_TRUE(waitUntil([&] { return screen->saleModel()->rowCount() == 1; }));
    EXPECT_TRUE(screen->nextButton()->isEnabled());
    EXPECT_TRUE(screen->todayButton()->isEnabled());
    // Nothing was collected the day before yesterday: no comparison.
    EXPECT_EQ(screen->collectedCard()->lineLabel()->text(), u"—"_s);

    for (int i = 0; i < 400; ++i)
        screen->stepDay(-1); // no lower limit
    // Starting from yesterday, 400 more steps back land 401 days before today.
    EXPECT_EQ(screen->day(), kToday.addDays(-401));
    // The today button returns in one step from any distance.
    click(screen->todayButton());
    EXPECT_EQ(screen->day(), kToday);
}

TEST_F(DesktopHistoryScreenTest, ARowOpensTheSaleDetail)
{
    const data::Sale sale = sell(4500, at(kToday, 9));
    DesktopHistoryScreen *screen = openHistory();
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(waitUntil([&] { return screen->saleModel()->rowCount() == 1; }));
    QListView *list = screen->saleList();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(list->model()->index(0, 0)).center());
    auto *detail = qobject_cast<HistorySaleDetailScreen *>(router().currentScreen());
    ASSERT_NE(detail, nullptr);
    EXPECT_EQ(detail->saleId(), sale.id);
}

TEST_F(DesktopHistoryScreenTest, TwoThousandSalesOfADayFillTheTableThroughItsModel)
{
    // Written straight into the file, in one transaction: 2 000 sales of the morning.
    onDb([this](data::SqlConnection &c) {
        // The guard keeps all 2 000 inserts in one transaction, and commit stores them before the
        // screen opens.
        data::TransactionGuard guard(c);
        // Sales are spaced 10 seconds apart from 06:00, so the first is at 06:00:10 and the last
        // 20 000 s after 06:00.
        const qint64 start = data::dateTimeToUnixSeconds(at(kToday, 6));
        for (int i = 1; i <= 2000; ++i) {
            // ?2 is reused for created_at, updated_at and sold_at, ?3 gives receipts 1 to 2 000,
            // and each id is made unique from the loop counter.
            c.execute(u"INSERT INTO sales (id, created_at, updated_at, is_synced, receipt_number, subtotal, discount, "
                      u"total, payment_method, cashier_id, status, sold_at, kind) "
                      u"VALUES (?1, ?2, ?2, 0, ?3, 1500, 0, 1500, 'cash', ?4, 'completed', ?2, 'product')"_s,
                      {u"bulk-%1"_s.arg(i), start + i * 10, i, user.id});
        }
        guard.commit();
    });
    DesktopHistoryScreen *screen = openHistory();
    ASSERT_NE(screen, nullptr);
    // The timeout is raised to 10 s for loading the 2 000 rows.
    ASSERT_TRUE(waitUntil([&] { return screen->saleModel()->rowCount() == 2000; }, 10000));
    EXPECT_EQ(screen->figures().salesCount, 2000);
    // Every sale is 1 500 Ar, so the average is exactly 1 500.
    EXPECT_EQ(screen->averageCard()->valueLabel()->text(), u"1 500 Ar"_s);
    // One view over the model, rows of one height: nothing is built per sale.
    EXPECT_TRUE(screen->saleList()->uniformItemSizes());
    // A bound of 60 labels in total shows that no widget is made per sale.
    EXPECT_TRUE(screen->findChildren<QLabel *>().size() < 60);
    screen->saleList()->scrollToBottom();
    EXPECT_EQ(screen->saleList()->verticalScrollBar()->value(), screen->saleList()->verticalScrollBar()->maximum());
    // After scrolling to the end, a point near the viewport's top-left still maps to a row, so
    // rows are laid out down to the bottom.
    EXPECT_TRUE(screen->saleList()->indexAt(QPoint(10, 10)).isValid());
}

TEST_F(DesktopHistoryScreenTest, AShopWithAbsurdAmountsStillShowsItsFigures)
{
    // A restored shop whose payments add up beyond what 64 bits hold.
    const qint64 max = std::numeric_limits<qint64>::max();
    const data::Sale sale = sell(1000, at(kToday, 9));
    onDb([&](data::SqlConnection &c) {
        // The sale's total alone is set to the maximum.
        c.execute(u"UPDATE sales SET total = ?1 WHERE id = ?2"_s, {max, sale.id});
        c.execute(u"UPDATE sale_payments SET amount = ?1 WHERE sale_id = ?2"_s, {max, sale.id});
        // The payment is copied as a second row with id p2, so the payments add up to twice the
        // 64-bit maximum.
        c.execute(u"INSERT INTO sale_payments (id, created_at, updated_at, is_synced, sale_id, amount, method, "
                  u"cashier_id, paid_at) SELECT 'p2', created_at, updated_at, 0, sale_id, amount, method, cashier_id, "
                  u"paid_at FROM sale_payments WHERE sale_id = ?1"_s,
                  {sale.id});
    });
    DesktopHistoryScreen *screen = openHistory();
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(waitUntil([&] { return screen->saleModel()->rowCount() == 1; }));
    // The expected text is the maximum itself, formatted the same way the screen formats amounts.
    const QString clamped = core::Ariary::format(max);
    EXPECT_TRUE(waitUntil([&] { return shows(screen->collectedCard()->valueLabel(), clamped); }))
        << screen->collectedCard()->valueLabel()->text().toStdString();
    // The average is that clamped total over one completed sale, so it shows the same text.
    EXPECT_EQ(screen->averageCard()->valueLabel()->text(), clamped);
}

} // namespace
} // namespace korvi::history
