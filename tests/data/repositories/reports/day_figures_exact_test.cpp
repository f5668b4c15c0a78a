// The figures of any range, summed from the figures of its days, against the plain SQL
// over the same rows: a generated year of sales (cash, mobile money, card, split, credit
// paid later, older sales without payment rows), cancellations, deleted rows and
// expenses (fixed monthly ones included), in a zone with daylight saving, with sales on
// the very second of midnight and in the hours that a change of time skips or repeats.

#include "reports_fixture.h"

#include "data/local/sql/sql_connection.h"
#include "data/repositories/expenses/expense_occurrences.h"
#include "data/repositories/reports/report_day_cache.h"
#include "data/repositories/reports/report_figures.h"
#include "data/repositories/reports/report_sources.h"
#include "support/time_zone_scope.h"

#include <QTimeZone>
#include <map>
#include <random>

namespace korvi::test {
namespace {

using data::SqlConnection;

// A moment given in Paris time.
QDateTime paris(int month, int day, int hour, int minute = 0, int second = 0)
{
    // A moment in 2025 in the Europe/Paris zone. Its seconds since the epoch are what the tables
    // store and the plain SQL compares.
    return QDateTime(QDate(2025, month, day), QTime(hour, minute, second), QTimeZone("Europe/Paris"));
}

// The plain SQL of the summary's figures for [?1, ?2); expenses apart.
const QString kPlainSummary = QStringLiteral(R"(
WITH s AS (SELECT id, total, discount, payment_method, payment_split, additional_fees FROM sales
           WHERE status = 'completed' AND deleted_at IS NULL AND sold_at >= ?1 AND sold_at < ?2),
li AS (SELECT sale_id, SUM(line_total) AS lines,
              SUM(line_total - (CASE WHEN q * p < 0 THEN -((-(q * p) + 500) / 1000) ELSE (q * p + 500) / 1000 END)) AS margin
       FROM (SELECT sale_id, line_total, COALESCE(qty_milli, qty * 1000) AS q, purchase_price AS p FROM sale_items
             WHERE sale_id IN (SELECT id FROM s))
       GROUP BY sale_id),
pa AS (SELECT sale_id, SUM(amount) AS paid FROM sale_payments
       WHERE deleted_at IS NULL AND sale_id IN (SELECT id FROM s) GROUP BY sale_id),
whole AS (SELECT * FROM s WHERE payment_method <> 'credit' AND id NOT IN (SELECT sale_id FROM sale_payments
          WHERE deleted_at IS NULL))
SELECT
  (SELECT COALESCE(SUM(total), 0) FROM s),
  (SELECT COUNT(*) FROM s),
  (SELECT COALESCE(SUM(margin), 0) FROM li)
    + (SELECT COALESCE(SUM(json_extract(f.value, '$.amount')), 0) FROM s, json_each(s.additional_fees) f
       WHERE s.additional_fees IS NOT NULL AND s.additional_fees <> '')
    - (SELECT COALESCE(SUM(MIN(s.discount, COALESCE(li.lines, 0))), 0) FROM s LEFT JOIN li ON li.sale_id = s.id
       WHERE s.discount <> 0),
  (SELECT COALESCE(SUM(amount), 0) FROM sale_payments WHERE deleted_at IS NULL AND paid_at >= ?1 AND paid_at < ?2)
    + (SELECT COALESCE(SUM(CASE WHEN json_valid(payment_split) AND json_array_length(payment_split) > 0
                                THEN (SELECT SUM(json_extract(value, '$.a')) FROM json_each(payment_split))
                                ELSE total END), 0) FROM whole),
  (SELECT COALESCE(SUM(MAX(0, s.total - COALESCE(pa.paid, 0))), 0) FROM s LEFT JOIN pa ON pa.sale_id = s.id
   WHERE pa.sale_id IS NOT NULL OR s.payment_method = 'credit')
)");

// Money received by method: payment rows of the range, and the sales of the range paid
// whole, by their split parts or their method.
const QString kPlainPayments = QStringLiteral(R"(
SELECT method, SUM(amount) FROM (
  SELECT method, amount FROM sale_payments WHERE deleted_at IS NULL AND paid_at >= ?1 AND paid_at < ?2
  UNION ALL
  SELECT json_extract(p.value, '$.m'), json_extract(p.value, '$.a') FROM sales s, json_each(s.payment_split) p
  WHERE s.status = 'completed' AND s.deleted_at IS NULL AND s.sold_at >= ?1 AND s.sold_at < ?2
    AND s.payment_method <> 'credit' AND s.payment_split IS NOT NULL
    AND s.id NOT IN (SELECT sale_id FROM sale_payments WHERE deleted_at IS NULL)
  UNION ALL
  SELECT s.payment_method, s.total FROM sales s
  WHERE s.status = 'completed' AND s.deleted_at IS NULL AND s.sold_at >= ?1 AND s.sold_at < ?2
    AND s.payment_method <> 'credit' AND s.payment_split IS NULL
    AND s.id NOT IN (SELECT sale_id FROM sale_payments WHERE deleted_at IS NULL))
GROUP BY method
)");

// Revenue by the category of each line's product. The left join keeps lines whose product has no
// row, and a missing or null category goes under the empty key. That key collects p3, p7 and p11
// (no category) and p12 (no product row).
const QString kPlainCategories = QStringLiteral(R"(
SELECT COALESCE(p.category_id, ''), SUM(i.line_total) FROM sale_items i
JOIN sales s ON s.id = i.sale_id LEFT JOIN products p ON p.id = i.product_id
WHERE s.status = 'completed' AND s.deleted_at IS NULL AND s.sold_at >= ?1 AND s.sold_at < ?2
GROUP BY COALESCE(p.category_id, '')
)");

// A named half-open period: a row belongs to it when start ≤ its time < end, as with the `?1` and
// `?2` of the plain SQL.
struct Range
{
    const char *name;
    QDateTime start;
    QDateTime end;
};

// Names each case by its range instead of printing the `QDateTime` values.
void PrintTo(const Range &range, std::ostream *out)
{
    *out << range.name;
}

// What the cache of the days may keep: the program's budget, a few days (dropped while
// a long range is read and summed), or nothing past each read.
struct Budget
{
    const char *name;
    // The limit handed to the day cache's `setBudget`; after each read, `expectWithinBudget`
    // checks `keptBytes` against it.
    qint64 bytes;
};

void PrintTo(const Budget &budget, std::ostream *out)
{
    *out << budget.name;
}

// Every range is read with the default budget, with 16 × 1024 bytes, and with 0, so each figure
// must come out the same whatever the cache keeps.
const auto kBudgets = ::testing::Values(Budget{"kept", data::internal::ReportDayCache::defaultBudgetBytes},
                                        Budget{"a_few_days", 16 * 1024}, Budget{"none", 0});

class DayFiguresExactTest : public ::testing::TestWithParam<std::tuple<Range, Budget>>
{
protected:
    // Runs once per suite, before any case. All ranges and budgets read the same year of rows; the
    // zone is set before the shop is built and filled.
    static void SetUpTestSuite()
    {
        s_zone = new TimeZoneScope("Europe/Paris");
        s_shop = new ReportsShop;
        s_shop->fill();
    }
    // Deletes in the reverse order of creation: the shop first, then the zone scope.
    static void TearDownTestSuite()
    {
        delete s_shop;
        s_shop = nullptr;
        delete s_zone;
        s_zone = nullptr;
    }

    // The shop of the whole suite: one generated year, read by every range.
    class ReportsShop : public ReportsTest
    {
    public:
        // `testing::Test` declares `TestBody` pure virtual, so this empty override is needed to
        // build the fixture as a plain object that holds the data.
        void TestBody() override {}
        using ReportsTest::db;
        using ReportsTest::reports;
        void fill();
    };

    template<class T>
    static T value(const std::shared_ptr<core::LiveSource<T>> &live)
    {
        // Returns the live source's first value, waiting with 60000 as the limit given to
        // `awaitValue`.
        return awaitValue(*live, 60000);
    }

    template<class F>
    static auto plain(F fn)
    {
        // Runs `fn` on the shared shop's database and returns its result. It serves both for
        // direct reads and for reaching the cache of the connection.
        return await(s_shop->db().run(std::move(fn)));
    }

    void SetUp() override
    {
        const qint64 bytes = std::get<1>(GetParam()).bytes;
        // The cache belongs to the connection and outlives each case, so every case sets its own
        // budget before reading anything.
        plain([bytes](SqlConnection &c) { data::internal::ReportDayCache::of(c).setBudget(bytes); });
    }

    static Range range() { return std::get<0>(GetParam()); }

    // The cache keeps no more than its budget once a read is done.
    static void expectWithinBudget()
    {
        // Measured after the reads, so days kept past the budget during a read are allowed as long
        // as they are gone by the end.
        const qint64 kept = plain([](SqlConnection &c) { return data::internal::ReportDayCache::of(c).keptBytes(); });
        EXPECT_LE(kept, std::get<1>(GetParam()).bytes);
    }

    static TimeZoneScope *s_zone;
    static ReportsShop *s_shop;
};

TimeZoneScope *DayFiguresExactTest::s_zone = nullptr;
DayFiguresExactTest::ReportsShop *DayFiguresExactTest::s_shop = nullptr;

void DayFiguresExactTest::ReportsShop::fill()
{
    // A fixed seed makes the generated year the same on every run. `pick(n)` returns a value from
    // 0 to n − 1.
    std::mt19937 random(45);
    const auto pick = [&random](int below) { return int(random() % unsigned(below)); };
    // "split" is stored as the sale's method together with a `payment_split` JSON. "credit" sales
    // get partial payment rows instead.
    const QStringList methods = {"cash", "mvola", "orange", "carte", "cheque", "credit", "split"};
    QList<qint64> moments;
    // Paris midnight at the start of 1 January 2025.
    const qint64 yearStart = paris(1, 1, 0).toSecsSinceEpoch();
    for (int n = 0; n < 1500; ++n)
        moments.append(yearStart + qint64(pick(365)) * 86400 + pick(86400));
    // The very second of midnight, around both changes of time and in the repeated hour.
    for (const QDateTime &moment : {paris(3, 30, 0), paris(3, 30, 1, 59, 59), paris(3, 30, 3), paris(3, 29, 23, 59, 59),
                                    paris(3, 31, 0), paris(10, 26, 0), paris(10, 26, 2, 30), paris(10, 26, 23, 59, 59),
                                    paris(10, 27, 0), paris(6, 1, 0), paris(12, 31, 23, 59, 59), paris(1, 1, 0)})
        moments.append(moment.toSecsSinceEpoch());
    // On 26 October, 02:30 happens twice. Adding 3600 seconds to the first gives the second.
    moments.append(paris(10, 26, 2, 30).toSecsSinceEpoch() + 3600); // the second 02:30 of the day

    write([&](SqlConnection &c) {
        // Twelve products, p0 to p11. Those with p % 4 == 3 (p3, p7 and p11) have no category; the
        // others get cat-0, cat-1 or cat-2. Their stored prices are 0, so margins rest on each
        // line's own purchase price.
        for (int p = 0; p < 12; ++p) {
            c.execute(QStringLiteral("INSERT INTO products (id, name, category_id, purchase_price, sale_price) "
                                     "VALUES (?, ?, ?, 0, 0)"),
                      {QStringLiteral("p%1").arg(p), QStringLiteral("Produit %1").arg(p),
                       p % 4 == 3 ? QVariant() : QVariant(QStringLiteral("cat-%1").arg(p % 4))});
        }
        for (int n = 0; n < moments.size(); ++n) {
            const QString id = QStringLiteral("sale-%1").arg(n);
            const qint64 soldAt = moments.at(n);
            const QString method = methods.at(pick(methods.size()));
            // Each sale gets one to three lines.
            const int lineCount = 1 + pick(3);
            qint64 lines = 0;
            // One sale in five gets random `line_discount` values on its lines.
            const bool lineDiscounts = pick(5) == 0;
            for (int k = 0; k < lineCount; ++k) {
                // Quantities run from 500 to 3000 thousandths in steps of 500, and prices from 500
                // to 4400 in steps of 100. Their product is always a multiple of 50000, so the
                // +500 never changes the line total: 1500 × 4300 gives 6450.
                const qint64 qtyMilli = 500 * (1 + pick(6));
                const qint64 price = 100 * (5 + pick(40));
                const qint64 lineTotal = (qtyMilli * price + 500) / 1000;
                lines += lineTotal;
                // Product 11 is not in the catalogue: its lines keep their own name.
                const int product = pick(13) == 0 ? 11 + pick(2) : pick(11);
                // Whole units are the thousandths truncated, so 2500 gives 2. One line in ten has
                // a null `qty_milli`, so the report must fall back to `qty * 1000` as the plain
                // SQL does. The purchase price is 60 % of the unit price.
                c.execute(QStringLiteral("INSERT INTO sale_items (id, sale_id, product_id, product_name, unit_price, "
                                         "purchase_price, qty, qty_milli, line_total, line_discount) "
                                         "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                          {QStringLiteral("%1-%2").arg(id).arg(k), id, QStringLiteral("p%1").arg(product),
                           QStringLiteral("Article %1").arg(product), price, price * 6 / 10, qtyMilli / 1000,
                           pick(10) == 0 ? QVariant() : QVariant(qtyMilli), lineTotal,
                           lineDiscounts ? QVariant(qint64(pick(300))) : QVariant()});
            }
            // One sale in four gets a discount from 0 to 950 in steps of 50.
            const qint64 discount = pick(4) == 0 ? 50 * pick(20) : 0;
            const bool fees = pick(8) == 0;
            // Fees of 700 are added to the total and also listed in `additional_fees`, which the
            // plain gross profit adds back.
            const qint64 total = lines - discount + (fees ? 700 : 0);
            // One sale in twenty is cancelled and one in fifty is deleted. The report must leave
            // out both, as the plain SQL does.
            const QString status = pick(20) == 0 ? QStringLiteral("cancelled") : QStringLiteral("completed");
            const bool deleted = pick(50) == 0;
            // The two parts, total − 500 in cash and 500 by mvola, always add up to the total.
            const QVariant split = method == QStringLiteral("split")
                ? QVariant(QStringLiteral(R"([{"m":"cash","a":%1},{"m":"mvola","a":%2}])").arg(total - 500).arg(500))
                : QVariant();
            c.execute(
                QStringLiteral("INSERT INTO sales (id, receipt_number, subtotal, discount, total, payment_method, "
                               "payment_split, cashier_id, sold_at, additional_fees, status, deleted_at) "
                               "VALUES (?, ?, ?, ?, ?, ?, ?, 'cashier', ?, ?, ?, ?)"),
                {id, n + 1, lines, discount, total, method, split, soldAt,
                 fees ? QVariant(QStringLiteral(R"([{"label":"Livraison","amount":700}])")) : QVariant(), status,
                 deleted ? QVariant(soldAt) : QVariant()});
            // Writes one payment row. A row marked gone gets its payment time as `deleted_at`.
            const auto pay = [&](int k, qint64 amount, const QString &how, qint64 at, bool gone) {
                c.execute(
                    QStringLiteral("INSERT INTO sale_payments (id, sale_id, amount, method, cashier_id, "
                                   "paid_at, deleted_at) VALUES (?, ?, ?, ?, 'cashier', ?, ?)"),
                    {QStringLiteral("%1-p%2").arg(id).arg(k), id, amount, how, at, gone ? QVariant(at) : QVariant()});
            };
            // A credit sale gets a quarter in cash at the sale, and a third by mvola one to forty
            // days later. One such later payment in six is deleted. Money collected is counted at
            // its payment time, so it can fall in a different range than the sale.
            if (method == QStringLiteral("credit")) {
                pay(0, total / 4, QStringLiteral("cash"), soldAt, false);
                pay(1, total / 3, QStringLiteral("mvola"), soldAt + 86400 * (1 + pick(40)), pick(6) == 0);
            } else if (pick(6) != 0) { // the others are older sales, without payment rows
                pay(0, total, method == QStringLiteral("split") ? QStringLiteral("cash") : method, soldAt, false);
            }
        }
        // Two hundred expenses, 1000 + e each. e = 0, 40, 80, 120 and 160 are fixed monthly and
        // dated 60 days earlier, so some may start in the previous year. e % 3 == 0 buys stock,
        // and the eight with e % 25 == 7 are deleted.
        for (int e = 0; e < 200; ++e) {
            const bool fixed = e % 40 == 0;
            c.execute(QStringLiteral("INSERT INTO expenses (id, category, amount, spent_at, created_by, "
                                     "is_fixed_monthly, deleted_at) VALUES (?, ?, ?, ?, 'admin', ?, ?)"),
                      {QStringLiteral("expense-%1").arg(e),
                       e % 3 == 0 ? QStringLiteral("achat_marchandises") : QStringLiteral("loyer"), 1000 + e,
                       yearStart + qint64(pick(365)) * 86400 + pick(86400) - (fixed ? 86400 * 60 : 0), fixed ? 1 : 0,
                       e % 25 == 7 ? QVariant(yearStart) : QVariant()});
        }
    });
}

TEST_P(DayFiguresExactTest, EveryFigureIsThePlainSqlOfTheRange)
{
    const Range range = DayFiguresExactTest::range();
    // Sales and payments store seconds since the epoch, so the plain SQL is bound with the range
    // in seconds.
    const QVariantList bounds = {range.start.toSecsSinceEpoch(), range.end.toSecsSinceEpoch()};
    // Read twice: the days read for the first answer are summed again for the second.
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass == 0 ? "days read" : "days known");
        const data::PeriodSummary summary = value(s_shop->reports().watchSummary(range.start, range.end));
        const data::SqlRow expected = plain([&](SqlConnection &c) { return c.select(kPlainSummary, bounds).first(); });
        EXPECT_EQ(summary.revenue, expected.at(0).toLongLong());
        if (range.start < range.end) {
            // Every non-empty range here holds sales, so a report that returns nothing cannot pass
            // by matching a plain SQL that also found nothing.
            EXPECT_GT(summary.salesCount, 0) << "a range without sales shows nothing";
        }
        EXPECT_EQ(summary.salesCount, expected.at(1).toLongLong());
        EXPECT_EQ(summary.grossProfit, expected.at(2).toLongLong());
        EXPECT_EQ(summary.collected, expected.at(3).toLongLong());
        EXPECT_EQ(summary.receivable, expected.at(4).toLongLong());

        // Expenses: the period's own and the fixed monthly ones, as every expense gives them.
        const QList<data::ExpenseOccurrence> occurrences = plain([&](SqlConnection &c) {
            return data::expenseOccurrences(
                data::ExpensesTable::select(c, {}, {}, QStringLiteral("spent_at DESC, id ASC")), range.start,
                range.end);
        });
        qint64 purchases = 0;
        qint64 operating = 0;
        for (const data::ExpenseOccurrence &occurrence : occurrences)
            (occurrence.expense.category == QStringLiteral("achat_marchandises") ? purchases : operating)
                += occurrence.expense.amount;
        EXPECT_EQ(summary.inventoryPurchases, purchases);
        EXPECT_EQ(summary.operatingExpenses, operating);
        // Reading occurrences from the database must give the same list as computing them from the
        // loaded rows.
        EXPECT_EQ(plain([&](SqlConnection &c) { return data::readExpenseOccurrences(c, range.start, range.end); }),
                  occurrences);

        // Maps by method, so the comparison does not depend on the order of the slices.
        std::map<QString, qint64> payments;
        for (const data::PaymentSlice &slice : value(s_shop->reports().watchPaymentBreakdown(range.start, range.end)))
            payments[slice.method] = slice.amount;
        std::map<QString, qint64> plainPayments;
        for (const data::SqlRow &row : plain([&](SqlConnection &c) { return c.select(kPlainPayments, bounds); }))
            plainPayments[row.at(0).toString()] = row.at(1).toLongLong();
        EXPECT_EQ(payments, plainPayments);

        std::map<QString, qint64> categories;
        for (const data::CategorySlice &slice : value(s_shop->reports().watchCategoryBreakdown(range.start, range.end)))
            categories[slice.categoryId.value_or(QString())] = slice.revenue;
        std::map<QString, qint64> plainCategories;
        for (const data::SqlRow &row : plain([&](SqlConnection &c) { return c.select(kPlainCategories, bounds); }))
            plainCategories[row.at(0).toString()] = row.at(1).toLongLong();
        EXPECT_EQ(categories, plainCategories);

        // Per product: the period's lines, each net of its share of its sale's discount.
        const auto [items, nets] = plain([&](SqlConnection &c) {
            const data::internal::PeriodSeconds period{bounds.at(0).toLongLong(), bounds.at(1).toLongLong()};
            const QList<data::internal::ReportItem> lines = data::internal::readItems(c, period);
            return std::pair(lines,
                             data::internal::netByItem(
                                 data::internal::discountsOf(data::internal::readPeriodSales(c, period)), lines));
        });
        std::map<QString, std::tuple<qint64, qint64, qint64>> plainProducts;
        std::map<QString, std::pair<qint64, qint64>> plainNames;
        for (qsizetype i = 0; i < items.size(); ++i) {
            // Using `operator[]` creates a zero tuple the first time a product appears, so the
            // sums start from 0.
            auto &[qty, net, margin] = plainProducts[items.at(i).productId];
            qty += items.at(i).qtyMilli;
            net += nets.at(i).net;
            // A line's margin, less its share of the sale's discount.
            margin += data::internal::lineMargin(items.at(i)) - nets.at(i).discountShare;
            // Top products are keyed by name, since lines of p12, which has no product row, still
            // carry their own product name.
            plainNames[items.at(i).productName].first += items.at(i).qtyMilli;
            plainNames[items.at(i).productName].second += nets.at(i).net;
        }
        std::map<QString, std::tuple<qint64, qint64, qint64>> products;
        for (const data::ProductRevenue &product : value(s_shop->reports().watchProductRevenue(range.start, range.end)))
            products[product.productId] = {product.qtyMilli, product.revenue, product.margin};
        EXPECT_EQ(products, plainProducts);
        QSet<QString> sold;
        for (const auto &entry : plainProducts)
            sold.insert(entry.first);
        EXPECT_EQ(value(s_shop->reports().watchSoldProductIds(range.start, range.end)), sold);
        // Each top product must match the summed quantity and net of all lines bearing its name.
        for (const data::TopProduct &top : value(s_shop->reports().watchTopProducts(range.start, range.end)))
            EXPECT_EQ(std::pair(top.qtyMilli, top.revenue), plainNames[top.name]) << top.name.toStdString();
        expectWithinBudget();
    }
}

// The money received on each day of the range, against the same plain SQL day by day.
TEST_P(DayFiguresExactTest, DailyTotalsAreThePlainSqlOfEachDay)
{
    const Range range = DayFiguresExactTest::range();
    // At most the first 62 days, from the local day of the range's start.
    const int days = std::min(62, int(range.start.date().daysTo(range.end.date())));
    const QList<data::DayBucket> buckets = value(s_shop->reports().watchDailyTotals(range.start, days));
    ASSERT_EQ(buckets.size(), days);
    for (int i = 0; i < days; ++i) {
        // Days run from the local date of the range's start, not its time. The day bounds are
        // consecutive local midnights, so 30 March spans 23 hours and 26 October 25 hours.
        const QDateTime dayStart = range.start.date().addDays(i).startOfDay();
        const QVariantList bounds
            = {dayStart.toSecsSinceEpoch(), dayStart.date().addDays(1).startOfDay().toSecsSinceEpoch()};
        // The plain collected counts a split sale by its parts, the chart by its total: the
        // same sum here, the parts adding up to the total.
        const qint64 expected
            = plain([&](SqlConnection &c) { return c.select(kPlainSummary, bounds).first().at(3).toLongLong(); });
        EXPECT_EQ(buckets.at(i).day, dayStart);
        EXPECT_EQ(buckets.at(i).total, expected) << dayStart.toString(Qt::ISODate).toStdString();
    }
    expectWithinBudget();
}

// The same shop, read by month.
class DayFiguresByMonthTest : public DayFiguresExactTest
{
};

// Twelve months of one product: each month the sum of its lines' nets.
TEST_P(DayFiguresByMonthTest, MonthlyRevenueIsTheSumOfTheMonthsLines)
{
    // Asks for p3's monthly revenue around 15 January. The twelve buckets start with January 2025,
    // one per month.
    const QList<data::MonthBucket> months = value(s_shop->reports().watchProductMonthlyRevenue("p3", paris(1, 15, 12)));
    ASSERT_EQ(months.size(), 12);
    for (int m = 0; m < 12; ++m) {
        // Bounds at local midnight on the first of each month, e.g. 1 March to 1 April for m = 2.
        const QDateTime start = QDate(2025, m + 1, 1).startOfDay();
        const QDateTime end = QDate(2025, m + 1, 1).addMonths(1).startOfDay();
        qint64 qty = 0;
        qint64 net = 0;
        for (const data::ProductRevenue &product : value(s_shop->reports().watchProductRevenue(start, end))) {
            // A month without p3 in its list leaves qty and net at 0, which the bucket must then
            // show too.
            if (product.productId == QStringLiteral("p3")) {
                qty = product.qtyMilli;
                net = product.revenue;
            }
        }
        EXPECT_EQ(months.at(m).month, start);
        EXPECT_EQ(months.at(m).qtyMilli, qty) << m + 1;
        EXPECT_EQ(months.at(m).revenue, net) << m + 1;
    }
    expectWithinBudget();
}

// Case names join the range and the budget, e.g. "march_budget_kept", so a failure names both.
std::string caseName(const ::testing::TestParamInfo<std::tuple<Range, Budget>> &param)
{
    return std::string(std::get<0>(param.param).name) + "_budget_" + std::get<1>(param.param).name;
}

// Twelve ranges times three budgets gives 36 cases for each of the two tests. two_years_around_it
// runs from 2024 to 2026 around the single year of data, and an_empty_range has start equal to
// end.
INSTANTIATE_TEST_SUITE_P(
    Ranges, DayFiguresExactTest,
    ::testing::Combine(::testing::Values(Range{"an_ordinary_day", paris(6, 1, 0), paris(6, 2, 0)},
                                         Range{"the_day_of_23_hours", paris(3, 30, 0), paris(3, 31, 0)},
                                         Range{"the_day_of_25_hours", paris(10, 26, 0), paris(10, 27, 0)},
                                         Range{"a_week_over_the_spring_change", paris(3, 27, 0), paris(4, 3, 0)},
                                         Range{"a_week_over_the_autumn_change", paris(10, 22, 0), paris(10, 29, 0)},
                                         Range{"march", paris(3, 1, 0), paris(4, 1, 0)},
                                         Range{"october", paris(10, 1, 0), paris(11, 1, 0)},
                                         Range{"forty_five_days_over_a_month_end", paris(5, 20, 0), paris(7, 4, 0)},
                                         Range{"the_year", paris(1, 1, 0),
                                               QDateTime(QDate(2026, 1, 1), QTime(0, 0), QTimeZone("Europe/Paris"))},
                                         Range{"two_years_around_it", paris(1, 1, 0).addYears(-1),
                                               paris(1, 1, 0).addYears(1)},
                                         Range{"hours_not_on_midnights", paris(3, 29, 10, 30), paris(4, 2, 18, 15)},
                                         Range{"an_empty_range", paris(6, 1, 0), paris(6, 1, 0)}),
                       kBudgets),
    caseName);

// The monthly test does not read the range, whose start equals its end; only the budget varies,
// giving three cases.
INSTANTIATE_TEST_SUITE_P(Budgets, DayFiguresByMonthTest,
                         ::testing::Combine(::testing::Values(Range{"the_months", paris(1, 1, 0), paris(1, 1, 0)}),
                                            kBudgets),
                         caseName);

} // namespace
} // namespace korvi::test
