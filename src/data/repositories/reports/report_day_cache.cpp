#include "data/repositories/reports/report_day_cache.h"

#include "core/numeric/wide_math.h"
#include "core/payment/payment_part.h"
#include "core/sale/line_total.h"
#include "data/local/sql/change_set.h"
#include "data/repositories/reports/report_figures.h"
#include "data/repositories/reports/report_sources.h"

#include <QThread>
#include <QtGlobal>
#include <algorithm>
#include <atomic>
#include <exception>
#include <string>
#include <string_view>
#include <thread>
#include <unordered_map>
#include <vector>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace korvi::data::internal {

using core::internal::clampToInt64;
using core::internal::saturatedMul;
using core::internal::saturatedSub;

namespace {

const QString kCreditMethod = QStringLiteral("credit");

// A read of many days is shared between at most one connection per processor (and no
// more than kReadingParts), once it has at least kDaysPerPart days for each (fewer days
// are read faster on one). The days are cut into about kRunsPerPart short runs for each
// connection, which take the next run left as soon as they are done with one: the
// connections do not read at the same pace, and the slowest then holds up the others
// for one short run at most.
constexpr qsizetype kReadingParts = 8;
constexpr qsizetype kDaysPerPart = 7;
constexpr qsizetype kRunsPerPart = 4;

// The allocator keeps freed blocks for the program's next allocations rather than give
// them back; a few years of report days dropped in small blocks would then stay held
// after the screens let go. Once this much has been freed, it is handed back, at most
// once per read (handing back walks the whole heap).
constexpr qint64 kReleaseAfterBytes = 4 * 1024 * 1024;
std::atomic<qint64> freedSinceRelease{0};

void releaseFreedMemory()
{
    if (freedSinceRelease.load() < kReleaseAfterBytes)
        return;
    freedSinceRelease = 0;
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

// Figures whose memory counts towards the release above when the last holder drops them.
struct FiguresDeleter
{
    void operator()(DayFigures *figures) const
    {
        freedSinceRelease += estimatedBytes(*figures);
        delete figures;
    }
};

std::shared_ptr<DayFigures> newFigures(DayFigures figures = {})
{
    return std::shared_ptr<DayFigures>(new DayFigures(std::move(figures)), FiguresDeleter{});
}

// The bytes a QHash of `entries` nodes of `nodeBytes` holds: its spans of 128 buckets
// (one byte each; twice as many buckets as its capacity) and its nodes, allocated a few
// at a time.
qint64 hashBytes(qsizetype entries, qsizetype capacity, size_t nodeBytes)
{
    if (entries == 0)
        return 0;
    constexpr qint64 kSpanBytes = 128 + 2 * sizeof(void *);
    return (2 * qint64(capacity) / 128 + 1) * kSpanBytes + qint64(entries) * qint64(nodeBytes) * 5 / 4;
}

// The heap block of a text's characters, with the allocator's own word.
qint64 textBytes(const QString &text)
{
    return text.isEmpty() ? 0 : 32 + 2 * qint64(text.capacity());
}

qint64 groupsBytes(const QHash<QString, LineGroup> &groups)
{
    qint64 bytes = hashBytes(groups.size(), groups.capacity(), sizeof(QString) + sizeof(LineGroup));
    for (auto it = groups.cbegin(); it != groups.cend(); ++it)
        bytes += textBytes(it.key()) + textBytes(it->name);
    return bytes;
}

qint64 methodsBytes(const QHash<QString, MethodFigures> &methods)
{
    qint64 bytes = hashBytes(methods.size(), methods.capacity(), sizeof(QString) + sizeof(MethodFigures));
    for (auto it = methods.cbegin(); it != methods.cend(); ++it)
        bytes += textBytes(it.key());
    return bytes;
}

// The sales of the window, for a `sales` table named s; ?1 and ?2 are the bounds.
constexpr QLatin1StringView kWindowSales(
    "s.\"status\" = 'completed' AND s.\"deleted_at\" IS NULL AND s.\"sold_at\" >= ?1 AND s.\"sold_at\" < ?2");

// Consecutive local days by the first stored second of each (the last bound closes the
// last day): stored dates are dealt to their day without converting each to local time.
// The bounds are worked out once, on the caller's thread, for the whole read.
class DayBounds
{
public:
    DayBounds(const QDate &first, qsizetype count)
    {
        m_bounds.reserve(size_t(count) + 1);
        for (qsizetype i = 0; i <= count; ++i)
            m_bounds.push_back(ceilSeconds(first.addDays(i).startOfDay()));
    }
    // Days [from, to) of `whole`.
    DayBounds(const DayBounds &whole, qsizetype from, qsizetype to)
        : m_bounds(whole.m_bounds.cbegin() + from, whole.m_bounds.cbegin() + to + 1)
    {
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

// The texts of the lines of a read, each made a QString once: a line then costs a
// look-up of its stored bytes, and its groups are kept by the one copy of each text.
struct TextHash
{
    using is_transparent = void;
    size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
};
class Texts
{
public:
    const QString *operator()(QByteArrayView bytes)
    {
        const std::string_view key(bytes.data(), size_t(bytes.size()));
        auto found = m_known.find(key);
        if (found == m_known.end())
            found = m_known.emplace(std::string(key), QString::fromUtf8(bytes)).first;
        return &found->second;
    }

private:
    std::unordered_map<std::string, QString, TextHash, std::equal_to<>> m_known;
};

struct ReadGroup
{
    const QString *name = nullptr;
    qint64 firstItem = 0;
    Wide qtyMilli = 0;
    Wide net = 0;
    Wide margin = 0;
    Wide lineTotal = 0;
};
using ReadGroups = std::unordered_map<const QString *, ReadGroup>;

struct ReadDay
{
    ReadGroups products;
    ReadGroups names;
};

// One stored line, its texts as kept by Texts.
struct ReadLine
{
    qint64 rowid = 0;
    const QString *productId = nullptr;
    const QString *productName = nullptr;
    qint64 qtyMilli = 0;
    qint64 lineTotal = 0;
    qint64 purchasePrice = 0;
    std::optional<qint64> lineDiscount;
    bool countsInMargins = true; // korvi_sum skips a line whose margin is unknown
};

void addToGroup(ReadGroups &groups, const QString *key, const ReadLine &line, qint64 net, qint64 margin)
{
    auto [found, made] = groups.try_emplace(key, ReadGroup{line.productName, line.rowid, 0, 0, 0, 0});
    ReadGroup &group = found->second;
    if (line.rowid < group.firstItem) {
        group.firstItem = line.rowid;
        group.name = line.productName;
    }
    group.qtyMilli += line.qtyMilli;
    group.net += net;
    group.margin += margin;
    group.lineTotal += line.lineTotal;
}

qint64 marginOf(const ReadLine &line)
{
    return saturatedSub(line.lineTotal, core::lineTotalFor(line.qtyMilli, line.purchasePrice));
}

// A line into the totals of its sale and day.
void countLine(const ReadLine &line, WindowSale &sale, DayFigures &day)
{
    sale.lineTotals += line.lineTotal;
    if (line.countsInMargins)
        day.lineMargins += Wide(line.lineTotal) - core::lineTotalFor(line.qtyMilli, line.purchasePrice);
}

// A line of a sale without a discount: it keeps its whole total.
void addWholeLine(const ReadLine &line, WindowSale &sale, DayFigures &day, ReadDay &groups)
{
    countLine(line, sale, day);
    const qint64 margin = marginOf(line);
    addToGroup(groups.products, line.productId, line, line.lineTotal, margin);
    addToGroup(groups.names, line.productName, line, line.lineTotal, margin);
}

// The lines of one sale with a discount, in storage order, into its day: the discount is
// shared between them.
void addDiscountedLines(std::vector<ReadLine> &lines, WindowSale &sale, DayFigures &day, ReadDay &groups)
{
    std::sort(lines.begin(), lines.end(), [](const ReadLine &a, const ReadLine &b) { return a.rowid < b.rowid; });
    QList<ReportItem> items;
    items.reserve(qsizetype(lines.size()));
    for (const ReadLine &line : lines) {
        ReportItem item;
        item.qtyMilli = line.qtyMilli;
        item.lineTotal = line.lineTotal;
        item.purchasePrice = line.purchasePrice;
        item.lineDiscount = line.lineDiscount;
        items.append(item);
        countLine(line, sale, day);
    }
    const QList<LineNet> nets = netOfSale(items, sale.discount);
    for (qsizetype k = 0; k < qsizetype(lines.size()); ++k) {
        const ReadLine &line = lines[size_t(k)];
        const LineNet net = nets.at(k);
        const qint64 margin = saturatedSub(marginOf(line), net.discountShare);
        addToGroup(groups.products, line.productId, line, net.net, margin);
        addToGroup(groups.names, line.productName, line, net.net, margin);
    }
    lines.clear();
}

QHash<QString, LineGroup> groupsOf(const ReadGroups &groups)
{
    QHash<QString, LineGroup> result;
    result.reserve(qsizetype(groups.size()));
    for (const auto &[key, group] : groups)
        result.insert(*key, LineGroup{*group.name, group.firstItem, group.qtyMilli, group.net, group.margin, group.lineTotal});
    return result;
}

void addMethod(QHash<QString, MethodFigures> &methods, const QString &method, qint64 amount, FirstSeen first)
{
    auto found = methods.find(method);
    if (found == methods.end())
        found = methods.insert(method, MethodFigures{0, first});
    found->amount += amount;
    found->first = std::min(found->first, first);
}

// The few payment methods of a shop, each made a QString once per read.
class MethodNames
{
public:
    QString operator()(QByteArrayView bytes)
    {
        for (const auto &[stored, name] : m_known) {
            if (QByteArrayView(stored) == bytes)
                return name;
        }
        QString name = QString::fromUtf8(bytes);
        m_known.emplace_back(bytes.toByteArray(), name);
        return name;
    }

private:
    std::vector<std::pair<QByteArray, QString>> m_known;
};

// The figures of the days of `bounds`, read on `connection`, with their lines by product
// when `withLines`.
Days readRun(SqlConnection &connection, const DayBounds &bounds, SaleFeesReader &fees, bool withLines)
{
    const QVariantList window = {bounds.window().from, bounds.window().to};
    QList<std::shared_ptr<DayFigures>> days;
    std::vector<ReadDay> groups(size_t(bounds.count()));
    for (qsizetype i = 0; i < bounds.count(); ++i) {
        days.append(newFigures());
        days.last()->withLines = withLines;
    }

    MethodNames methods;
    Texts texts;
    std::vector<WindowSale> sales;
    std::unordered_map<qint64, size_t> saleAt; // sale rowid → index in `sales`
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
            sale.method = methods(row.utf8(4));
            sale.split = row.optionalText(5);
            DayFigures &day = *days[sale.day];
            ++day.salesCount;
            day.revenue += sale.total;
            if (!row.isNull(6) && !row.utf8(6).isEmpty())
                day.fees += fees.feesTotal(row.text(7), row.text(6));
            saleAt.emplace(sale.rowid, sales.size());
            sales.push_back(std::move(sale));
        });

    // The joins below go through the sales in the order of the read above (the same
    // scan of the same index): the next sale is found by looking one step ahead.
    size_t cursor = 0;
    const auto saleOf = [&](qint64 rowid) -> WindowSale * {
        for (size_t ahead = cursor; ahead < std::min(cursor + 2, sales.size()); ++ahead) {
            if (sales[ahead].rowid == rowid) {
                cursor = ahead;
                return &sales[ahead];
            }
        }
        const auto found = saleAt.find(rowid);
        if (found == saleAt.end())
            return nullptr;
        cursor = found->second;
        return &sales[found->second];
    };

    connection.forEachRow(
        QStringLiteral("SELECT s.\"rowid\", q.\"amount\" FROM \"sales\" AS s CROSS JOIN \"sale_payments\" AS q "
                       "ON q.\"sale_id\" = s.\"id\" WHERE q.\"deleted_at\" IS NULL AND ")
            + QString(kWindowSales),
        window, [&](const SqlCursor &row) {
            WindowSale *sale = saleOf(row.integer(0));
            if (!sale)
                return;
            sale->paidByRows = true;
            if (!row.isNull(1))
                sale->paid += row.integer(1);
        });

    // Lines come sale by sale: the sales are the outer loop of the join. The lines of a
    // sale with a discount wait for the sale's last one, the others count at once.
    cursor = 0;
    std::vector<ReadLine> waiting;
    WindowSale *current = nullptr;
    qint64 currentRow = 0;
    ReadLine line;
    const auto flush = [&] {
        if (current && !waiting.empty())
            addDiscountedLines(waiting, *current, *days[current->day], groups[size_t(current->day)]);
        waiting.clear();
    };
    // Without the lines by product, their texts are not even read.
    connection.forEachRow(
        QStringLiteral("SELECT s.\"rowid\", i.\"rowid\", %1, i.\"qty\", i.\"qty_milli\", i.\"line_total\", "
                       "i.\"purchase_price\", i.\"line_discount\" "
                       "FROM \"sales\" AS s CROSS JOIN \"sale_items\" AS i ON i.\"sale_id\" = s.\"id\" WHERE ")
                .arg(withLines ? QStringLiteral("i.\"product_id\", i.\"product_name\"") : QStringLiteral("NULL, NULL"))
            + QString(kWindowSales),
        window, [&](const SqlCursor &row) {
            if (row.integer(0) != currentRow || !current) {
                flush();
                currentRow = row.integer(0);
                current = saleOf(currentRow);
            }
            if (!current)
                return;
            line.rowid = row.integer(1);
            line.qtyMilli = row.isNull(5) ? saturatedMul(row.integer(4), 1000) : row.integer(5);
            line.lineTotal = row.integer(6);
            line.purchasePrice = row.integer(7);
            line.lineDiscount = row.optionalInteger(8);
            line.countsInMargins = !row.isNull(6) && !row.isNull(7) && !(row.isNull(4) && row.isNull(5));
            if (!withLines) {
                countLine(line, *current, *days[current->day]);
                return;
            }
            line.productId = texts(row.utf8(2));
            line.productName = texts(row.utf8(3));
            if (current->discount == 0)
                addWholeLine(line, *current, *days[current->day], groups[size_t(current->day)]);
            else
                waiting.push_back(line);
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
                              const QString method = methods(row.utf8(2));
                              const qint64 amount = row.integer(3);
                              day.collected += core::PaymentVentilation::ofMethod(method, amount);
                              day.received += amount;
                              addMethod(day.paymentMethods, method, amount, {row.integer(0), 0});
                          });

    Days result;
    result.reserve(days.size());
    for (qsizetype i = 0; i < days.size(); ++i) {
        if (withLines) {
            days[i]->products = groupsOf(groups[size_t(i)].products);
            days[i]->names = groupsOf(groups[size_t(i)].names);
        }
        result.append(days[i]);
    }
    return result;
}

// Runs task(t, w) for every t in [0, tasks) on `workers` threads, this one being worker
// 0, each taking the next task left as soon as it is done with one. After a failure no
// task is started; the first failure is thrown once every thread has stopped.
template<class Task>
void shareOut(qsizetype tasks, qsizetype workers, const Task &task)
{
    std::atomic<qsizetype> next{0};
    std::vector<std::exception_ptr> errors(static_cast<size_t>(workers));
    const auto work = [&](qsizetype worker) {
        try {
            for (qsizetype t = next++; t < tasks; t = next++)
                task(t, worker);
        } catch (...) {
            errors[size_t(worker)] = std::current_exception();
            next = tasks;
        }
    };
    std::vector<std::thread> threads;
    for (qsizetype w = 1; w < workers; ++w)
        threads.emplace_back(work, w);
    work(0);
    for (std::thread &thread : threads)
        thread.join();
    for (const std::exception_ptr &error : errors) {
        if (error)
            std::rethrow_exception(error);
    }
}

// How many connections or threads share a piece of work of `items` items, `perPart` at
// least for each: one at least, the caller's.
qsizetype partsFor(qsizetype items, qsizetype perPart)
{
    return std::max<qsizetype>(
        1, std::min({kReadingParts, qsizetype(std::max(1, QThread::idealThreadCount())), items / perPart}));
}

} // namespace

ReportDayCache::ReportDayCache(qint64 budgetBytes)
    : m_budgetBytes(std::max<qint64>(0, budgetBytes))
{
}

ReportDayCache::~ReportDayCache() = default;

ReportDayCache &ReportDayCache::of(SqlConnection &connection)
{
    return connection.companion<ReportDayCache>([] { return new ReportDayCache; });
}

void ReportDayCache::setBudget(qint64 bytes)
{
    m_budgetBytes = std::max<qint64>(0, bytes);
    holdToBudget();
    releaseFreedMemory();
}

Days ReportDayCache::days(SqlConnection &connection, const QDate &first, const QDate &last, DayDetail detail)
{
    // What the callers of earlier reads let go of since.
    releaseFreedMemory();
    Days result = knownDays(connection, first, last, detail);
    holdToBudget();
    releaseFreedMemory();
    return result;
}

Days ReportDayCache::knownDays(SqlConnection &connection, const QDate &first, const QDate &last, DayDetail detail)
{
    if (connection.inTransaction() || !connection.writtenTables().isEmpty())
        return read(connection, first, last, detail, false);
    const auto knownEnough = [this, detail](const QDate &day) {
        const auto known = m_days.find(day);
        if (known == m_days.end() || (detail == DayDetail::Lines && !known->second.figures->withLines))
            return m_days.end();
        return known;
    };
    Days days;
    QDate day = first;
    while (day <= last) {
        const auto known = knownEnough(day);
        if (known != m_days.end()) {
            days.append(known->second.figures);
            used(day);
            day = day.addDays(1);
            continue;
        }
        // The run of missing days that starts here, read at once.
        QDate runLast = day;
        while (runLast < last && knownEnough(runLast.addDays(1)) == m_days.end())
            runLast = runLast.addDays(1);
        const Days run = read(connection, day, runLast, detail, true);
        for (qsizetype i = 0; i < run.size(); ++i) {
            keep(m_days, day.addDays(i), run.at(i));
            days.append(run.at(i));
        }
        day = runLast.addDays(1);
    }
    return days;
}

Days ReportDayCache::blocks(SqlConnection &connection, const QDate &first, const QDate &last, DayDetail detail)
{
    releaseFreedMemory();
    if (connection.inTransaction() || !connection.writtenTables().isEmpty())
        return read(connection, first, last, detail, false);
    // The whole months and the loose days between them, as ranges of the days; a month
    // without its sum is summed below.
    struct Block
    {
        QDate month; // the first day of a whole month; null for loose days
        qsizetype at = 0;
        qsizetype count = 0;
        std::shared_ptr<const DayFigures> sum;
    };
    std::vector<Block> layout;
    std::vector<size_t> unsummed;
    QDate day = first;
    while (day <= last) {
        const QDate monthEnd = day.addMonths(1).addDays(-1);
        if (day.day() != 1 || monthEnd > last) {
            // The loose days up to the next whole month, or to the end.
            const QDate runLast = std::min(last, QDate(day.year(), day.month(), 1).addMonths(1).addDays(-1));
            layout.push_back({QDate(), first.daysTo(day), day.daysTo(runLast) + 1, nullptr});
            day = runLast.addDays(1);
            continue;
        }
        Block block{day, first.daysTo(day), day.daysTo(monthEnd) + 1, nullptr};
        const auto known = m_months.find(day);
        if (known == m_months.end() || (detail == DayDetail::Lines && !known->second.figures->withLines)) {
            unsummed.push_back(layout.size());
        } else {
            block.sum = known->second.figures;
            used(day);
        }
        layout.push_back(std::move(block));
        day = monthEnd.addDays(1);
    }

    // The days that the blocks without a sum need, each stretch of such blocks at once,
    // so that its missing days are read in one go (in parts at once), not month by month.
    Days all(first.daysTo(last) + 1);
    for (size_t b = 0; b < layout.size();) {
        if (layout[b].sum) {
            ++b;
            continue;
        }
        size_t e = b;
        while (e < layout.size() && !layout[e].sum)
            ++e;
        const qsizetype at = layout[b].at;
        const qsizetype count = layout[e - 1].at + layout[e - 1].count - at;
        const Days stretch = knownDays(connection, first.addDays(at), first.addDays(at + count - 1), detail);
        std::copy(stretch.cbegin(), stretch.cend(), all.begin() + at);
        b = e;
    }

    // Summing the groups of a month's days is the long part: months are then summed at
    // once, on threads of their own.
    std::vector<std::shared_ptr<const DayFigures>> sums(unsummed.size());
    const bool heavy = detail == DayDetail::Lines;
    shareOut(qsizetype(unsummed.size()), heavy ? partsFor(qsizetype(unsummed.size()), 1) : 1,
             [&](qsizetype m, qsizetype) {
                 const Block &block = layout[unsummed[size_t(m)]];
                 sums[size_t(m)] = newFigures(sumOfDays(all.mid(block.at, block.count)));
             });
    for (size_t m = 0; m < unsummed.size(); ++m) {
        Block &block = layout[unsummed[m]];
        block.sum = sums[m];
        keep(m_months, block.month, sums[m]);
    }

    Days blocks;
    for (const Block &block : layout) {
        if (block.month.isNull())
            blocks.append(all.mid(block.at, block.count));
        else
            blocks.append(block.sum);
    }
    // The days not kept go now, before what is past the budget is dropped with them.
    all = Days();
    sums.clear();
    for (Block &block : layout)
        block.sum.reset();
    holdToBudget();
    releaseFreedMemory();
    return blocks;
}

void ReportDayCache::onCommitted(const ChangeSet &changes)
{
    for (const QLatin1StringView table :
         {QLatin1StringView("sales"), QLatin1StringView("sale_items"), QLatin1StringView("sale_payments")}) {
        const QString name(table);
        if (changes.tables.contains(name) && !changes.datedTables.contains(name)) {
            forgetAll();
            return;
        }
    }
    for (const QDate &day : changes.days) {
        if (const auto known = m_days.find(day); known != m_days.end())
            drop(m_days, known);
        if (const auto sum = m_months.find(QDate(day.year(), day.month(), 1)); sum != m_months.end())
            drop(m_months, sum);
    }
}

void ReportDayCache::keep(std::map<QDate, Kept> &kept, const QDate &key, std::shared_ptr<const DayFigures> figures)
{
    const qint64 bytes = estimatedBytes(*figures);
    const auto [at, made] = kept.try_emplace(key);
    MonthUse &use = m_use[QDate(key.year(), key.month(), 1)];
    if (!made) {
        use.bytes -= at->second.bytes;
        m_keptBytes -= at->second.bytes;
    }
    at->second = Kept{std::move(figures), bytes};
    use.bytes += bytes;
    m_keptBytes += bytes;
    use.lastUse = ++m_uses;
}

std::map<QDate, ReportDayCache::Kept>::iterator ReportDayCache::drop(std::map<QDate, Kept> &kept,
                                                                     std::map<QDate, Kept>::iterator at)
{
    const QDate month(at->first.year(), at->first.month(), 1);
    const auto use = m_use.find(month);
    if (use != m_use.end()) {
        use->second.bytes -= at->second.bytes;
        if (use->second.bytes <= 0)
            m_use.erase(use);
    }
    m_keptBytes -= at->second.bytes;
    return kept.erase(at);
}

void ReportDayCache::dropMonth(const QDate &month)
{
    const QDate next = month.addMonths(1);
    for (auto at = m_days.lower_bound(month); at != m_days.end() && at->first < next;)
        at = drop(m_days, at);
    if (const auto sum = m_months.find(month); sum != m_months.end())
        drop(m_months, sum);
}

void ReportDayCache::used(const QDate &day)
{
    const auto use = m_use.find(QDate(day.year(), day.month(), 1));
    if (use != m_use.end())
        use->second.lastUse = ++m_uses;
}

void ReportDayCache::holdToBudget()
{
    if (m_keptBytes <= m_budgetBytes)
        return;
    std::vector<std::pair<quint64, QDate>> byAge;
    byAge.reserve(m_use.size());
    for (const auto &[month, use] : m_use)
        byAge.emplace_back(use.lastUse, month);
    std::sort(byAge.begin(), byAge.end());
    // First the days of the months whose sum stands for them in every figure summed
    // over whole months (the longer periods): only figures shown day by day read them
    // again. Then whole months.
    for (const auto &[lastUse, month] : byAge) {
        if (m_keptBytes <= m_budgetBytes)
            return;
        if (!m_months.contains(month))
            continue;
        const QDate next = month.addMonths(1);
        for (auto at = m_days.lower_bound(month); at != m_days.end() && at->first < next;)
            at = drop(m_days, at);
    }
    for (const auto &[lastUse, month] : byAge) {
        if (m_keptBytes <= m_budgetBytes)
            return;
        dropMonth(month);
    }
}

void ReportDayCache::forgetAll()
{
    m_days.clear();
    m_months.clear();
    m_use.clear();
    m_keptBytes = 0;
}

Days ReportDayCache::read(SqlConnection &connection, const QDate &first, const QDate &last, DayDetail detail,
                          bool committedOnly)
{
    const bool withLines = detail == DayDetail::Lines;
    const DayBounds bounds(first, first.daysTo(last) + 1);
    // A long run of days is shared between reading connections: the days are
    // independent of each other. Only committed rows can be read that way, and only
    // from a file (a database in memory has no second connection).
    const qsizetype parts = committedOnly ? partsFor(bounds.count(), kDaysPerPart) : 1;
    if (parts <= 1 || !openReaders(connection, int(parts) - 1))
        return readRun(connection, bounds, m_fees, withLines);

    const qsizetype runCount = std::min(bounds.count(), parts * kRunsPerPart);
    std::vector<DayBounds> runs;
    for (qsizetype r = 0; r < runCount; ++r)
        runs.emplace_back(bounds, bounds.count() * r / runCount, bounds.count() * (r + 1) / runCount);
    std::vector<Days> results(static_cast<size_t>(runCount));
    shareOut(runCount, parts, [&](qsizetype r, qsizetype worker) {
        SqlConnection &reader = worker == 0 ? connection : *m_readers[size_t(worker - 1)];
        results[size_t(r)] = readRun(reader, runs[size_t(r)], m_fees, withLines);
    });
    Days days;
    days.reserve(bounds.count());
    for (const Days &run : results)
        days.append(run);
    return days;
}

bool ReportDayCache::openReaders(SqlConnection &connection, int count)
{
    if (int(m_readers.size()) >= count)
        return true;
    if (m_noReaders)
        return false;
    const QString file = connection.filePath();
    if (file.isEmpty()) {
        m_noReaders = true;
        return false;
    }
    try {
        while (int(m_readers.size()) < count) {
            std::unique_ptr<SqlConnection> reader = SqlConnection::open(file);
            // A reader goes once through its days' pages: it copies each page into a
            // small cache rather than mapping the file or keeping a large cache, whose
            // memory would have to be mapped in page by page, and the threads of one
            // program take their turn to map memory, not copy.
            reader->executeScript(QStringLiteral("PRAGMA query_only = ON; PRAGMA cache_size = 64;"));
            m_readers.push_back(std::move(reader));
        }
    } catch (const std::exception &error) {
        // The days are then read on the one connection, as they can always be.
        qWarning("A second connection for the reports could not be opened: %s", error.what());
        m_readers.clear();
        m_noReaders = true;
        return false;
    }
    return true;
}

qint64 estimatedBytes(const DayFigures &figures)
{
    // The figures, and the block that counts their holders.
    constexpr qint64 kOwnBytes = qint64(sizeof(DayFigures)) + 32;
    return kOwnBytes + methodsBytes(figures.paymentMethods) + methodsBytes(figures.wholeSaleMethods)
        + groupsBytes(figures.products) + groupsBytes(figures.names);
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
