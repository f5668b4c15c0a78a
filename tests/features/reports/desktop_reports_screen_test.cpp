/*
 * Drives the desktop reports screen on a seeded shop: figure tiles with their comparisons, the bar
 * chart, the cards, the period tabs and navigator, the range and day pickers, the tax section, PDF
 * and print export, and the guard against cashiers. Each test seeds sales and expenses with the
 * fixture's sell and at, opens the screen with openReports, and calls settle before reading
 * figures, so asynchronous loads have landed. The texts checked show kToday as 10 March 2025, a
 * Monday. Sizes and time zones that matter get their own fixture or scope.
 */
#include "core/reports/report_ranges.h"
#include "features/reports/date_range_picker_dialog.h"
#include "features/reports/report_bar_chart.h"
#include "features/reports/report_card.h"
#include "features/reports/report_categories.h"
#include "features/reports/report_figure_tile.h"
#include "features/reports/report_payments.h"
#include "features/reports/report_period_navigator.h"
#include "features/reports/report_period_tabs.h"
#include "features/reports/report_sessions.h"
#include "features/reports/report_stock_value.h"
#include "features/reports/report_tax_section.h"
#include "features/reports/report_top_products.h"
#include "reports_screen_fixture.h"
#include "support/pdf_file.h"
#include "support/time_zone_scope.h"
#include "ui/date_picker_dialog.h"
#include "ui/clamped_label.h"
#include "ui/elided_label.h"
#include "ui/icon_tile_button.h"

#include <QCalendarWidget>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>

#include <gtest/gtest.h>

namespace korvi::reports {
namespace {

using namespace Qt::StringLiterals;
using core::ReportsTab;
using korvi::test::await;
using korvi::test::waitUntil;

// midnight gives the local start of a day, the boundary every range is checked against. lineColour
// reads the WindowText colour of the tile's comparison line, which tells a rise shown in green
// from one shown in red.
class DesktopReportsScreenTest : public korvi::test::ReportsScreenFixture
{
protected:
    static QDateTime midnight(int y, int m, int d) { return QDate(y, m, d).startOfDay(); }
    static QString lineOf(const ReportFigureTile *tile) { return tile->lineLabel()->text(); }
    static QString valueOf(const ReportFigureTile *tile) { return tile->valueLabel()->text(); }
    static QColor lineColour(const ReportFigureTile *tile)
    {
        return tile->lineLabel()->palette().color(QPalette::WindowText);
    }
};

TEST_F(DesktopReportsScreenTest, TheMonthComparesItsFiguresWithTheMonthBefore)
{
    // February: 100 000 Ar sold over two sales, 100 000 Ar of expenses.
    sell(60000, at(QDate(2025, 2, 10), 9), u"cash"_s, u"Savon"_s, 30000);
    sell(40000, at(QDate(2025, 2, 12), 9), u"mvola"_s, u"Riz"_s, 20000);
    // The same expense struct is reused for March, with only its amount and date changed.
    data::NewExpense rent{100000, u"electricite"_s, user.id, u"Jirama"_s, false, false, std::nullopt,
                          at(QDate(2025, 2, 3), 8)};
    await(container().expensesRepositoryProvider()->addExpense(rent));
    // March: 112 500 Ar sold over three sales (+12.5 %), 120 000 Ar of expenses (+20 %).
    sell(60000, at(QDate(2025, 3, 4), 9), u"cash"_s, u"Savon"_s, 30000);
    sell(40000, at(QDate(2025, 3, 4), 11), u"mvola"_s, u"Riz"_s, 20000);
    sell(12500, at(QDate(2025, 3, 6), 16), u"carte"_s, u"Riz"_s, 12500);
    rent.amount = 120000;
    rent.spentAt = at(QDate(2025, 3, 3), 8);
    await(container().expensesRepositoryProvider()->addExpense(rent));

    DesktopReportsScreen *screen = openReports();
    ASSERT_NE(screen, nullptr);
    // The screen opens on the month tab, on March 2025. Its range runs from midnight on 1 March to
    // midnight on 1 April, end excluded.
    EXPECT_EQ(screen->tab(), ReportsTab::month);
    EXPECT_EQ(screen->range(), (core::DateTimeRange{midnight(2025, 3, 1), midnight(2025, 4, 1)}));
    EXPECT_EQ(screen->navigator()->label(), u"Mars 2025"_s);
    EXPECT_TRUE(screen->periodTabs()->button(ReportsTab::month)->isChecked());

    EXPECT_EQ(valueOf(screen->soldTile()), u"112 500 Ar"_s);
    // 112 500 against 100 000 is a 12.5 % rise, shown rounded as 13 %.
    EXPECT_EQ(lineOf(screen->soldTile()), u"↑ 13 %"_s);
    EXPECT_EQ(lineColour(screen->soldTile()), ui::colors::successText);
    EXPECT_EQ(valueOf(screen->collectedTile()), u"112 500 Ar"_s);
    EXPECT_EQ(lineOf(screen->collectedTile()), u"—"_s);
    // 50 000 of margin on 112 500: 44 %.
    EXPECT_EQ(valueOf(screen->marginTile()), u"50 000 Ar"_s);
    // 50 000 / 112 500 is 44.4 %, shown as 44 %.
    EXPECT_EQ(lineOf(screen->marginTile()), u"marge 44 %"_s);
    EXPECT_EQ(valueOf(screen->expensesTile()), u"120 000 Ar"_s);
    EXPECT_EQ(lineOf(screen->expensesTile()), u"↑ 20 %"_s);
    // For the sold tile a rise is green, but for expenses the same arrow is red.
    EXPECT_EQ(lineColour(screen->expensesTile()), ui::colors::dangerRed);
    EXPECT_EQ(valueOf(screen->salesTile()), u"3"_s);
    // Three sales against two is a 50 % rise.
    EXPECT_EQ(lineOf(screen->salesTile()), u"↑ 50 %"_s);
    // A loss keeps its minus sign in the green tile, with no comparison.
    EXPECT_EQ(valueOf(screen->profitTile()), u"-70 000 Ar"_s);
    EXPECT_EQ(lineOf(screen->profitTile()), u"—"_s);

    // One column a day of March, labelled by day number; only the 4th carries its amount.
    EXPECT_EQ(screen->chart()->buckets().size(), 31);
    EXPECT_EQ(screen->chart()->highlightedIndex(), 3);
    EXPECT_EQ(screen->chart()->columnLabels().first(), u"1"_s);
    EXPECT_EQ(screen->chartCard()->subtitleLabel()->text(),
              u"Meilleur jour : mardi (100 000 Ar) · jour creux : samedi"_s);
    EXPECT_EQ(screen->topProducts()->rowCount(), 2);
    // In the repository's order: two units of rice before one soap.
    EXPECT_EQ(screen->topProducts()->row(0)->findChild<QLabel *>(u"top-product-name"_s)->text(), u"Riz"_s);
    EXPECT_EQ(screen->topProducts()->row(1)->findChild<QLabel *>(u"top-product-revenue"_s)->text(), u"60 000 Ar"_s);
    EXPECT_EQ(screen->payments()->rowCount(), 3);
    EXPECT_EQ(screen->payments()->row(0)->findChild<QLabel *>(u"payment-name"_s)->text(), u"Espèces"_s);
    // Cash brought 60 000 of 112 500, which is 53.3 %, shown as 53 %.
    EXPECT_EQ(screen->payments()->row(0)->findChild<QLabel *>(u"payment-share"_s)->text(), u"53 %"_s);
    EXPECT_EQ(screen->categories()->rowCount(), 1);
    EXPECT_EQ(screen->categories()->row(0)->findChild<QLabel *>(u"category-name"_s)->text(), u"Sans catégorie"_s);
    EXPECT_EQ(screen->sessions()->openedLabel()->text(), u"0"_s);
    EXPECT_EQ(screen->sessions()->lastClosingLabel()->text(), u"—"_s);
    grab(u"reports_month"_s);

    // January compares with December of the year before, which sold nothing.
    screen->step(-2);
    settle(screen);
    EXPECT_EQ(screen->comparedRange(), (core::DateTimeRange{midnight(2024, 12, 1), midnight(2025, 1, 1)}));
    EXPECT_EQ(lineOf(screen->soldTile()), u"—"_s);
    EXPECT_EQ(lineOf(screen->marginTile()), u"—"_s);
    EXPECT_TRUE(screen->chart()->buckets().size() == 31);
    EXPECT_TRUE(screen->topProducts()->showsEmpty());
    EXPECT_TRUE(screen->payments()->showsEmpty());
    EXPECT_EQ(screen->payments()->emptyLabel()->text(), u"Aucune donnée"_s);
    grab(u"reports_month_empty"_s);
}

// kToday is 10 March 2025, so the day tab starts on "Aujourd’hui". Next stays disabled and
// clicking it does not move the anchor.
TEST_F(DesktopReportsScreenTest, TheDayAndWeekStepBackButNeverIntoTheFuture)
{
    DesktopReportsScreen *screen = openReports();
    ASSERT_NE(screen, nullptr);
    click(screen->periodTabs()->button(ReportsTab::day));
    settle(screen);
    ReportPeriodNavigator *navigator = screen->navigator();
    EXPECT_EQ(navigator->label(), u"Aujourd’hui"_s);
    EXPECT_FALSE(navigator->hasNext());
    click(navigator->nextButton());
    EXPECT_EQ(screen->anchor().date(), kToday);

    click(navigator->previousButton());
    settle(screen);
    EXPECT_EQ(navigator->label(), u"Hier"_s);
    EXPECT_TRUE(navigator->hasNext());
    click(navigator->previousButton());
    EXPECT_EQ(navigator->label(), u"8 mars 2025"_s);

    // The week that ends on the day shown, and the seven days before it.
    click(screen->periodTabs()->button(ReportsTab::week));
    settle(screen);
    EXPECT_EQ(navigator->label(), u"Du 2 au 8 mars 2025"_s);
    // The week after 2–8 March is 9–15 March. It contains today, so there is no further next.
    click(navigator->nextButton());
    settle(screen);
    EXPECT_EQ(navigator->label(), u"Du 9 au 15 mars 2025"_s);
    EXPECT_FALSE(navigator->hasNext());
    // The label of the week ending on the 15th, followed by five day steps back that give a week
    // ending on the 10th, shows that the week step moved the anchor seven days.
    screen->chooseTab(ReportsTab::day);
    for (int i = 0; i < 5; ++i)
        screen->step(-1);
    screen->chooseTab(ReportsTab::week);
    settle(screen);
    EXPECT_EQ(navigator->label(), u"Du 4 au 10 mars 2025"_s);
    EXPECT_EQ(screen->range(), (core::DateTimeRange{midnight(2025, 3, 4), midnight(2025, 3, 11)}));
    // The comparison is the seven days just before: 25 February to 4 March, end excluded. The
    // first column, 4 March, is a Tuesday ("mar").
    EXPECT_EQ(screen->comparedRange(), (core::DateTimeRange{midnight(2025, 2, 25), midnight(2025, 3, 4)}));
    EXPECT_EQ(screen->chart()->columnLabels(),
              (QStringList{u"mar"_s, u"mer"_s, u"jeu"_s, u"ven"_s, u"sam"_s, u"dim"_s, u"lun"_s}));
    screen->step(-1);
    settle(screen);
    EXPECT_EQ(navigator->label(), u"Du 25 février au 3 mars 2025"_s);
    grab(u"reports_week"_s);

    // Ten days back, then "Mois": the month of that day, not the current one.
    screen->chooseTab(ReportsTab::day);
    for (int i = 0; i < 10; ++i)
        click(navigator->previousButton());
    click(screen->periodTabs()->button(ReportsTab::month));
    settle(screen);
    EXPECT_EQ(navigator->label(), u"Février 2025"_s);
    click(screen->periodTabs()->button(ReportsTab::year));
    settle(screen);
    EXPECT_EQ(navigator->label(), u"Année 2025"_s);
    EXPECT_FALSE(navigator->hasNext());
}

TEST_F(DesktopReportsScreenTest, TheFreeRangeComesFromTheRangePicker)
{
    DesktopReportsScreen *screen = openReports();
    ASSERT_NE(screen, nullptr);
    // The day tab is chosen first, so a cancelled custom pick has a tab to fall back to.
    click(screen->periodTabs()->button(ReportsTab::day));

    // Cancelling the picker leaves the tab on "Jour".
    click(screen->periodTabs()->button(ReportsTab::custom));
    auto *picker = surface<DateRangePickerDialog>();
    ASSERT_NE(picker, nullptr);
    // The picker is bounded by 1 January 2020 and today.
    EXPECT_EQ(picker->calendar()->maximumDate(), kToday);
    EXPECT_EQ(picker->calendar()->minimumDate(), QDate(2020, 1, 1));
    click(picker->cancelButton());
    ASSERT_TRUE(waitUntil([&] { return !picker || !picker->isVisible(); }));
    QCoreApplication::processEvents();
    EXPECT_EQ(screen->tab(), ReportsTab::day);
    EXPECT_TRUE(screen->periodTabs()->button(ReportsTab::day)->isChecked());
    EXPECT_FALSE(screen->periodTabs()->button(ReportsTab::custom)->isChecked());

    click(screen->periodTabs()->button(ReportsTab::custom));
    picker = surface<DateRangePickerDialog>();
    ASSERT_NE(picker, nullptr);
    picker->choose(QDate(2025, 3, 5));
    picker->choose(QDate(2025, 3, 3)); // earlier: the two swap
    grab(u"reports_range_picker"_s);
    click(picker->confirmButton());
    ASSERT_TRUE(waitUntil([&] { return screen->tab() == ReportsTab::custom; }));
    settle(screen);
    // Days 3 to 5 inclusive make a range ending at midnight on the 6th. The comparison is the
    // three days just before: 28 February to 3 March.
    EXPECT_EQ(screen->range(), (core::DateTimeRange{midnight(2025, 3, 3), midnight(2025, 3, 6)}));
    EXPECT_EQ(screen->comparedRange(), (core::DateTimeRange{midnight(2025, 2, 28), midnight(2025, 3, 3)}));
    EXPECT_EQ(screen->navigator()->label(), u"Du 3 au 5 mars 2025"_s);
    // A free range has no previous or next step.
    EXPECT_FALSE(screen->navigator()->previousButton()->isVisible());
    EXPECT_FALSE(screen->navigator()->nextButton()->isVisible());

    // A tap on the label reopens the range picker on the range shown.
    click(screen->navigator()->labelButton());
    picker = surface<DateRangePickerDialog>();
    ASSERT_NE(picker, nullptr);
    // The picker reopens on the inclusive days shown, 3 to 5 March.
    EXPECT_EQ(picker->selection(), (DateRangePickerDialog::Days{QDate(2025, 3, 3), QDate(2025, 3, 5)}));
    click(picker->cancelButton());

    // "Jour" drops the free range and keeps the anchor.
    click(screen->periodTabs()->button(ReportsTab::day));
    EXPECT_FALSE(screen->customRange().has_value());
    EXPECT_EQ(screen->navigator()->label(), u"Aujourd’hui"_s);
}

TEST_F(DesktopReportsScreenTest, ALabelTapPicksTheAnchorDay)
{
    DesktopReportsScreen *screen = openReports();
    ASSERT_NE(screen, nullptr);
    // From the month tab, a tap on the label opens the single-day picker on today.
    click(screen->navigator()->labelButton());
    auto *picker = surface<ui::DatePickerDialog>();
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(picker->calendar()->selectedDate(), kToday);
    picker->calendar()->setSelectedDate(QDate(2024, 12, 24));
    click(picker->confirmButton());
    // The chosen day becomes the anchor at its midnight, and the month tab shows its month.
    // December 2024 is in the past, so next is allowed.
    ASSERT_TRUE(waitUntil([&] { return screen->navigator()->label() == u"Décembre 2024"_s; }));
    EXPECT_EQ(screen->tab(), ReportsTab::month);
    EXPECT_EQ(screen->anchor(), midnight(2024, 12, 24));
    EXPECT_TRUE(screen->navigator()->hasNext());
}

TEST_F(DesktopReportsScreenTest, TheTaxSectionFollowsTheShopsRate)
{
    auto settings = container().settingsRepositoryProvider();
    // No settings row exists, so no tax rate is set.
    ASSERT_FALSE(await(settings->get()).has_value());
    sell(1234567, at(QDate(2025, 3, 4), 9));
    sell(10, at(QDate(2025, 1, 4), 9));
    DesktopReportsScreen *screen = openReports();
    ASSERT_NE(screen, nullptr);
    ReportTaxSection *tax = screen->taxSection();
    EXPECT_TRUE(tax->noRateLabel()->isVisible());
    EXPECT_EQ(tax->noRateLabel()->text(), u"Aucun taux d’impôt réglé"_s);
    EXPECT_TRUE(tax->setRateLink()->isVisible());
    EXPECT_FALSE(tax->body()->isVisible());
    // Without a rate, a click on the header keeps the body closed.
    click(tax->header());
    EXPECT_FALSE(tax->body()->isVisible());
    grab(u"reports_tax_no_rate"_s);

    // 5 % entered in the settings shows at once, collapsed.
    setTaxRate(500);
    ASSERT_TRUE(waitUntil([&] { return !tax->noRateLabel()->isVisible(); }));
    settle(screen);
    EXPECT_FALSE(tax->body()->isVisible());
    click(tax->header());
    EXPECT_TRUE(tax->body()->isVisible());
    EXPECT_EQ(tax->periodAmount()->text(), u"61 728 Ar"_s);
    // The year since 1 January: 1 234 577 Ar at 5 %.
    EXPECT_EQ(tax->yearAmount()->text(), u"61 729 Ar"_s);
    // The side column scrolls on its own, down to the tax section.
    auto *side = screen->findChild<QScrollArea *>(u"reports-side-column"_s);
    ASSERT_NE(side, nullptr);
    QCoreApplication::processEvents();
    side->ensureWidgetVisible(tax);
    grab(u"reports_tax_open"_s);

    // January alone: 10 Ar give 1 Ar; it stays open across the move.
    screen->step(-2);
    settle(screen);
    EXPECT_TRUE(tax->body()->isVisible());
    EXPECT_EQ(tax->periodAmount()->text(), u"1 Ar"_s);
    click(tax->header());
    EXPECT_FALSE(tax->body()->isVisible());

    // A rate of 0 still shows the amounts, at 0.
    setTaxRate(0);
    ASSERT_TRUE(waitUntil([&] { return tax->periodAmount()->text() == u"0 Ar"_s; }));
    EXPECT_FALSE(tax->noRateLabel()->isVisible());
}

TEST_F(DesktopReportsScreenTest, TheSetRateLinkLeadsToTheSettings)
{
    DesktopReportsScreen *screen = openReports();
    ASSERT_NE(screen, nullptr);
    click(screen->taxSection()->setRateLink());
    EXPECT_TRUE(waitUntil([&] { return router().location() == u"/settings"_s; }));
}

TEST_F(DesktopReportsScreenTest, TheProductRevenueButtonOpensItsPage)
{
    DesktopReportsScreen *screen = openReports(u"/reports"_s);
    ASSERT_NE(screen, nullptr);
    click(screen->productRevenueButton());
    EXPECT_TRUE(waitUntil([&] { return router().location() == u"/reports/products"_s; }));
}

TEST_F(DesktopReportsScreenTest, PdfSharesOneReportEvenWhenPressedTwice)
{
    sell(25000, at(kToday, 9), u"cash"_s, u"Savon"_s, 15000);
    DesktopReportsScreen *screen = openReports();
    ASSERT_NE(screen, nullptr);
    click(screen->periodTabs()->button(ReportsTab::day));
    settle(screen);
    // The PDF request makes the screen busy, which disables PDF and print but leaves the product
    // revenue button enabled.
    click(screen->pdfButton());
    EXPECT_TRUE(screen->busy());
    EXPECT_FALSE(screen->pdfButton()->isEnabled());
    EXPECT_FALSE(screen->printButton()->isEnabled());
    EXPECT_TRUE(screen->productRevenueButton()->isEnabled());
    // A second export asked for while busy must not add a report: exactly one shared file is
    // expected.
    screen->exportReport(false);
    ASSERT_TRUE(waitUntil([&] { return !screen->busy(); }));
    ASSERT_EQ(output->shared.size(), 1);
    EXPECT_EQ(output->shared.first().fileName, u"rapport.pdf"_s);
    EXPECT_TRUE(screen->pdfButton()->isEnabled());

    // Without a settings row: the program's name and no tax line; a day reads as its date.
    const QString text = korvi::test::PdfFile(output->shared.first().pdf).text();
    // With no settings row, the heading uses the program's name and no tax line appears. On the
    // day tab the title gives the date.
    EXPECT_TRUE(text.contains(u"Korvi+"_s)) << text.toStdString();
    EXPECT_TRUE(text.contains(u"Rapports - 10 mars 2025"_s)) << text.toStdString();
    EXPECT_TRUE(text.contains(u"1 vente"_s));
    EXPECT_FALSE(text.contains(u"Impôt estimé"_s));

    // With a rate of 0 the tax line reads 0 Ar; printing hands over the same report.
    setTaxRate(0);
    ASSERT_TRUE(waitUntil([&] { return !screen->taxSection()->noRateLabel()->isVisible(); }));
    click(screen->printButton());
    ASSERT_TRUE(waitUntil([&] { return !screen->busy() && output->printed.size() == 1; }));
    const QString printed = korvi::test::PdfFile(output->printed.first().pdf).text();
    EXPECT_TRUE(printed.contains(u"Épicerie Soa"_s)) << printed.toStdString();
    EXPECT_TRUE(printed.contains(u"Impôt estimé"_s));
}

TEST_F(DesktopReportsScreenTest, AFailedExportSaysSoAndFreesTheButtons)
{
    DesktopReportsScreen *screen = openReports();
    ASSERT_NE(screen, nullptr);
    // The recording output now fails every export. The screen shows its error snack, frees its
    // buttons and keeps the month tab.
    output->answer = korvi::test::RecordingOutput::Answer::Fail;
    click(screen->printButton());
    EXPECT_EQ(snack(), u"Impossible d'exporter le rapport"_s);
    ASSERT_TRUE(waitUntil([&] { return !screen->busy(); }));
    EXPECT_TRUE(screen->printButton()->isEnabled());
    EXPECT_EQ(screen->tab(), ReportsTab::month);
}

TEST_F(DesktopReportsScreenTest, AnswersForARangeNoLongerShownNeverReachTheScreen)
{
    // The year is slow next to the day: leaving it at once must not let its figures in.
    for (int i = 0; i < 150; ++i)
        sell(1000, at(QDate(2025, 1, 1).addDays(i % 60), 9));
    sell(7000, at(kToday, 9));
    DesktopReportsScreen *screen = openReports();
    ASSERT_NE(screen, nullptr);
    // Quick tab changes start loads for several ranges. Only the last, the day, may reach the
    // tiles.
    screen->chooseTab(ReportsTab::year);
    screen->chooseTab(ReportsTab::week);
    screen->chooseTab(ReportsTab::year);
    screen->chooseTab(ReportsTab::day);
    settle(screen);
    EXPECT_EQ(valueOf(screen->soldTile()), u"7 000 Ar"_s);
    // Let any late answer of the other ranges arrive.
    QTest::qWait(200);
    EXPECT_EQ(valueOf(screen->soldTile()), u"7 000 Ar"_s);
    EXPECT_EQ(valueOf(screen->salesTile()), u"1"_s);
    // The day tab has one bucket.
    EXPECT_EQ(screen->chart()->buckets().size(), 1);

    // A sale recorded while the screen is open comes in by itself.
    sell(3000, at(kToday, 10));
    EXPECT_TRUE(waitUntil([&] { return valueOf(screen->soldTile()) == u"10 000 Ar"_s; }));
}

TEST_F(DesktopReportsScreenTest, AWeekAcrossTheSpringChangeOfTimeKeepsItsSevenDays)
{
    // Runs in the Paris zone, where the clocks went forward on 31 March 2024.
    const korvi::test::TimeZoneScope paris("Europe/Paris");
    DesktopReportsScreen *screen = openReports();
    ASSERT_NE(screen, nullptr);
    screen->chooseTab(ReportsTab::week);
    // Sunday 31 March 2024 lasted 23 hours in Paris.
    while (screen->anchor().date() > QDate(2024, 4, 2))
        screen->step(-1);
    settle(screen);
    EXPECT_EQ(screen->range(), (core::DateTimeRange{midnight(2024, 3, 26), midnight(2024, 4, 2)}));
    // Seven days minus the hour lost: 604 800 − 3 600 = 601 200 seconds.
    EXPECT_EQ(screen->range().start.secsTo(screen->range().end), 7 * 24 * 3600 - 3600);
    ASSERT_EQ(screen->chart()->buckets().size(), 7);
    // Buckets follow calendar days, so the seventh starts at midnight on 1 April even though the
    // week is an hour short.
    EXPECT_EQ(screen->chart()->buckets().last().day, midnight(2024, 4, 1));
    EXPECT_EQ(screen->comparedRange(), (core::DateTimeRange{midnight(2024, 3, 19), midnight(2024, 3, 26)}));
}

// The smallest window the program allows, the reports section beside the frame's rail,
// in a shop of a few weeks: some twenty sales and a few expenses.
class ReportsSmallWindowTest : public DesktopReportsScreenTest
{
protected:
    // Sized to the smallest window. Twenty-two daily sales from 10 February run to 3 March, with
    // amounts from 2 500 to 11 500, hours from 9 to 16, soap on every third day and rice
    // otherwise, each costing 1 000. A 45 000 rent is added on 1 March.
    void SetUp() override
    {
        DesktopReportsScreenTest::SetUp();
        router().view()->resize(1280, 720);
        for (int i = 0; i < 22; ++i)
            sell(2500 + 1500 * (i % 7), at(QDate(2025, 2, 10).addDays(i), 9 + i % 8), u"cash"_s,
                 i % 3 ? u"Riz"_s : u"Savon"_s, 1000);
        data::NewExpense rent{45000, u"loyer"_s, user.id, u"Boutique"_s, false, false, std::nullopt,
                              at(QDate(2025, 3, 1), 8)};
        await(container().expensesRepositoryProvider()->addExpense(rent));
    }
};

TEST_F(ReportsSmallWindowTest, EveryTileShowsItsWholeLabel)
{
    DesktopReportsScreen *screen = openReports(u"/reports"_s);
    ASSERT_NE(screen, nullptr);
    for (ReportFigureTile *tile : {screen->profitTile(), screen->collectedTile(), screen->soldTile(),
                                   screen->marginTile(), screen->expensesTile(), screen->receivableTile(),
                                   screen->salesTile()}) {
        ui::ClampedLabel *label = tile->label();
        // A tile's label must be neither elided nor shorter than the height its wrapped text needs
        // at its width, and its value must not be elided.
        EXPECT_FALSE(label->isElided()) << label->text().toStdString();
        EXPECT_GE(label->height(), label->heightForWidth(label->width())) << label->text().toStdString();
        auto *value = qobject_cast<ui::ElidedLabel *>(tile->valueLabel());
        ASSERT_NE(value, nullptr);
        EXPECT_FALSE(value->isElided()) << value->text().toStdString();
    }
    EXPECT_EQ(screen->expensesTile()->label()->text(), u"Dépenses (fixes et variables)"_s);
    // The six tiles keep their values on one line across the row.
    const int valueTop = screen->collectedTile()->valueLabel()->mapTo(screen, QPoint()).y();
    for (ReportFigureTile *tile : {screen->soldTile(), screen->marginTile(), screen->expensesTile(),
                                   screen->receivableTile(), screen->salesTile()})
        EXPECT_EQ(tile->valueLabel()->mapTo(screen, QPoint()).y(), valueTop) << tile->objectName().toStdString();
    grab(u"reports_1280_month"_s);
}

TEST_F(ReportsSmallWindowTest, TheYearChartNamesItsMonthsRatherThanEveryDay)
{
    DesktopReportsScreen *screen = openReports(u"/reports"_s);
    ASSERT_NE(screen, nullptr);
    click(screen->periodTabs()->button(ReportsTab::year));
    settle(screen);
    ReportBarChart *chart = screen->chart();
    // The year 2025 has 365 daily buckets.
    ASSERT_EQ(chart->buckets().size(), 365);
    const QList<ReportBarChart::DrawnLabel> labels = chart->drawnLabels();
    QStringList texts;
    for (const ReportBarChart::DrawnLabel &label : labels)
        texts.append(label.text);
    // Only month names are drawn. Each label box must end before the next begins, and the last
    // must fit inside the chart.
    EXPECT_EQ(texts.join(u' ').toStdString(), "janv févr mars avr mai juin juil août sept oct nov déc");
    for (int i = 1; i < labels.size(); ++i)
        EXPECT_LT(labels[i - 1].box.right(), labels[i].box.left()) << texts[i].toStdString();
    EXPECT_LE(labels.last().box.right(), chart->width());
    grab(u"reports_1280_year"_s);
}

TEST_F(ReportsSmallWindowTest, ThePageFitsTheWindowAndScrollsToItsLastSection)
{
    DesktopReportsScreen *screen = openReports(u"/reports"_s);
    ASSERT_NE(screen, nullptr);
    QWidget *window = router().view()->window();
    QCoreApplication::processEvents();
    // The window keeps its 720-pixel height, and the screen's minimum size hint fits within it.
    EXPECT_EQ(window->height(), 720);
    EXPECT_LE(screen->minimumSizeHint().height(), screen->height());
    EXPECT_LE(screen->mapTo(window, QPoint(0, screen->height())).y(), 720);

    // The top bar stays put; the body under it scrolls.
    auto *body = screen->findChild<QScrollArea *>(u"reports-body"_s);
    ASSERT_NE(body, nullptr);
    QWidget *title = screen->findChild<QWidget *>(u"reports-title"_s);
    ASSERT_NE(title, nullptr);
    // The title lies outside the scroll area, so it stays in place while the body scrolls.
    EXPECT_FALSE(body->isAncestorOf(title));
    ASSERT_TRUE(waitUntil([&] { return body->verticalScrollBar()->maximum() > 0; }))
        << "the body should be taller than the window here";
    // The body keeps its own height rather than every section's full height.
    EXPECT_LE(body->widget()->height(), 2 * body->viewport()->height());
    // Every tile keeps its whole label even so.
    for (ReportFigureTile *tile : {screen->collectedTile(), screen->expensesTile(), screen->salesTile()})
        EXPECT_GE(tile->label()->height(), tile->label()->heightForWidth(tile->label()->width()))
            << tile->objectName().toStdString();

    QWidget *last = screen->findChild<QWidget *>(u"reports-card-categories"_s);
    ASSERT_NE(last, nullptr);
    // Margins of 0 scroll the last card fully into view. Its box must then lie wholly within the
    // viewport.
    body->ensureWidgetVisible(last, 0, 0);
    QCoreApplication::processEvents();
    const QRect shown(body->viewport()->mapTo(screen, QPoint()), body->viewport()->size());
    const QRect lastBox(last->mapTo(screen, QPoint()), last->size());
    EXPECT_TRUE(shown.contains(lastBox)) << "shown " << shown.y() << "+" << shown.height() << ", last " << lastBox.y()
                                         << "+" << lastBox.height();
    grab(u"reports_1280_scrolled"_s);
}

class ReportsAccessTest : public DesktopReportsScreenTest, public ::testing::WithParamInterface<const char *>
{
protected:
    void SetUp() override
    {
        // The role is set before the base SetUp runs, so the base SetUp sees the cashier role.
        role = u"cashier"_s;
        DesktopReportsScreenTest::SetUp();
    }
};

TEST_P(ReportsAccessTest, ACashierReadsOnlyThatItIsForTheAdministrator)
{
    // The router does not lead a cashier there...
    const QString location = QString::fromLatin1(GetParam());
    router().go(location);
    QCoreApplication::processEvents();
    // The router refuses the cashier and shows some other location.
    EXPECT_NE(router().location(), location);
    EXPECT_EQ(qobject_cast<DesktopReportsScreen *>(router().currentScreen()), nullptr);

    // ...and the screen itself shows only its notice and reads nothing of the shop.
    const int held = container().liveEntryCount();
    DesktopReportsScreen screen(container(), router());
    screen.resize(1366, 768);
    screen.show();
    EXPECT_TRUE(screen.adminOnlyLabel()->isVisible());
    EXPECT_EQ(screen.adminOnlyLabel()->text(), u"Réservé à l'administrateur"_s);
    EXPECT_FALSE(screen.navigator()->isVisible());
    EXPECT_FALSE(screen.settled());
    EXPECT_EQ(container().liveEntryCount(), held);
    ui::test::keepForLooking(screen.grab().toImage(), u"reports_cashier"_s);
}

// Both routes are checked, with the same expectations.
INSTANTIATE_TEST_SUITE_P(BothRoutes, ReportsAccessTest, ::testing::Values("/reports", "/reports-page"));

} // namespace
} // namespace korvi::reports
