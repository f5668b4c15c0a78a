#include "data/repositories/reports/reports_repository.h"

#include "core/payment/payment_part.h"
#include "data/local/app_database.h"
#include "data/repositories/reports/report_figures.h"
#include "data/repositories/reports/report_sources.h"
#include "data/repositories/reports/sale_fees_reader.h"

#include <QDate>
#include <algorithm>

namespace korvi::data {

using internal::PeriodSeconds;
using internal::ReportItem;
using internal::ReportPayment;
using internal::ReportSale;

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
            m_seconds.append(internal::periodSeconds(start, start).from);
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
void addToSlice(QList<PaymentSlice> &slices, QHash<QString, qsizetype> &index, const QString &method, qint64 amount)
{
    auto found = index.constFind(method);
    if (found == index.cend()) {
        found = index.insert(method, slices.size());
        slices.append(PaymentSlice{method, 0});
    }
    slices[*found].amount += amount;
}

PeriodSummary summaryOf(SqlConnection &connection, PeriodSeconds period, internal::SaleFeesReader &fees)
{
    PeriodSummary summary;
    const QList<ReportSale> sales = internal::readCompletedSales(connection, period);
    QHash<QString, qint64> paidTotals;
    if (!sales.isEmpty()) {
        summary.salesCount = sales.size();
        for (const ReportSale &sale : sales)
            summary.revenue += sale.total;
        summary.grossProfit = internal::grossProfitOf(
            sales, internal::readItems(connection, period),
            [&fees](const ReportSale &sale) { return fees.feesTotal(sale.id, sale.additionalFees); });
        paidTotals = internal::readPaidTotals(connection, period);
        summary.receivable = internal::receivableOf(sales, paidTotals);
    }
    const QList<ReportPayment> payments = internal::readPayments(connection, period);
    summary.collected = internal::collectedOf(sales, internal::salesPaidByRows(paidTotals, payments), payments);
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
    const QList<ReportSale> sales = internal::readCompletedSales(connection, window);
    const QList<ReportPayment> payments = internal::readPayments(connection, window);
    const QHash<QString, qint64> paidTotals =
        sales.isEmpty() ? QHash<QString, qint64>() : internal::readPaidTotals(connection, window);
    for (const ReportPayment &payment : payments) {
        if (const qsizetype day = days.indexOf(payment.paidAt); day >= 0)
            buckets[day].total += payment.amount;
    }
    for (const ReportSale &sale : internal::salesCollectedWhole(sales, internal::salesPaidByRows(paidTotals, payments))) {
        if (const qsizetype day = days.indexOf(sale.soldAt); day >= 0)
            buckets[day].total += sale.total;
    }
    return buckets;
}

QList<PaymentSlice> paymentBreakdownOf(SqlConnection &connection, PeriodSeconds period)
{
    const QList<ReportSale> sales = internal::readCompletedSales(connection, period);
    const QList<ReportPayment> payments = internal::readPayments(connection, period);
    const QHash<QString, qint64> paidTotals =
        sales.isEmpty() ? QHash<QString, qint64>() : internal::readPaidTotals(connection, period);
    QList<PaymentSlice> slices;
    QHash<QString, qsizetype> index;
    for (const ReportPayment &payment : payments)
        addToSlice(slices, index, payment.method, payment.amount);
    for (const ReportSale &sale : internal::salesCollectedWhole(sales, internal::salesPaidByRows(paidTotals, payments))) {
        const QList<core::PaymentPart> parts = core::decodePaymentSplit(sale.paymentSplit);
        if (parts.isEmpty()) {
            addToSlice(slices, index, sale.paymentMethod, sale.total);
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
        qsizetype slice;
        if (!category) {
            if (!withoutCategory) {
                withoutCategory = slices.size();
                slices.append(CategorySlice{std::nullopt, 0});
            }
            slice = *withoutCategory;
        } else {
            auto found = index.constFind(*category);
            if (found == index.cend()) {
                found = index.insert(*category, slices.size());
                slices.append(CategorySlice{category, 0});
            }
            slice = *found;
        }
        slices[slice].revenue += item.lineTotal;
    }
    sortDescending(slices, [](const CategorySlice &slice) { return slice.revenue; });
    return slices;
}

QList<TopProduct> topProductsOf(SqlConnection &connection, PeriodSeconds period)
{
    const QList<ReportItem> items = internal::readItems(connection, period);
    QList<TopProduct> products;
    if (items.isEmpty())
        return products;
    const QList<internal::LineNet> nets =
        internal::netByItem(internal::discountsOf(internal::readCompletedSales(connection, period)), items);
    QHash<QString, qsizetype> index;
    for (qsizetype i = 0; i < items.size(); ++i) {
        const ReportItem &item = items.at(i);
        auto found = index.constFind(item.productName);
        if (found == index.cend()) {
            found = index.insert(item.productName, products.size());
            products.append(TopProduct{item.productName, 0, 0});
        }
        products[*found].qtyMilli += item.qtyMilli;
        products[*found].revenue += nets.at(i).net;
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
    const QList<internal::LineNet> nets =
        internal::netByItem(internal::discountsOf(internal::readCompletedSales(connection, period)), items);
    QHash<QString, qsizetype> index;
    for (qsizetype i = 0; i < items.size(); ++i) {
        const ReportItem &item = items.at(i);
        auto found = index.constFind(item.productId);
        if (found == index.cend()) {
            found = index.insert(item.productId, products.size());
            products.append(ProductRevenue{item.productId, item.productName, 0, 0, 0});
        }
        ProductRevenue &product = products[*found];
        product.qtyMilli += item.qtyMilli;
        product.revenue += nets.at(i).net;
        product.margin += internal::lineMargin(item) - nets.at(i).discountShare;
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
    const QList<ReportSale> sales = internal::readCompletedSales(connection, window);
    // Over every line of the window, so that a sale's discount is spread over all its
    // lines, whatever their product.
    const QList<internal::LineNet> nets = internal::netByItem(internal::discountsOf(sales), items);
    QHash<QString, qint64> soldAt;
    for (const ReportSale &sale : sales)
        soldAt.insert(sale.id, sale.soldAt);
    for (qsizetype i = 0; i < items.size(); ++i) {
        const ReportItem &item = items.at(i);
        if (item.productId != productId)
            continue;
        const auto sold = soldAt.constFind(item.saleId);
        const qsizetype month = sold == soldAt.cend() ? -1 : months.indexOf(*sold);
        if (month < 0)
            continue;
        buckets[month].qtyMilli += item.qtyMilli;
        buckets[month].revenue += nets.at(i).net;
    }
    return buckets;
}

} // namespace

ReportsRepository::ReportsRepository(AppDatabase &database)
    : m_database(database)
    , m_fees(std::make_shared<internal::SaleFeesReader>())
{
}

ReportsRepository::~ReportsRepository() = default;

std::shared_ptr<LiveSource<PeriodSummary>> ReportsRepository::watchSummary(const QDateTime &start,
                                                                         const QDateTime &end) const
{
    const PeriodSeconds period = internal::periodSeconds(start, end);
    return m_database.watch({salesTable, itemsTable, paymentsTable, expensesTable},
                            [period, fees = m_fees](SqlConnection &connection) {
                                return summaryOf(connection, period, *fees);
                            });
}

std::shared_ptr<LiveSource<QList<DayBucket>>> ReportsRepository::watchDailyTotals(const QDateTime &start,
                                                                                 int days) const
{
    return m_database.watch({salesTable, paymentsTable}, [days = dayCalendar(start, days)](SqlConnection &connection) {
        return dailyTotalsOf(connection, days);
    });
}

std::shared_ptr<LiveSource<QList<CategorySlice>>> ReportsRepository::watchCategoryBreakdown(const QDateTime &start,
                                                                                           const QDateTime &end) const
{
    const PeriodSeconds period = internal::periodSeconds(start, end);
    return m_database.watch({salesTable, itemsTable, productsTable}, [period](SqlConnection &connection) {
        return categoryBreakdownOf(connection, period);
    });
}

std::shared_ptr<LiveSource<QList<PaymentSlice>>> ReportsRepository::watchPaymentBreakdown(const QDateTime &start,
                                                                                         const QDateTime &end) const
{
    const PeriodSeconds period = internal::periodSeconds(start, end);
    return m_database.watch({salesTable, paymentsTable}, [period](SqlConnection &connection) {
        return paymentBreakdownOf(connection, period);
    });
}

std::shared_ptr<LiveSource<QList<TopProduct>>> ReportsRepository::watchTopProducts(const QDateTime &start,
                                                                                   const QDateTime &end) const
{
    const PeriodSeconds period = internal::periodSeconds(start, end);
    return m_database.watch({salesTable, itemsTable}, [period](SqlConnection &connection) {
        return topProductsOf(connection, period);
    });
}

std::shared_ptr<LiveSource<QList<ProductRevenue>>> ReportsRepository::watchProductRevenue(const QDateTime &start,
                                                                                         const QDateTime &end) const
{
    const PeriodSeconds period = internal::periodSeconds(start, end);
    return m_database.watch({salesTable, itemsTable, productsTable}, [period](SqlConnection &connection) {
        return productRevenueOf(connection, period);
    });
}

std::shared_ptr<LiveSource<QSet<QString>>> ReportsRepository::watchSoldProductIds(const QDateTime &start,
                                                                                  const QDateTime &end) const
{
    const PeriodSeconds period = internal::periodSeconds(start, end);
    return m_database.watch({salesTable, itemsTable}, [period](SqlConnection &connection) {
        return internal::readSoldProductIds(connection, period);
    });
}

std::shared_ptr<LiveSource<QList<MonthBucket>>>
ReportsRepository::watchProductMonthlyRevenue(const QString &productId, const QDateTime &firstMonth) const
{
    return m_database.watch({salesTable, itemsTable},
                            [productId, months = monthCalendar(firstMonth)](SqlConnection &connection) {
                                return monthlyRevenueOf(connection, productId, months);
                            });
}

} // namespace korvi::data
