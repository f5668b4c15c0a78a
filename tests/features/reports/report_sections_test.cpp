/*
 * Builds the report section widgets off screen and checks what they show. The bar chart is checked
 * for its column labels, highlighted bar and bar heights. The payment and category lists are
 * checked for row order, names, shares and bar colours, and the stock-value panel for its amounts
 * and compact count. A parameterised suite renders the chart for periods of many lengths at
 * several widths. It then checks that the drawn labels neither overlap nor leave the chart.
 * Renders are kept as images for inspection.
 */
#include "features/reports/report_bar.h"
#include "features/reports/report_bar_chart.h"
#include "features/reports/report_categories.h"
#include "features/reports/report_payments.h"
#include "features/reports/report_stock_value.h"
#include "support/ui_test_support.h"
#include "ui/app_colors.h"

#include <QLabel>

#include <gtest/gtest.h>

namespace korvi::reports {
namespace {

using namespace Qt::StringLiterals;

class ReportSectionsTest : public ::testing::Test
{
protected:
    // Each widget test first ensures the application theme is set up.
    void SetUp() override { ui::test::ensureTheme(); }

    // Looks up a row's label by object name. The row must have a label with that name.
    static QString textOf(QWidget *row, const QString &name) { return row->findChild<QLabel *>(name)->text(); }
};

TEST_F(ReportSectionsTest, AWeekWithMoneyOnlyOnItsTuesdayKeepsSevenBars)
{
    ReportBarChart chart;
    QList<data::DayBucket> week;
    // Thursday 27 February to Wednesday 5 March 2025.
    for (int i = 0; i < 7; ++i)
        week.append({QDate(2025, 2, 27).addDays(i).startOfDay(), i == 5 ? 45000 : 0});
    chart.setBuckets(week);
    EXPECT_EQ(chart.columnLabels(),
              (QStringList{u"jeu"_s, u"ven"_s, u"sam"_s, u"dim"_s, u"lun"_s, u"mar"_s, u"mer"_s}));
    // The highlighted column is the one holding the largest amount.
    EXPECT_EQ(chart.highlightedIndex(), 5);
    // Days with nothing still get a minimum bar of 0.02 of the tallest, so all seven columns stay
    // visible.
    EXPECT_EQ(chart.barShares(), (QList<double>{0.02, 0.02, 0.02, 0.02, 0.02, 1.0, 0.02}));
    ui::test::keepForLooking(ui::test::render(&chart, {520, 220}), u"reports_chart_week"_s);

    // Eleven days and more read as day numbers.
    QList<data::DayBucket> days;
    for (int i = 0; i < 11; ++i)
        days.append({QDate(2025, 3, 1).addDays(i).startOfDay(), 100 * i});
    chart.setBuckets(days);
    EXPECT_EQ(chart.columnLabels().first(), u"1"_s);
    EXPECT_EQ(chart.columnLabels().last(), u"11"_s);
    // An empty list leaves no highlighted column, which reads as minus one.
    chart.setBuckets({});
    EXPECT_EQ(chart.highlightedIndex(), -1);
    ui::test::keepForLooking(ui::test::render(&chart, {520, 220}), u"reports_chart_empty"_s);
}

// Periods of every length drawn at a width: which labels go under the columns.
struct ChartLabelsCase
{
    const char *name;
    QDate first;
    int days;
    int width;
    // The labels drawn, when the case fixes them all.
    QStringList expected{};
    // Otherwise: the first label, and at most this many.
    QString firstLabel{};
    int most = 0;
};

class ChartLabelsTest : public ReportSectionsTest, public ::testing::WithParamInterface<ChartLabelsCase>
{
};

TEST_P(ChartLabelsTest, LabelsNeverTouchAndStayInsideTheChart)
{
    const ChartLabelsCase &c = GetParam();
    ReportBarChart chart;
    QList<data::DayBucket> buckets;
    for (int i = 0; i < c.days; ++i)
        buckets.append({c.first.addDays(i).startOfDay(), 1000 * (i % 9)});
    chart.setBuckets(buckets);
    // Rendering happens before the labels are read, so the checks below apply to the labels of
    // that paint at the case's width.
    const QImage picture = ui::test::render(&chart, {c.width, 200});
    const QList<ReportBarChart::DrawnLabel> labels = chart.drawnLabels();
    QStringList texts;
    for (const ReportBarChart::DrawnLabel &label : labels)
        texts.append(label.text);
    if (!c.expected.isEmpty()) {
        // Joining into std::string makes a failure print the labels as readable text.
        EXPECT_EQ(texts.join(u' ').toStdString(), c.expected.join(u' ').toStdString());
    } else {
        ASSERT_FALSE(texts.isEmpty());
        EXPECT_EQ(texts.first(), c.firstLabel);
        EXPECT_LE(texts.size(), c.most) << texts.join(u' ').toStdString();
    }
    // Every box must lie within 0 and the chart width. Each one must also end strictly before the
    // next one starts, so boxes that merely touch still fail.
    for (int i = 0; i < labels.size(); ++i) {
        EXPECT_GE(labels[i].box.left(), 0.0) << texts[i].toStdString();
        EXPECT_LE(labels[i].box.right(), c.width) << texts[i].toStdString();
        if (i > 0) {
            EXPECT_LT(labels[i - 1].box.right(), labels[i].box.left()) << texts[i].toStdString();
        }
    }
    ui::test::keepForLooking(picture, u"reports_chart_labels_"_s + QString::fromLatin1(c.name));
}

INSTANTIATE_TEST_SUITE_P(
    Periods, ChartLabelsTest,
    ::testing::Values(
        ChartLabelsCase{.name = "week", .first = QDate(2025, 2, 27), .days = 7, .width = 520,
                        .expected = {u"jeu"_s, u"ven"_s, u"sam"_s, u"dim"_s, u"lun"_s, u"mar"_s, u"mer"_s}},
        ChartLabelsCase{.name = "month_wide", .first = QDate(2025, 3, 1), .days = 31, .width = 900,
                        .expected =
                            [] {
                                // At 900 pixels, all 31 day numbers fit.
                                QStringList days;
                                for (int day = 1; day <= 31; ++day)
                                    days.append(QString::number(day));
                                return days;
                            }()},
        ChartLabelsCase{.name = "month_narrow", .first = QDate(2025, 3, 1), .days = 31, .width = 220,
                        .firstLabel = u"1"_s, .most = 12},
        ChartLabelsCase{.name = "quarter", .first = QDate(2025, 1, 1), .days = 90, .width = 600,
                        .expected = {u"janv"_s, u"févr"_s, u"mars"_s}},
        ChartLabelsCase{.name = "leap_year", .first = QDate(2024, 1, 1), .days = 366, .width = 620,
                        .expected = {u"janv"_s, u"févr"_s, u"mars"_s, u"avr"_s, u"mai"_s, u"juin"_s, u"juil"_s,
                                     u"août"_s, u"sept"_s, u"oct"_s, u"nov"_s, u"déc"_s}},
        ChartLabelsCase{.name = "year_narrow", .first = QDate(2025, 1, 1), .days = 365, .width = 200,
                        .firstLabel = u"janv"_s, .most = 12},
        ChartLabelsCase{.name = "range_from_mid_month", .first = QDate(2025, 1, 20), .days = 100, .width = 600,
                        .expected = {u"janv"_s, u"févr"_s, u"mars"_s, u"avr"_s}}),
    [](const auto &instance) { return std::string(instance.param.name); });

TEST_F(ReportSectionsTest, PaymentsShowTheirSharesInTheirOperatorsColours)
{
    ReportPayments payments;
    // Given in the order smaller first, yet row 0 is the larger slice.
    payments.setSlices({{u"mvola"_s, 40000}, {u"cash"_s, 60000}});
    ASSERT_EQ(payments.rowCount(), 2);
    EXPECT_EQ(textOf(payments.row(0), u"payment-name"_s), u"Espèces"_s);
    EXPECT_EQ(textOf(payments.row(0), u"payment-share"_s), u"60 %"_s);
    auto *cashBar = payments.row(0)->findChild<ReportBar *>();
    // 60 000 of 100 000 fills 0.6 of the bar, matching the 60 % share.
    EXPECT_DOUBLE_EQ(cashBar->fraction(), 0.6);
    EXPECT_EQ(cashBar->color(), ui::colors::successText);
    EXPECT_EQ(textOf(payments.row(1), u"payment-name"_s), u"MVola"_s);
    EXPECT_EQ(payments.row(1)->findChild<ReportBar *>()->color(), ui::colors::mvolaText);
    EXPECT_EQ(ReportPayments::colorOf(u"orange"_s), ui::colors::orangeMoneyText);
    EXPECT_EQ(ReportPayments::colorOf(u"airtel"_s), ui::colors::airtelText);
    // A method with no colour of its own falls back to the same colour as cash.
    EXPECT_EQ(ReportPayments::colorOf(u"cheque"_s), ui::colors::successText);

    // When every amount is zero, the list shows its empty state rather than rows.
    payments.setSlices({{u"cash"_s, 0}});
    EXPECT_TRUE(payments.showsEmpty());
}

TEST_F(ReportSectionsTest, CategoriesShowTheFirstFiveWithSharesOfAll)
{
    ReportCategories categories;
    QList<data::CategorySlice> slices;
    for (int i = 0; i < 7; ++i)
        slices.append({u"c%1"_s.arg(i), 1000});
    // The second slice loses its id and shows as uncategorised.
    slices[1].categoryId.reset();
    const auto name = [](const std::optional<QString> &id) {
        if (!id)
            return u"Sans catégorie"_s;
        return *id == u"c0"_s ? u"Boissons"_s : u"—"_s;
    };
    const auto icon = [](const std::optional<QString> &id) { return id == u"c0"_s ? u"🥤"_s : QString(); };
    // The callbacks turn a category id into a name and an icon. An icon is put in front of the
    // name only when it is not empty.
    categories.setSlices(slices, name, icon);
    // Seven slices give only five rows.
    ASSERT_EQ(categories.rowCount(), 5);
    EXPECT_EQ(textOf(categories.row(0), u"category-name"_s), u"🥤 Boissons"_s);
    EXPECT_EQ(textOf(categories.row(1), u"category-name"_s), u"Sans catégorie"_s);
    EXPECT_EQ(textOf(categories.row(2), u"category-name"_s), u"—"_s);
    // 1 000 of 7 000.
    EXPECT_EQ(textOf(categories.row(0), u"category-share"_s), u"14 %"_s);
    categories.resize(420, 200);
    categories.show();
    // Showing the widget and processing events lays out the rows, so the geometry compared below
    // is real.
    QCoreApplication::processEvents();
    // The name keeps its column: the bar starts after it.
    QWidget *first = categories.row(0);
    EXPECT_GT(first->findChild<ReportBar *>()->x(), first->findChild<QLabel *>(u"category-name"_s)->geometry().right());
    ui::test::keepForLooking(ui::test::render(&categories, {420, 200}), u"reports_categories"_s);

    // Revenue that adds up to nothing: empty bars and no share.
    categories.setSlices({{u"c0"_s, 0}}, name, icon);
    ASSERT_EQ(categories.rowCount(), 1);
    EXPECT_EQ(textOf(categories.row(0), u"category-share"_s), QString());
    EXPECT_DOUBLE_EQ(categories.row(0)->findChild<ReportBar *>()->fraction(), 0.0);
}

TEST_F(ReportSectionsTest, StockValueCountsInTheCompactForm)
{
    ReportStockValue stock;
    // Cost and sale amounts, then the product count. The margin shown is sale minus cost, so 1 800
    // 000 minus 1 200 000 gives 600 000.
    stock.setValue({1200000, 1800000, 1500});
    EXPECT_EQ(stock.costLabel()->text(), u"1 200 000 Ar"_s);
    EXPECT_EQ(stock.saleLabel()->text(), u"1 800 000 Ar"_s);
    EXPECT_EQ(stock.marginLabel()->text(), u"600 000 Ar"_s);
    // 1 500 is shortened to 1,5 with a no-break space before k.
    EXPECT_EQ(stock.countLabel()->text(), u"1,5\u00A0k produits en stock"_s);
    stock.setValue({0, 0, 1});
    // A count of one takes the singular word.
    EXPECT_EQ(stock.countLabel()->text(), u"1 produit en stock"_s);
}

} // namespace
} // namespace korvi::reports
