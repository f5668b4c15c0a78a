#pragma once

#include "core/stock/stock_status.h"
#include "data/local/tables/categories_table.h"
#include "features/products/catalogue/catalogue_entry.h"

#include <QColor>
#include <QHash>
#include <QList>
#include <QString>
#include <optional>

namespace korvi::products {

// What one card of the products list shows of a product.
struct ProductCardItem
{
    QString productId;
    std::optional<QString> barcode;
    std::optional<QString> categoryName; // none when the category is not a live one
    std::optional<QString> emoji;        // the category's icon, same rule
    QString name;                        // productDisplayName
    std::optional<QString> photoPath;
    qint64 price = 0;
    core::StockStatus status = core::StockStatus::ok;
    qint64 stockMilli = 0;
    std::optional<QString> thumbEmoji;   // guessed from the name, else the category's icon
    std::optional<QString> unit;
};

// The categories by id as the lists look them up.
struct CategoryLookup
{
    QHash<QString, QString> names;
    QHash<QString, QString> icons; // only categories with an icon that is not empty

    static CategoryLookup of(const QList<data::Category> &categories);
    std::optional<QString> name(const std::optional<QString> &id) const;
    std::optional<QString> icon(const std::optional<QString> &id) const;
};

ProductCardItem productCardItem(const CatalogueEntry &entry, const CategoryLookup &categories);

// The stock badge of a card: "Rupture · ", "Faible · " or "OK · " and the quantity
// (followed by the trimmed unit when there is one), with its colours.
struct StockBadge
{
    QString text;
    QColor foreground;
    QColor background;
};

StockBadge stockBadgeFor(core::StockStatus status, qint64 stockMilli, const std::optional<QString> &unit);

// The line under a card's name: the emoji and category name, " · " when both it and
// the barcode are there, the barcode; empty without either.
struct CardDetailLine
{
    QString category; // emoji and name, or the name alone
    QString separator;
    QString barcode;

    bool isEmpty() const { return category.isEmpty() && barcode.isEmpty(); }
};

CardDetailLine cardDetailLine(const ProductCardItem &item);

} // namespace korvi::products
