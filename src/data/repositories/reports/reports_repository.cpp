#include "data/repositories/reports/reports_repository.h"

#include "core/numeric/wide_math.h"
#include "core/payment/payment_part.h"
#include "core/reports/expense_category.h"
#include "data/local/app_database.h"
#include "data/repositories/expenses/expense_occurrences.h"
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
    explicit Calendar(QList<QDateTime> starts)
        : m_starts(std::move(starts))
    {
        for (const QDateTime &start : m_starts)
            m_seconds.append(internal::ceilSeconds(start));
    }

    // The period of the first start to the last (the last start closes the window).
    PeriodSeconds window() const { return {m_seconds.first(), m_seconds.last()}; }
    qsizetype size() const { return m_starts.size() - 1; }
    const QDateTime &start(qsizetype i) const { return m_starts.at(i); }

    // The index of the period holding `seconds`, or -1 outside the window.
    qsizetype indexOf(qint64 seconds) const
    {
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
    internal::requireValidDate(start);
    const QDate first = start.date();
    QList<QDateTime> starts;
    for (int i = 0; i <= std::max(days, 0); ++i)
        starts.append(first.addDays(i).startOfDay());
    return Calendar(std::move(starts));
}

// The twelve months from the month of `firstMonth`, each from the local midnight of its
// first day.
Calendar monthCalendar(const QDateTime &firstMonth)
{
    internal::requireValidDate(firstMonth);
    const QDate first(firstMonth.date().year(), firstMonth.date().month(), 1);
    QList<QDateTime> starts;
    for (int i = 0; i <= 12; ++i)
        starts.append(first.addMonths(i).startOfDay());
    return Calendar(std::move(starts));
}

// Largest first; equal ones keep the order in which they were first met.
template<class T, class Key>
void sortDescending(QList<T> &list, Key key)
{
    std::stable_sort(list.begin(), list.end(), [&key](const T &a, const T &b) { return key(a) > key(b); });
}

// Adds `amount` to the slice of `method`, creating it on first sight.
// The entry of `key` in `entries`, appended by `make()` the first time the key is seen,
// so that groups keep the order in which their first line came.
template<class Entry, class Key, class Make>
Entry &entryFor(QList<Entry> &entries, QHash<Key, qsizetype> &index, const Key &key, Make make)
{
    auto found = index.constFind(key);
    if (found == index.cend()) {
        found = index.insert(key, entries.size());
        entries.append(make());
    }
    return entries[*found];
}

void addToSlice(QList<PaymentSlice> &slices, QHash<QString, qsizetype> &index, const QString &method, qint64 amount)
{
    internal::addClamped(entryFor(slices, index, method, [&] { return PaymentSlice{method, 0}; }).amount, amount);
}

// Purchases of goods and other expenses of the period, a fixed monthly expense counting
// once in each month of it.
void addExpenses(SqlConnection &connection, const QDateTime &start, const QDateTime &end, PeriodSummary &summary)
{
    for (const ExpenseOccurrence &occurrence : readExpenseOccurrences(connection, start, end)) {
        if (core::ExpenseCategory::fromCode(occurrence.expense.category) == core::ExpenseCategory::achatMarchandises)
            internal::addClamped(summary.inventoryPurchases, occurrence.expense.amount);
        else
            internal::addClamped(summary.operatingExpenses, occurrence.expense.amount);
    }
}

PeriodSummary summaryOf(SqlConnection &connection, const QDateTime &start, const QDateTime &end,
                        internal::SaleFeesReader &fees)
{
    const PeriodSeconds period = internal::periodSeconds(start, end);
    PeriodSummary summary;
    const QList<SaleFigures> sales = internal::readSaleFigures(connection, period);
    if (!sales.isEmpty()) {
        summary.salesCount = sales.size();
        for (const SaleFigures &sale : sales)
            internal::addClamped(summary.revenue, sale.total);
        qint64 feesTotal = 0;
        for (const auto &[saleId, stored] : internal::readStoredFees(connection, period))
            internal::addClamped(feesTotal, fees.feesTotal(saleId, stored));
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

QList<DayBucket> dailyTotalsOf(SqlConnection &connection, const Calendar &days)
{
    QList<DayBucket> buckets;
    if (days.size() == 0)
        return buckets;
    for (qsizetype i = 0; i < days.size(); ++i)
        buckets.append(DayBucket{days.start(i), 0});
    const PeriodSeconds window = days.window();
    for (const internal::DatedAmount &payment : internal::readDatedPayments(connection, window)) {
        if (const qsizetype day = days.indexOf(payment.at); day >= 0)
            internal::addClamped(buckets[day].total, payment.amount);
    }
    // An older sale without payment rows counts whole on its day, split or not.
    for (const SaleFigures &sale : internal::salesCollectedWhole(internal::readSaleFigures(connection, window))) {
        if (const qsizetype day = days.indexOf(sale.soldAt); day >= 0)
            internal::addClamped(buckets[day].total, sale.total);
    }
    return buckets;
}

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
        const std::optional<QString> category = categories.value(item.productId, std::nullopt);
        if (category) {
            internal::addClamped(entryFor(slices, index, *category, [&] { return CategorySlice{category, 0}; }).revenue,
                                  item.lineTotal);
            continue;
        }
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
    return internal::netByItem(internal::discountsOf(internal::readPeriodSales(connection, period)), items);
}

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
    if (products.size() > 5)
        products.resize(5);
    return products;
}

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
    const QHash<QString, QString> names = internal::readProductNames(connection);
    for (ProductRevenue &product : products)
        product.name = names.value(product.productId, product.name);
    sortDescending(products, [](const ProductRevenue &product) { return product.revenue; });
    return products;
}

QList<MonthBucket> monthlyRevenueOf(SqlConnection &connection, const QString &productId, const Calendar &months)
{
    QList<MonthBucket> buckets;
    for (qsizetype i = 0; i < months.size(); ++i)
        buckets.append(MonthBucket{months.start(i), 0, 0});
    const PeriodSeconds window = months.window();
    const QList<ReportItem> items = internal::readItems(connection, window);
    if (items.isEmpty())
        return buckets;
    const QList<PeriodSale> sales = internal::readPeriodSales(connection, window);
    // Over every line of the window, so that a sale's discount is spread over all its
    // lines, whatever their product.
    const QList<internal::LineNet> nets = internal::netByItem(internal::discountsOf(sales), items);
    QHash<QString, qint64> soldAt;
    for (const PeriodSale &sale : sales)
        soldAt.insert(sale.id, sale.soldAt);
    for (qsizetype i = 0; i < items.size(); ++i) {
        const ReportItem &item = items.at(i);
        if (item.productId != productId)
            continue;
        const auto sold = soldAt.constFind(item.saleId);
        const qsizetype month = sold == soldAt.cend() ? -1 : months.indexOf(*sold);
        if (month < 0)
            continue;
        internal::addClamped(buckets[month].qtyMilli, item.qtyMilli);
        internal::addClamped(buckets[month].revenue, nets.at(i).net);
    }
    return buckets;
}

// A live query of `tables` computing `compute(connection, period)`; an invalid start or
// end gives an error value.
template<class F>
auto watchPeriod(AppDatabase &database, const QSet<QString> &tables, const QDateTime &start, const QDateTime &end,
                 F compute)
{
    return database.watch(tables, [start, end, compute](SqlConnection &connection) {
        return compute(connection, internal::periodSeconds(start, end));
    });
}

} // namespace

ReportsRepository::ReportsRepository(AppDatabase &database)
    : m_database(database)
    , m_fees(std::make_shared<internal::SaleFeesReader>())
{
}

ReportsRepository::~ReportsRepository() = default;

std::shared_ptr<core::LiveSource<PeriodSummary>> ReportsRepository::watchSummary(const QDateTime &start,
                                                                         const QDateTime &end) const
{
    return m_database.watch({salesTable, itemsTable, paymentsTable, expensesTable},
                            [start, end, fees = m_fees](SqlConnection &connection) {
                                return summaryOf(connection, start, end, *fees);
                            });
}

std::shared_ptr<core::LiveSource<QList<DayBucket>>> ReportsRepository::watchDailyTotals(const QDateTime &start,
                                                                                 int days) const
{
    return m_database.watch({salesTable, paymentsTable}, [start, days](SqlConnection &connection) {
        return dailyTotalsOf(connection, dayCalendar(start, days));
    });
}

std::shared_ptr<core::LiveSource<QList<CategorySlice>>> ReportsRepository::watchCategoryBreakdown(const QDateTime &start,
                                                                                           const QDateTime &end) const
{
    return watchPeriod(m_database, {salesTable, itemsTable, productsTable}, start, end, &categoryBreakdownOf);
}

std::shared_ptr<core::LiveSource<QList<PaymentSlice>>> ReportsRepository::watchPaymentBreakdown(const QDateTime &start,
                                                                                         const QDateTime &end) const
{
    return watchPeriod(m_database, {salesTable, paymentsTable}, start, end, &paymentBreakdownOf);
}

std::shared_ptr<core::LiveSource<QList<TopProduct>>> ReportsRepository::watchTopProducts(const QDateTime &start,
                                                                                   const QDateTime &end) const
{
    return watchPeriod(m_database, {salesTable, itemsTable}, start, end, &topProductsOf);
}

std::shared_ptr<core::LiveSource<QList<ProductRevenue>>> ReportsRepository::watchProductRevenue(const QDateTime &start,
                                                                                         const QDateTime &end) const
{
    return watchPeriod(m_database, {salesTable, itemsTable, productsTable}, start, end, &productRevenueOf);
}

std::shared_ptr<core::LiveSource<QSet<QString>>> ReportsRepository::watchSoldProductIds(const QDateTime &start,
                                                                                  const QDateTime &end) const
{
    return watchPeriod(m_database, {salesTable, itemsTable}, start, end, &internal::readSoldProductIds);
}

std::shared_ptr<core::LiveSource<QList<MonthBucket>>>
ReportsRepository::watchProductMonthlyRevenue(const QString &productId, const QDateTime &firstMonth) const
{
    return m_database.watch({salesTable, itemsTable}, [productId, firstMonth](SqlConnection &connection) {
        return monthlyRevenueOf(connection, productId, monthCalendar(firstMonth));
    });
}

} // namespace korvi::data
