/*
 * Builds the live report feeds of ReportsRepository: each watch method names the tables (and,
 * where it can, the days) it depends on and hands AppDatabase::watchOn a query that recomputes its
 * figures on a SqlConnection. When the period is made of whole local days, the figures come from
 * day blocks of ReportDayCache through the *OfDays helpers; otherwise they come from the row
 * readers of report_sources, through summaryOf, paymentBreakdownOf, categoryBreakdownOf,
 * topProductsOf or productRevenueOf. Calendar turns days or months into stored seconds for the
 * bucketed feeds. Groups are built in the order their first row arrives and then stable-sorted, so
 * ties keep that order.
 */
#include "data/repositories/reports/reports_repository.h"

#include "core/numeric/wide_math.h"
#include "core/payment/payment_part.h"
#include "core/reports/expense_category.h"
#include "data/local/app_database.h"
#include "data/repositories/expenses/expense_occurrences.h"
#include "data/repositories/reports/day_figures.h"
#include "data/repositories/reports/report_day_cache.h"
#include "data/repositories/reports/report_figures.h"
#include "data/repositories/reports/report_sources.h"
#include "data/repositories/reports/sale_fees_reader.h"

#include <QDate>
#include <algorithm>

namespace korvi::data {

using internal::PeriodSeconds;
using internal::PeriodSale;
using internal::ReportItem;
using internal::SaleFigures;

namespace {

// Table names given to LiveDependencies to say which tables each feed depends on.
const QString salesTable = QStringLiteral("sales");
const QString itemsTable = QStringLiteral("sale_items");
const QString paymentsTable = QStringLiteral("sale_payments");
const QString productsTable = QStringLiteral("products");
const QString expensesTable = QStringLiteral("expenses");

// Consecutive calendar periods (days or months) of a report, by the stored second at
// which each starts: a stored date falls in period i when starts[i] <= date < starts[i+1].
class Calendar
{
public:
    // At least one start is needed, since window() reads the first and last converted second; one
    // start makes a calendar of zero periods.
    explicit Calendar(QList<QDateTime> starts)
        : m_starts(std::move(starts))
    {
        // Each start is rounded up to a whole second, the unit dates are stored in, so that
        // comparisons with stored dates are exact.
        for (const QDateTime &start : m_starts)
            m_seconds.append(internal::ceilSeconds(start));
    }

    // The period of the first start to the last (the last start closes the window).
    PeriodSeconds window() const { return {m_seconds.first(), m_seconds.last()}; }
    // N starts bound N−1 periods, the last start only closing the window: dayCalendar(start, 7)
    // holds 8 starts and 7 days.
    qsizetype size() const { return m_starts.size() - 1; }
    const QDateTime &start(qsizetype i) const { return m_starts.at(i); }

    // The index of the period holding `seconds`, or -1 outside the window.
    qsizetype indexOf(qint64 seconds) const
    {
        // upper_bound finds the first start strictly after `seconds`, and the period before it
        // holds it. With starts 100, 200, 300: 200 gives index 1 ([200, 300)), 300 gives index 2,
        // equal to size() and so -1, and 50 gives -1.
        const auto after = std::upper_bound(m_seconds.cbegin(), m_seconds.cend(), seconds);
        const qsizetype index = (after - m_seconds.cbegin()) - 1;
        return (index >= 0 && index < size()) ? index : -1;
    }

private:
    QList<QDateTime> m_starts;
    QList<qint64> m_seconds;
};

// The calendar day of `start` and the `days` days after it, each from its local midnight.
Calendar dayCalendar(const QDateTime &start, int days)
{
    // Thrown before date() is read, so an invalid moment never yields a calendar.
    internal::requireValidDate(start);
    const QDate first = start.date();
    QList<QDateTime> starts;
    // days + 1 starts, so the last one closes the final day; a negative count acts as 0 and gives
    // a calendar of zero days. Each start is the local midnight of its own date, so a day across a
    // clock change keeps its real length.
    for (int i = 0; i <= std::max(days, 0); ++i)
        starts.append(first.addDays(i).startOfDay());
    return Calendar(std::move(starts));
}

// The twelve months from the month of `firstMonth`, each from the local midnight of its
// first day.
Calendar monthCalendar(const QDateTime &firstMonth)
{
    internal::requireValidDate(firstMonth);
    // Forced to the first of the month, so any moment of a month yields the same twelve months.
    const QDate first(firstMonth.date().year(), firstMonth.date().month(), 1);
    QList<QDateTime> starts;
    // Thirteen starts: the thirteenth closes the twelfth month.
    for (int i = 0; i <= 12; ++i)
        starts.append(first.addMonths(i).startOfDay());
    return Calendar(std::move(starts));
}

// Largest first; equal ones keep the order in which they were first met.
template<class T, class Key>
void sortDescending(QList<T> &list, Key key)
{
    // std::stable_sort with > orders largest first while equal keys keep their current order,
    // which entryFor made the order of first sight.
    std::stable_sort(list.begin(), list.end(), [&key](const T &a, const T &b) { return key(a) > key(b); });
}

// Adds `amount` to the slice of `method`, creating it on first sight.
// The entry of `key` in `entries`, appended by `make()` the first time the key is seen,
// so that groups keep the order in which their first line came.
template<class Entry, class Key, class Make>
Entry &entryFor(QList<Entry> &entries, QHash<Key, qsizetype> &index, const Key &key, Make make)
{
    // `index` maps a key to its position in `entries`; positions stay valid because entries are
    // only appended. The returned reference may not survive the next append, so callers use it at
    // once.
    auto found = index.constFind(key);
    if (found == index.cend()) {
        found = index.insert(key, entries.size());
        entries.append(make());
    }
    return entries[*found];
}

// The slice of a method is created with 0 the first time the method is met, then the amount is
// added through addClamped.
void addToSlice(QList<PaymentSlice> &slices, QHash<QString, qsizetype> &index, const QString &method, qint64 amount)
{
    internal::addClamped(entryFor(slices, index, method, [&] { return PaymentSlice{method, 0}; }).amount, amount);
}

// Purchases of goods and other expenses of the period, a fixed monthly expense counting
// once in each month of it.
void addExpenses(SqlConnection &connection, const QDateTime &start, const QDateTime &end, PeriodSummary &summary)
{
    for (const ExpenseOccurrence &occurrence : readExpenseOccurrences(connection, start, end)) {
        // Only the goods-purchase category goes to inventoryPurchases; every other category lands
        // in operatingExpenses.
        if (core::ExpenseCategory::fromCode(occurrence.expense.category) == core::ExpenseCategory::achatMarchandises)
            internal::addClamped(summary.inventoryPurchases, occurrence.expense.amount);
        else
            internal::addClamped(summary.operatingExpenses, occurrence.expense.amount);
    }
}

// Revenue is the sum of sale totals; gross profit is line margins plus fees less the discounts
// taken; receivable and collected come from the sale figures and the period's payment rows;
// expenses are added last.
PeriodSummary summaryOf(SqlConnection &connection, const QDateTime &start, const QDateTime &end,
                        internal::SaleFeesReader &fees)
{
    const PeriodSeconds period = internal::periodSeconds(start, end);
    PeriodSummary summary;
    const QList<SaleFigures> sales = internal::readSaleFigures(connection, period);
    // With no sale, count, revenue, gross profit and receivable stay at their defaults, but
    // collected and expenses are still filled.
    if (!sales.isEmpty()) {
        summary.salesCount = sales.size();
        for (const SaleFigures &sale : sales)
            internal::addClamped(summary.revenue, sale.total);
        qint64 feesTotal = 0;
        // Only the sales that have stored fees are read, and the shared SaleFeesReader turns each
        // stored value into a total.
        for (const auto &[saleId, stored] : internal::readStoredFees(connection, period))
            internal::addClamped(feesTotal, fees.feesTotal(saleId, stored));
        // The three terms are combined in the wide type and clamped once at the end, so a large
        // intermediate sum does not overflow before the discounts are taken off.
        summary.grossProfit = core::internal::clampToInt64(core::internal::Wide(internal::readLineMargins(connection, period))
                                                           + feesTotal - internal::discountsTakenOf(sales));
        summary.receivable = internal::receivableOf(sales);
    }
    // Payments of the period count even without a sale in it (an older credit paid off).
    summary.collected = internal::collectedOf(internal::salesCollectedWhole(sales),
                                              internal::readPaymentsByMethod(connection, period));
    addExpenses(connection, start, end, summary);
    return summary;
}

// Payment rows of the period are summed per method first; then each sale chosen by
// salesCollectedWhole adds its whole total, spread over the parts of its split when it has any,
// else credited to its own method. A sale whose split decodes into (cash, 600) and (card, 400)
// adds 600 to cash and 400 to card.
QList<PaymentSlice> paymentBreakdownOf(SqlConnection &connection, PeriodSeconds period)
{
    QList<PaymentSlice> slices;
    QHash<QString, qsizetype> index;
    for (const internal::MethodAmount &payment : internal::readPaymentsByMethod(connection, period))
        addToSlice(slices, index, payment.method, payment.amount);
    for (const SaleFigures &sale : internal::salesCollectedWhole(internal::readSaleFigures(connection, period))) {
        const QList<core::PaymentPart> parts = core::decodePaymentSplit(sale.split);
        if (parts.isEmpty()) {
            addToSlice(slices, index, sale.method, sale.total);
            continue;
        }
        for (const core::PaymentPart &part : parts)
            addToSlice(slices, index, part.method(), part.amount());
    }
    sortDescending(slices, [](const PaymentSlice &slice) { return slice.amount; });
    return slices;
}

// Revenue per category uses each line's total as stored, not its net after the sale's discount.
QList<CategorySlice> categoryBreakdownOf(SqlConnection &connection, PeriodSeconds period)
{
    const QList<ReportItem> items = internal::readItems(connection, period);
    QList<CategorySlice> slices;
    if (items.isEmpty())
        return slices;
    const QHash<QString, std::optional<QString>> categories = internal::readProductCategories(connection);
    QHash<QString, qsizetype> index;
    std::optional<qsizetype> withoutCategory;
    for (const ReportItem &item : items) {
        // A product absent from the map and one with no category both give nullopt and fall in the
        // same slice.
        const std::optional<QString> category = categories.value(item.productId, std::nullopt);
        if (category) {
            internal::addClamped(entryFor(slices, index, *category, [&] { return CategorySlice{category, 0}; }).revenue,
                                  item.lineTotal);
            continue;
        }
        // All lines without a category share one slice, created where the first such line appears;
        // it is kept out of the hash, which is keyed by category id.
        if (!withoutCategory) {
            withoutCategory = slices.size();
            slices.append(CategorySlice{std::nullopt, 0});
        }
        internal::addClamped(slices[*withoutCategory].revenue, item.lineTotal);
    }
    sortDescending(slices, [](const CategorySlice &slice) { return slice.revenue; });
    return slices;
}

// The net of each line of the period: its total less its share of its sale's discount.
QList<internal::LineNet> periodNets(SqlConnection &connection, PeriodSeconds period, const QList<ReportItem> &items)
{
    // The sales of the period are read again for their discounts; callers read the result by the
    // position of each item, so it must be built from the same `items` list.
    return internal::netByItem(internal::discountsOf(internal::readPeriodSales(connection, period)), items);
}

// Groups lines by product name, not id, so two products with the same name merge; quantity and net
// revenue are summed, then the five largest quantities are kept.
QList<TopProduct> topProductsOf(SqlConnection &connection, PeriodSeconds period)
{
    const QList<ReportItem> items = internal::readItems(connection, period);
    QList<TopProduct> products;
    if (items.isEmpty())
        return products;
    const QList<internal::LineNet> nets = periodNets(connection, period, items);
    QHash<QString, qsizetype> index;
    for (qsizetype i = 0; i < items.size(); ++i) {
        const ReportItem &item = items.at(i);
        TopProduct &product = entryFor(products, index, item.productName,
                                       [&] { return TopProduct{item.productName, 0, 0}; });
        internal::addClamped(product.qtyMilli, item.qtyMilli);
        internal::addClamped(product.revenue, nets.at(i).net);
    }
    sortDescending(products, [](const TopProduct &product) { return product.qtyMilli; });
    // The cut runs after the sort, so it drops the smallest quantities; at a tie on the cut the
    // product met first stays.
    if (products.size() > 5)
        products.resize(5);
    return products;
}

// Groups lines by product id; revenue is the net after discount shares, and each line's margin
// loses the same discount share through saturatedSub.
QList<ProductRevenue> productRevenueOf(SqlConnection &connection, PeriodSeconds period)
{
    const QList<ReportItem> items = internal::readItems(connection, period);
    QList<ProductRevenue> products;
    if (items.isEmpty())
        return products;
    const QList<internal::LineNet> nets = periodNets(connection, period, items);
    QHash<QString, qsizetype> index;
    for (qsizetype i = 0; i < items.size(); ++i) {
        const ReportItem &item = items.at(i);
        ProductRevenue &product = entryFor(products, index, item.productId, [&] {
            return ProductRevenue{item.productId, item.productName, 0, 0, 0};
        });
        internal::addClamped(product.qtyMilli, item.qtyMilli);
        internal::addClamped(product.revenue, nets.at(i).net);
        internal::addClamped(product.margin,
                             core::internal::saturatedSub(internal::lineMargin(item), nets.at(i).discountShare));
    }
    // Each product's current name replaces the name its first line carried, which is kept when the
    // product is missing from the map.
    const QHash<QString, QString> names = internal::readProductNames(connection);
    for (ProductRevenue &product : products)
        product.name = names.value(product.productId, product.name);
    // Sorted by net revenue with no cut, unlike topProductsOf.
    sortDescending(products, [](const ProductRevenue &product) { return product.revenue; });
    return products;
}

// `cached(days)` over the figures of the days when the period is made of whole local
// days, `plain(connection, period)` otherwise (or for an invalid period, which throws).
template<class Cached, class Plain>
auto byDaysOr(SqlConnection &connection, const QDateTime &start, const QDateTime &end, internal::DayDetail detail,
              Cached cached, Plain plain)
{
    // wholeDaysOf yields the first and last day when the period runs from midnight to midnight.
    // Both branches must return the same type for the deduced return type to compile.
    if (const auto days = internal::wholeDaysOf(start, end))
        return cached(connection,
                      internal::ReportDayCache::of(connection).blocks(connection, days->first, days->second, detail));
    // periodSeconds throws for an invalid date, so an invalid period fails inside the query.
    return plain(connection, internal::periodSeconds(start, end));
}

// A live query of `tables` on the days of [start, end), computing its figures from the
// days or, for a period that does not fall on midnights, from the rows.
template<class Cached, class Plain>
auto watchPeriod(AppDatabase &database, LiveDependencies dependencies, const QDateTime &start, const QDateTime &end,
                 internal::DayDetail detail, Cached cached, Plain plain)
{
    // The query captures the dates and both callables by value, so it keeps its own copies for
    // every later run.
    return database.watchOn(dependencies.onPeriod(start, end),
                            [start, end, detail, cached, plain](SqlConnection &connection) {
                                return byDaysOr(connection, start, end, detail, cached, plain);
                            });
}

} // namespace

// The fee reader is shared: the summary feed copies the pointer, so the reader lives as long as
// any such feed.
ReportsRepository::ReportsRepository(AppDatabase &database)
    : m_database(database)
    , m_fees(std::make_shared<internal::SaleFeesReader>())
{
}

ReportsRepository::~ReportsRepository() = default;

// Both paths add expenses from expense occurrences over [start, end), which is why expensesTable
// is among the dependencies. The row path ignores the given PeriodSeconds because summaryOf builds
// its own period and addExpenses needs the dates.
std::shared_ptr<core::LiveSource<PeriodSummary>> ReportsRepository::watchSummary(const QDateTime &start,
                                                                         const QDateTime &end) const
{
    return watchPeriod(
        m_database, LiveDependencies({salesTable, itemsTable, paymentsTable, expensesTable}), start, end,
        internal::DayDetail::Totals,
        [start, end](SqlConnection &connection, const internal::Days &days) {
            PeriodSummary summary = internal::summaryOfDays(days);
            addExpenses(connection, start, end, summary);
            return summary;
        },
        [start, end, fees = m_fees](SqlConnection &connection, PeriodSeconds) {
            return summaryOf(connection, start, end, *fees);
        });
}

// One bucket per day of `days` days from the local day of `start`, holding the money received that
// day. With days = 7 the dependencies cover start's date to six days later and the cache returns
// those seven days.
std::shared_ptr<core::LiveSource<QList<DayBucket>>> ReportsRepository::watchDailyTotals(const QDateTime &start,
                                                                                 int days) const
{
    LiveDependencies dependencies({salesTable, paymentsTable});
    // No day range for an invalid start; dayCalendar then throws inside the query.
    if (start.isValid())
        dependencies.onDays(start.date(), start.date().addDays(std::max(days, 0) - 1));
    return m_database.watchOn(dependencies, [start, days](SqlConnection &connection) {
        const Calendar calendar = dayCalendar(start, days);
        QList<DayBucket> buckets;
        // Zero or negative days give no bucket and no read of the cache.
        if (calendar.size() == 0)
            return buckets;
        const QDate first = start.date();
        const internal::Days figures
            = internal::ReportDayCache::of(connection)
                  .days(connection, first, first.addDays(calendar.size() - 1), internal::DayDetail::Totals);
        // Day i of the cache figures is the day that begins at calendar.start(i), since both count
        // from the same first date.
        for (qsizetype i = 0; i < calendar.size(); ++i)
            buckets.append(DayBucket{calendar.start(i), internal::receivedOn(*figures.at(i))});
        return buckets;
    });
}

std::shared_ptr<core::LiveSource<QList<CategorySlice>>> ReportsRepository::watchCategoryBreakdown(const QDateTime &start,
                                                                                           const QDateTime &end) const
{
    return watchPeriod(
        m_database, LiveDependencies({salesTable, itemsTable, productsTable}).onProductLabelsOnly(), start, end,
        internal::DayDetail::Lines,
        [](SqlConnection &connection, const internal::Days &days) {
            // Categories are read when the query runs, so every past day is grouped by each
            // product's current category.
            return internal::categoryBreakdownOfDays(days, internal::readProductCategories(connection));
        },
        &categoryBreakdownOf);
}

std::shared_ptr<core::LiveSource<QList<PaymentSlice>>> ReportsRepository::watchPaymentBreakdown(const QDateTime &start,
                                                                                         const QDateTime &end) const
{
    return watchPeriod(
        m_database, LiveDependencies({salesTable, paymentsTable}), start, end, internal::DayDetail::Totals,
        [](SqlConnection &, const internal::Days &days) { return internal::paymentBreakdownOfDays(days); },
        &paymentBreakdownOf);
}

std::shared_ptr<core::LiveSource<QList<TopProduct>>> ReportsRepository::watchTopProducts(const QDateTime &start,
                                                                                   const QDateTime &end) const
{
    return watchPeriod(
        m_database, LiveDependencies({salesTable, itemsTable}), start, end, internal::DayDetail::Lines,
        [](SqlConnection &, const internal::Days &days) { return internal::topProductsOfDays(days); }, &topProductsOf);
}

std::shared_ptr<core::LiveSource<QList<ProductRevenue>>> ReportsRepository::watchProductRevenue(const QDateTime &start,
                                                                                         const QDateTime &end) const
{
    return watchPeriod(
        m_database, LiveDependencies({salesTable, itemsTable, productsTable}).onProductLabelsOnly(), start, end,
        internal::DayDetail::Lines,
        [](SqlConnection &connection, const internal::Days &days) {
            return internal::productRevenueOfDays(days, internal::readProductNames(connection));
        },
        &productRevenueOf);
}

std::shared_ptr<core::LiveSource<QSet<QString>>> ReportsRepository::watchSoldProductIds(const QDateTime &start,
                                                                                  const QDateTime &end) const
{
    return watchPeriod(
        m_database, LiveDependencies({salesTable, itemsTable}), start, end, internal::DayDetail::Lines,
        [](SqlConnection &, const internal::Days &days) { return internal::soldProductIdsOfDays(days); },
        &internal::readSoldProductIds);
}

// Twelve monthly buckets of one product's net revenue and quantity, taken from one read of day
// figures covering the first day of the first month to the last day of the twelfth.
std::shared_ptr<core::LiveSource<QList<MonthBucket>>>
ReportsRepository::watchProductMonthlyRevenue(const QString &productId, const QDateTime &firstMonth) const
{
    LiveDependencies dependencies({salesTable, itemsTable});
    if (firstMonth.isValid()) {
        const QDate first(firstMonth.date().year(), firstMonth.date().month(), 1);
        dependencies.onDays(first, first.addMonths(12).addDays(-1));
    }
    return m_database.watchOn(dependencies, [productId, firstMonth](SqlConnection &connection) {
        const Calendar months = monthCalendar(firstMonth);
        const QDate first = months.start(0).date();
        const internal::Days days
            = internal::ReportDayCache::of(connection)
                  .days(connection, first, months.start(12).date().addDays(-1), internal::DayDetail::Lines);
        QList<MonthBucket> buckets;
        qsizetype offset = 0;
        for (qsizetype i = 0; i < months.size(); ++i) {
            // Each month's length comes from consecutive month starts, so the lengths sum to the
            // span read: from January of a non-leap year, month 0 takes days 0–30 and month 1 days
            // 31–58.
            const qsizetype length = months.start(i).date().daysTo(months.start(i + 1).date());
            const auto [qty, net] = internal::productFiguresOfDays(days.mid(offset, length), productId);
            // productFiguresOfDays gives quantity then net; the bucket stores net before quantity.
            buckets.append(MonthBucket{months.start(i), net, qty});
            offset += length;
        }
        return buckets;
    });
}

} // namespace korvi::data
