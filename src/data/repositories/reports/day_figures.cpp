/*
 * Sums the figures of single days into those of a run of days, and builds each report list from
 * them. Scalar totals are added in Wide. Method and line groups are merged by key, keeping the
 * earliest first sighting, and are clamped to 64 bits only when a list is produced. Every list is
 * first put in first-seen order and then stable-sorted largest first, so equal amounts keep the
 * order in which the plain reads would meet them.
 */
#include "data/repositories/reports/day_figures.h"

#include <algorithm>

namespace korvi::data::internal {

using core::internal::clampToInt64;

namespace {

// Groups of the days merged by key, each with its earliest first sighting and the sum
// of its figures.
QHash<QString, LineGroup> mergeGroups(const Days &days, QHash<QString, LineGroup> DayFigures::*member)
{
    QHash<QString, LineGroup> merged;
    for (const auto &day : days) {
        for (auto it = ((*day).*member).cbegin(); it != ((*day).*member).cend(); ++it) {
            auto found = merged.find(it.key());
            if (found == merged.end()) {
                merged.insert(it.key(), it.value());
                continue;
            }
            LineGroup &group = *found;
            // The lower rowid wins both the position and the name. For example, day A has
            // firstItem 40 "Tea" and day B has firstItem 12 "Tea 250g"; the merged group has 12
            // and "Tea 250g", while the quantities and money of both are added.
            if (it->firstItem < group.firstItem) {
                group.firstItem = it->firstItem;
                group.name = it->name;
            }
            group.qtyMilli += it->qtyMilli;
            group.net += it->net;
            group.margin += it->margin;
            group.lineTotal += it->lineTotal;
        }
    }
    return merged;
}

QHash<QString, MethodFigures> mergeMethods(const Days &days, QHash<QString, MethodFigures> DayFigures::*member)
{
    QHash<QString, MethodFigures> merged;
    for (const auto &day : days) {
        for (auto it = ((*day).*member).cbegin(); it != ((*day).*member).cend(); ++it) {
            auto found = merged.find(it.key());
            if (found == merged.end()) {
                merged.insert(it.key(), it.value());
                continue;
            }
            found->amount += it->amount;
            // FirstSeen compares as a pair, row then part, so {12, 1} < {12, 3} < {15, 0}.
            found->first = std::min(found->first, it->first);
        }
    }
    return merged;
}

// The keys of `groups` in the order they were first met.
template<class Map, class First>
QList<QString> inFirstSeenOrder(const Map &groups, First first)
{
    // The keys are sorted by their first sighting rather than by hash order, so that the later
    // stable sort has a defined order to keep for ties.
    QList<QString> keys = groups.keys();
    std::sort(keys.begin(), keys.end(),
              [&](const QString &a, const QString &b) { return first(groups.value(a)) < first(groups.value(b)); });
    return keys;
}

// Largest first; equal ones keep the order in which they were first met.
template<class T, class Key>
void sortLargestFirst(QList<T> &list, Key key)
{
    std::stable_sort(list.begin(), list.end(), [&key](const T &a, const T &b) { return key(a) > key(b); });
}

} // namespace

// The totals stay in Wide without clamping, so the sum is itself a DayFigures that can be summed
// again or read like a day.
DayFigures sumOfDays(const Days &days)
{
    DayFigures sum;
    for (const auto &day : days) {
        sum.salesCount += day->salesCount;
        sum.revenue += day->revenue;
        sum.lineMargins += day->lineMargins;
        sum.fees += day->fees;
        sum.discountsTaken += day->discountsTaken;
        sum.receivable += day->receivable;
        sum.collected += day->collected;
        sum.received += day->received;
    }
    sum.paymentMethods = mergeMethods(days, &DayFigures::paymentMethods);
    sum.wholeSaleMethods = mergeMethods(days, &DayFigures::wholeSaleMethods);
    // all_of over an empty list is true, so an empty run counts as having lines, with empty
    // groups. If any day lacks lines, products and names stay empty rather than partial.
    sum.withLines = std::all_of(days.cbegin(), days.cend(), [](const auto &day) { return day->withLines; });
    if (sum.withLines) {
        sum.products = mergeGroups(days, &DayFigures::products);
        sum.names = mergeGroups(days, &DayFigures::names);
    }
    return sum;
}

PeriodSummary summaryOfDays(const Days &days)
{
    Wide revenue = 0;
    Wide lineMargins = 0;
    Wide fees = 0;
    Wide discountsTaken = 0;
    Wide receivable = 0;
    PeriodSummary summary;
    // PaymentVentilation accumulates per method through +=, and its total() is taken once after
    // the loop.
    core::PaymentVentilation collected;
    for (const auto &day : days) {
        summary.salesCount += day->salesCount;
        revenue += day->revenue;
        lineMargins += day->lineMargins;
        fees += day->fees;
        discountsTaken += day->discountsTaken;
        receivable += day->receivable;
        collected += day->collected;
    }
    // Each figure is clamped separately, so an overflow in one does not affect the others.
    summary.revenue = clampToInt64(revenue);
    // Each part at 64 bits first, as the plain reads bring them.
    summary.grossProfit
        = clampToInt64(Wide(clampToInt64(lineMargins)) + clampToInt64(fees) - clampToInt64(discountsTaken));
    summary.receivable = clampToInt64(receivable);
    summary.collected = collected.total();
    return summary;
}

qint64 receivedOn(const DayFigures &day)
{
    return clampToInt64(day.received);
}

QList<PaymentSlice> paymentBreakdownOfDays(const Days &days)
{
    const QHash<QString, MethodFigures> payments = mergeMethods(days, &DayFigures::paymentMethods);
    const QHash<QString, MethodFigures> whole = mergeMethods(days, &DayFigures::wholeSaleMethods);
    // The methods of the payment rows first, then those only sales paid whole used.
    const auto firstOf = [](const MethodFigures &figures) { return figures.first; };
    QList<PaymentSlice> slices;
    for (const QString &method : inFirstSeenOrder(payments, firstOf))
        slices.append(PaymentSlice{method, 0});
    for (const QString &method : inFirstSeenOrder(whole, firstOf)) {
        // A method used both by payment rows and by sales paid whole is listed once, at its place
        // among the payment rows.
        if (!payments.contains(method))
            slices.append(PaymentSlice{method, 0});
    }
    for (PaymentSlice &slice : slices)
        slice.amount = clampToInt64(payments.value(slice.method).amount + whole.value(slice.method).amount);
    sortLargestFirst(slices, [](const PaymentSlice &slice) { return slice.amount; });
    return slices;
}

QList<CategorySlice> categoryBreakdownOfDays(const Days &days, const QHash<QString, std::optional<QString>> &categories)
{
    const QHash<QString, LineGroup> products = mergeGroups(days, &DayFigures::products);
    struct Category
    {
        std::optional<QString> id;
        qint64 first = 0;
        Wide revenue = 0;
    };
    // Keyed by the category id, "" standing for none (a category id is never empty).
    QHash<QString, Category> byCategory;
    for (auto it = products.cbegin(); it != products.cend(); ++it) {
        // A product missing from `categories` falls in the same slice as a product known to have
        // no category.
        const std::optional<QString> category = categories.value(it.key(), std::nullopt);
        // The prefix makes every real category's key non-empty, so it can never meet the "" of
        // none.
        const QString key = category ? QStringLiteral("+") + *category : QString();
        auto found = byCategory.find(key);
        if (found == byCategory.end())
            found = byCategory.insert(key, Category{category, it->firstItem, 0});
        found->first = std::min(found->first, it->firstItem);
        // The revenue is summed from lineTotal, so it is before sale discounts, unlike the net of
        // the product lists.
        found->revenue += it->lineTotal;
    }
    QList<Category> ordered = byCategory.values();
    // This orders the categories by first sighting, so that equal revenues keep that order in the
    // stable sort below.
    std::sort(ordered.begin(), ordered.end(), [](const Category &a, const Category &b) { return a.first < b.first; });
    QList<CategorySlice> slices;
    for (const Category &category : ordered)
        slices.append(CategorySlice{category.id, clampToInt64(category.revenue)});
    sortLargestFirst(slices, [](const CategorySlice &slice) { return slice.revenue; });
    return slices;
}

QList<TopProduct> topProductsOfDays(const Days &days)
{
    const QHash<QString, LineGroup> names = mergeGroups(days, &DayFigures::names);
    QList<TopProduct> products;
    for (const QString &name : inFirstSeenOrder(names, [](const LineGroup &group) { return group.firstItem; })) {
        const LineGroup &group = names[name];
        products.append(TopProduct{name, clampToInt64(group.qtyMilli), clampToInt64(group.net)});
    }
    // Products are ranked by quantity; only the first five are kept, and ties are broken by first
    // sighting.
    sortLargestFirst(products, [](const TopProduct &product) { return product.qtyMilli; });
    if (products.size() > 5)
        products.resize(5);
    return products;
}

QList<ProductRevenue> productRevenueOfDays(const Days &days, const QHash<QString, QString> &names)
{
    const QHash<QString, LineGroup> groups = mergeGroups(days, &DayFigures::products);
    QList<ProductRevenue> products;
    for (const QString &id : inFirstSeenOrder(groups, [](const LineGroup &group) { return group.firstItem; })) {
        const LineGroup &group = groups[id];
        // The catalogue name takes precedence; the name on the product's earliest line is used
        // only when the id is not in `names`.
        products.append(ProductRevenue{id, names.value(id, group.name), clampToInt64(group.qtyMilli),
                                       clampToInt64(group.net), clampToInt64(group.margin)});
    }
    sortLargestFirst(products, [](const ProductRevenue &product) { return product.revenue; });
    return products;
}

// Only days that carry lines contribute ids, since their products are filled only then.
QSet<QString> soldProductIdsOfDays(const Days &days)
{
    QSet<QString> ids;
    for (const auto &day : days) {
        for (auto it = day->products.cbegin(); it != day->products.cend(); ++it)
            ids.insert(it.key());
    }
    return ids;
}

std::pair<qint64, qint64> productFiguresOfDays(const Days &days, const QString &productId)
{
    Wide qty = 0;
    Wide net = 0;
    for (const auto &day : days) {
        const auto found = day->products.constFind(productId);
        // Days without that product are skipped; a product sold on none of the days gives (0, 0).
        if (found == day->products.cend())
            continue;
        qty += found->qtyMilli;
        net += found->net;
    }
    return {clampToInt64(qty), clampToInt64(net)};
}

} // namespace korvi::data::internal
