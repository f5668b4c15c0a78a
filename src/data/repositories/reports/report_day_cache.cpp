#include "data/repositories/reports/report_day_cache.h"

#include "core/numeric/wide_math.h"
#include "core/payment/payment_part.h"
#include "core/sale/line_total.h"
#include "data/local/sql/change_set.h"
#include "data/repositories/reports/report_figures.h"
#include "data/repositories/reports/report_sources.h"

#include <algorithm>
#include <vector>

namespace korvi::data::internal {

using core::internal::clampToInt64;
using core::internal::saturatedMul;
using core::internal::saturatedSub;

namespace {

const QString kCreditMethod = QStringLiteral("credit");

// The sales of the window, for a `sales` table named s; ?1 and ?2 are the bounds.
constexpr QLatin1StringView kWindowSales(
    "s.\"status\" = 'completed' AND s.\"deleted_at\" IS NULL AND s.\"sold_at\" >= ?1 AND s.\"sold_at\" < ?2");

// Consecutive local days by the first stored second of each (the last bound closes the
// last day): stored dates are dealt to their day without converting each to local time.
class DayBounds
{
public:
    DayBounds(const QDate &first, qsizetype count)
    {
        m_bounds.reserve(count + 1);
        for (qsizetype i = 0; i <= count; ++i)
            m_bounds.push_back(ceilSeconds(first.addDays(i).startOfDay()));
    }
    qsizetype count() const { return qsizetype(m_bounds.size()) - 1; }
    PeriodSeconds window() const { return {m_bounds.front(), m_bounds.back()}; }
    // The day of the stored second, or -1 outside the window.
    qsizetype dayOf(qint64 seconds) const
    {
        const auto after = std::upper_bound(m_bounds.cbegin(), m_bounds.cend(), seconds);
        const qsizetype index = qsizetype(after - m_bounds.cbegin()) - 1;
        return (index >= 0 && index < count()) ? index : -1;
    }

private:
    std::vector<qint64> m_bounds;
};

// A sale of the window as its day's figures need it.
struct WindowSale
{
    qint64 rowid = 0;
    qsizetype day = -1;
    qint64 total = 0;
    qint64 discount = 0;
    QString method;
    std::optional<QString> split;
    bool paidByRows = false;
    Wide paid = 0;
    Wide lineTotals = 0;
};

struct Line
{
    qint64 rowid = 0;
    ReportItem item;
    bool countsInMargins = true; // korvi_sum skips a line whose margin is unknown
};

void addToGroup(QHash<QString, LineGroup> &groups, const QString &key, const Line &line, const LineNet &net,
                qint64 margin)
{
    auto found = groups.find(key);
    if (found == groups.end())
        found = groups.insert(key, LineGroup{line.item.productName, line.rowid, 0, 0, 0, 0});
    if (line.rowid < found->firstItem) {
        found->firstItem = line.rowid;
        found->name = line.item.productName;
    }
    found->qtyMilli += line.item.qtyMilli;
    found->net += net.net;
    found->margin += margin;
    found->lineTotal += line.item.lineTotal;
}

// The lines of one sale, in storage order, into its day.
void addLines(std::vector<Line> &lines, WindowSale &sale, DayFigures &day)
{
    std::sort(lines.begin(), lines.end(), [](const Line &a, const Line &b) { return a.rowid < b.rowid; });
    QList<ReportItem> items;
    items.reserve(qsizetype(lines.size()));
    for (const Line &line : lines) {
        items.append(line.item);
        sale.lineTotals += line.item.lineTotal;
        if (line.countsInMargins)
            day.lineMargins
                += Wide(line.item.lineTotal) - core::lineTotalFor(line.item.qtyMilli, line.item.purchasePrice);
    }
    // Without a discount every line keeps its whole total.
    const QList<LineNet> nets = sale.discount == 0 ? QList<LineNet>() : netOfSale(items, sale.discount);
    for (qsizetype k = 0; k < qsizetype(lines.size()); ++k) {
        const Line &line = lines[size_t(k)];
        const LineNet net = nets.isEmpty() ? LineNet{0, line.item.lineTotal} : nets.at(k);
        const qint64 margin = saturatedSub(lineMargin(line.item), net.discountShare);
        addToGroup(day.products, line.item.productId, line, net, margin);
        addToGroup(day.names, line.item.productName, line, net, margin);
    }
    lines.clear();
}

void addMethod(QHash<QString, MethodFigures> &methods, const QString &method, qint64 amount, FirstSeen first)
{
    auto found = methods.find(method);
    if (found == methods.end())
        found = methods.insert(method, MethodFigures{0, first});
    found->amount += amount;
    found->first = std::min(found->first, first);
}

} // namespace

ReportDayCache &ReportDayCache::of(SqlConnection &connection)
{
    return connection.companion<ReportDayCache>([] { return new ReportDayCache; });
}

Days ReportDayCache::days(SqlConnection &connection, const QDate &first, const QDate &last)
{
    if (connection.inTransaction() || !connection.writtenTables().isEmpty())
        return read(connection, first, last);
    Days days;
    QDate day = first;
    while (day <= last) {
        const auto known = m_days.find(day);
        if (known != m_days.end()) {
            days.append(known->second);
            day = day.addDays(1);
            continue;
        }
        // The run of missing days that starts here, read at once.
        QDate runLast = day;
        while (runLast < last && !m_days.count(runLast.addDays(1)))
            runLast = runLast.addDays(1);
        const Days run = read(connection, day, runLast);
        for (qsizetype i = 0; i < run.size(); ++i) {
            m_days[day.addDays(i)] = run.at(i);
            days.append(run.at(i));
        }
        day = runLast.addDays(1);
    }
    return days;
}

void ReportDayCache::onCommitted(const ChangeSet &changes)
{
    for (const QLatin1StringView table :
         {QLatin1StringView("sales"), QLatin1StringView("sale_items"), QLatin1StringView("sale_payments")}) {
        const QString name(table);
        if (changes.tables.contains(name) && !changes.datedTables.contains(name)) {
            m_days.clear();
            return;
        }
    }
    for (const QDate &day : changes.days)
        m_days.erase(day);
}

Days ReportDayCache::read(SqlConnection &connection, const QDate &first, const QDate &last)
{
    const DayBounds bounds(first, first.daysTo(last) + 1);
    const QVariantList window = {bounds.window().from, bounds.window().to};
    QList<std::shared_ptr<DayFigures>> days;
    for (qsizetype i = 0; i < bounds.count(); ++i)
        days.append(std::make_shared<DayFigures>());

    std::vector<WindowSale> sales;
    QHash<qint64, qsizetype> saleAt; // sale rowid → index in `sales`
    connection.forEachRow(
        QStringLiteral("SELECT s.\"rowid\", s.\"sold_at\", s.\"total\", s.\"discount\", s.\"payment_method\", "
                       "s.\"payment_split\", s.\"additional_fees\", s.\"id\" FROM \"sales\" AS s WHERE ")
            + QString(kWindowSales),
        window, [&](const SqlCursor &row) {
            WindowSale sale;
            sale.rowid = row.integer(0);
            sale.day = bounds.dayOf(row.integer(1));
            if (sale.day < 0) // cannot be: the window is the days'
                return;
            sale.total = row.integer(2);
            sale.discount = row.integer(3);
            sale.method = row.text(4);
            sale.split = row.optionalText(5);
            DayFigures &day = *days[sale.day];
            ++day.salesCount;
            day.revenue += sale.total;
            if (!row.isNull(6) && !row.utf8(6).isEmpty())
                day.fees += m_fees.feesTotal(row.text(7), row.text(6));
            saleAt.insert(sale.rowid, qsizetype(sales.size()));
            sales.push_back(std::move(sale));
        });
    connection.forEachRow(
        QStringLiteral("SELECT s.\"rowid\", q.\"amount\" FROM \"sales\" AS s CROSS JOIN \"sale_payments\" AS q "
                       "ON q.\"sale_id\" = s.\"id\" WHERE q.\"deleted_at\" IS NULL AND ")
            + QString(kWindowSales),
        window, [&](const SqlCursor &row) {
            const auto found = saleAt.constFind(row.integer(0));
            if (found == saleAt.cend())
                return;
            WindowSale &sale = sales[size_t(*found)];
            sale.paidByRows = true;
            if (!row.isNull(1))
                sale.paid += row.integer(1);
        });

    // Lines come sale by sale: the sales are the outer loop of the join.
    std::vector<Line> lines;
    qint64 currentSale = 0;
    const auto flush = [&] {
        const auto found = saleAt.constFind(currentSale);
        if (found == saleAt.cend()) {
            lines.clear();
            return;
        }
        WindowSale &sale = sales[size_t(*found)];
        addLines(lines, sale, *days[sale.day]);
    };
    connection.forEachRow(
        QStringLiteral("SELECT s.\"rowid\", i.\"rowid\", i.\"product_id\", i.\"product_name\", i.\"qty\", "
                       "i.\"qty_milli\", i.\"line_total\", i.\"purchase_price\", i.\"line_discount\" "
                       "FROM \"sales\" AS s CROSS JOIN \"sale_items\" AS i ON i.\"sale_id\" = s.\"id\" WHERE ")
            + QString(kWindowSales),
        window, [&](const SqlCursor &row) {
            if (row.integer(0) != currentSale) {
                flush();
                currentSale = row.integer(0);
            }
            Line line;
            line.rowid = row.integer(1);
            line.item.productId = row.text(2);
            line.item.productName = row.text(3);
            line.item.qtyMilli = row.isNull(5) ? saturatedMul(row.integer(4), 1000) : row.integer(5);
            line.item.lineTotal = row.integer(6);
            line.item.purchasePrice = row.integer(7);
            line.item.lineDiscount = row.optionalInteger(8);
            line.countsInMargins = !row.isNull(6) && !row.isNull(7) && !(row.isNull(4) && row.isNull(5));
            lines.push_back(std::move(line));
        });
    flush();

    for (const WindowSale &sale : sales) {
        DayFigures &day = *days[sale.day];
        if (sale.discount != 0)
            day.discountsTaken += std::min<Wide>(sale.discount, clampToInt64(sale.lineTotals));
        const qint64 paid = clampToInt64(sale.paid);
        if (sale.paidByRows || sale.method == kCreditMethod) {
            day.receivable += std::max<Wide>(0, Wide(sale.total) - paid);
            continue;
        }
        // Paid whole at the sale: its own method and total, or its split.
        day.collected += core::ventilateSale(sale.method, sale.split, sale.total);
        day.received += sale.total;
        const qint64 saleRow = sale.rowid;
        const QList<core::PaymentPart> parts = core::decodePaymentSplit(sale.split);
        if (parts.isEmpty())
            addMethod(day.wholeSaleMethods, sale.method, sale.total, {saleRow, 0});
        for (qsizetype k = 0; k < parts.size(); ++k)
            addMethod(day.wholeSaleMethods, parts.at(k).method(), parts.at(k).amount(), {saleRow, k});
    }

    connection.forEachRow(QStringLiteral("SELECT \"rowid\", \"paid_at\", \"method\", \"amount\" FROM \"sale_payments\" "
                                         "WHERE \"deleted_at\" IS NULL AND \"paid_at\" >= ?1 AND \"paid_at\" < ?2"),
                          window, [&](const SqlCursor &row) {
                              const qsizetype index = bounds.dayOf(row.integer(1));
                              if (index < 0)
                                  return;
                              DayFigures &day = *days[index];
                              const QString method = row.text(2);
                              const qint64 amount = row.integer(3);
                              day.collected += core::PaymentVentilation::ofMethod(method, amount);
                              day.received += amount;
                              addMethod(day.paymentMethods, method, amount, {row.integer(0), 0});
                          });

    Days result;
    result.reserve(days.size());
    for (const auto &day : days)
        result.append(day);
    return result;
}

std::optional<std::pair<QDate, QDate>> wholeDaysOf(const QDateTime &start, const QDateTime &end)
{
    if (!start.isValid() || !end.isValid())
        return std::nullopt;
    const QDateTime localStart = start.toLocalTime();
    const QDateTime localEnd = end.toLocalTime();
    if (localStart != localStart.date().startOfDay() || localEnd != localEnd.date().startOfDay())
        return std::nullopt;
    if (localEnd.date() <= localStart.date())
        return std::nullopt;
    return std::pair(localStart.date(), localEnd.date().addDays(-1));
}

} // namespace korvi::data::internal
