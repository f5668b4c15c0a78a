/*
 * Turns product and category lists into what the stock screens show: route filters, each product's
 * stock and status read through ProductQuantity, the filtered and ordered product list, summary
 * counts, card rows and per-product routes. displayedStockProducts keeps the products that pass
 * the tab filter and the search, ranks each one with stockStatusRank, then sorts by rank, name and
 * id. stockRows builds the cards from such a list and from the map that categoryIcons returns.
 */
#include "features/stock/stock_listing.h"

#include "core/catalog/emoji.h"
#include "core/format/name_collator.h"
#include "data/local/tables/product_quantity.h"

#include <QUrl>
#include <algorithm>

namespace korvi::stock {

StockFilter stockFilterFromRoute(const std::optional<QString> &filter)
{
    // An empty optional never equals a string, so a missing filter falls through to all.
    if (filter == QLatin1String("low"))
        return StockFilter::low;
    if (filter == QLatin1String("out"))
        return StockFilter::out;
    return StockFilter::all;
}

StockFilter stockFilterAfterRoute(StockFilter current, const std::optional<QString> &filter)
{
    // Any filter text, even an unknown one, replaces the current filter: "x" gives all, while an
    // absent filter keeps current.
    return filter ? stockFilterFromRoute(filter) : current;
}

qint64 productStockMilli(const data::Product &product)
{
    return data::ProductQuantity(product).stockMilli();
}

core::StockStatus productStockStatus(const data::Product &product)
{
    return data::ProductQuantity(product).stockStatus();
}

int stockStatusRank(core::StockStatus status)
{
    switch (status) {
    case core::StockStatus::rupture: return 0;
    case core::StockStatus::faible: return 1;
    // bas shares rank 2 with ok, so only rupture and faible are placed ahead of the rest.
    case core::StockStatus::bas:
    case core::StockStatus::ok: return 2;
    }
    // Reached only for a value outside the listed enumerators.
    return 2;
}

namespace {

bool passes(core::StockStatus status, StockFilter filter)
{
    switch (filter) {
    case StockFilter::all: return true;
    case StockFilter::low: return core::isStockAlert(status);
    case StockFilter::out: return status == core::StockStatus::rupture;
    }
    return true;
}

} // namespace

QList<data::Product> displayedStockProducts(const QList<data::Product> &active, StockFilter filter,
                                            const QString &searchText)
{
    // Both the query and the searchable name are lower-cased, so matching ignores case; an empty
    // or blank search keeps every product that passes the filter.
    const QString query = searchText.trimmed().toLower();
    struct Ranked
    {
        int rank;
        // Points into `active`, which outlives the sort; products are copied only once, after
        // sorting.
        const data::Product *product;
    };
    QList<Ranked> kept;
    kept.reserve(active.size());
    for (const data::Product &product : active) {
        const core::StockStatus status = productStockStatus(product);
        if (!passes(status, filter))
            continue;
        if (!query.isEmpty() && !data::productSearchableName(product).toLower().contains(query))
            continue;
        kept.append({stockStatusRank(status), &product});
    }
    // Names in French order ("ananas", "Éponge", "Zèbre"), the id settling equal names.
    const core::NameCollator names;
    // The key (rank, collated name, id) fixes the order: a rupture "Zèbre" (rank 0) comes before
    // an ok "ananas" (rank 2).
    std::stable_sort(kept.begin(), kept.end(), [&names](const Ranked &a, const Ranked &b) {
        if (a.rank != b.rank)
            return a.rank < b.rank;
        if (const int byName = names.compare(a.product->name, b.product->name); byName != 0)
            return byName < 0;
        return a.product->id < b.product->id;
    });
    QList<data::Product> shown;
    shown.reserve(kept.size());
    for (const Ranked &entry : kept)
        shown.append(*entry.product);
    return shown;
}

StockSummary stockSummary(const QList<data::Product> &active)
{
    StockSummary summary;
    // Every product adds to productCount and totalMilli; the alert and rupture tests are
    // independent, so one product can raise both attentionCount and outCount.
    for (const data::Product &product : active) {
        const data::ProductQuantity quantity(product);
        const core::StockStatus status = quantity.stockStatus();
        ++summary.productCount;
        summary.totalMilli += quantity.stockMilli();
        if (core::isStockAlert(status))
            ++summary.attentionCount;
        if (status == core::StockStatus::rupture)
            ++summary.outCount;
    }
    return summary;
}

QHash<QString, QString> categoryIcons(const QList<data::Category> &categories)
{
    QHash<QString, QString> icons;
    for (const data::Category &category : categories) {
        // Categories with no icon or an empty icon are skipped, so a lookup for them yields an
        // empty string.
        if (category.icon && !category.icon->isEmpty())
            icons.insert(category.id, *category.icon);
    }
    return icons;
}

QString stockProductEmoji(const data::Product &product, const QHash<QString, QString> &categoryIcons)
{
    if (const std::optional<QString> emoji = core::emojiForProduct(product.name))
        return *emoji;
    // A product without a category, or whose category is missing from the map, gets an empty
    // string.
    return product.categoryId ? categoryIcons.value(*product.categoryId) : QString();
}

QList<StockRow> stockRows(const QList<data::Product> &displayed, const QHash<QString, QString> &categoryIcons)
{
    QList<StockRow> rows;
    rows.reserve(displayed.size());
    for (const data::Product &product : displayed) {
        const data::ProductQuantity quantity(product);
        // A missing photo path becomes an empty string; the threshold is copied as stored.
        rows.append({product.id, stockProductEmoji(product, categoryIcons), data::productDisplayName(product),
                     product.photoPath.value_or(QString()), quantity.stockStatus(), quantity.stockMilli(),
                     product.lowStockThreshold});
    }
    return rows;
}

QString productStockRoute(const QString &action, const QString &productId)
{
    // Percent-encoding keeps characters such as '&' or spaces from breaking the query: id "a b"
    // gives "/stock/entry?productId=a%20b".
    return QStringLiteral("/stock/") + action + QStringLiteral("?productId=")
           + QString::fromLatin1(QUrl::toPercentEncoding(productId));
}

} // namespace korvi::stock
