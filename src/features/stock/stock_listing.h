#pragma once

#include "core/stock/stock_status.h"
#include "data/local/tables/categories_table.h"
#include "data/local/tables/products_table.h"

#include <QHash>
#include <QList>
#include <QString>
#include <optional>

// What the stock screens list and count, as plain values: the filters of their tabs,
// the search, the order by status, the summary figures and the rows of the cards.
namespace korvi::stock {

// The tabs of the stock screens, in order: every product, those needing attention
// (out of stock included), those out of stock.
enum class StockFilter { all = 0, low = 1, out = 2 };

// The filter a route asks for: "low" and "out" name theirs, anything else (or nothing)
// means every product.
StockFilter stockFilterFromRoute(const std::optional<QString> &filter);

// The filter once the route changed: an absent filter keeps `current`.
StockFilter stockFilterAfterRoute(StockFilter current, const std::optional<QString> &filter);

// The stock of a product in thousandths and its status against its threshold.
qint64 productStockMilli(const data::Product &product);
core::StockStatus productStockStatus(const data::Product &product);

// The order of the lists: out of stock (0), low (1), everything else (2).
int stockStatusRank(core::StockStatus status);

// The products shown for a filter and a search text, sorted by status rank then by
// raw name (code unit by code unit). The search, trimmed and lower-cased, must be
// found in the product's name and attribute values (lower-cased); the category is
// not searched.
QList<data::Product> displayedStockProducts(const QList<data::Product> &active, StockFilter filter,
                                            const QString &searchText);

// The figures over every active product, whatever the filter and the search.
struct StockSummary
{
    qint64 productCount = 0;
    qint64 totalMilli = 0; // a plain sum: negative stocks lower it
    qint64 attentionCount = 0; // out of stock or low
    qint64 outCount = 0;

    friend bool operator==(const StockSummary &, const StockSummary &) = default;
};
StockSummary stockSummary(const QList<data::Product> &active);

// The icon of each category by id (categories without one left out).
QHash<QString, QString> categoryIcons(const QList<data::Category> &categories);

// The emoji a product is drawn with: the one its name suggests, else its category's
// icon; empty when neither is found.
QString stockProductEmoji(const data::Product &product, const QHash<QString, QString> &categoryIcons);

// One card of the stock overview.
struct StockRow
{
    QString productId;
    QString emoji;
    QString name; // the display name
    QString photoPath;
    core::StockStatus status = core::StockStatus::ok;
    qint64 stockMilli = 0;
    qint64 threshold = 0;
};
QList<StockRow> stockRows(const QList<data::Product> &displayed, const QHash<QString, QString> &categoryIcons);

// The location of a per-product stock page: "/stock/" + `action` ("entry", "exit" or
// "movements") with the product id query-encoded, so that any id reads back whole.
QString productStockRoute(const QString &action, const QString &productId);

} // namespace korvi::stock
