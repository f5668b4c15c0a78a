/*
 * Builds what one product card shows from a catalogue entry, then derives the stock badge and the
 * detail line that the card delegate paints. CategoryLookup::of indexes the categories by id once
 * per category list, and productCardItem resolves each product's category through it. A product
 * whose category id is not in the list therefore gets neither a category name nor its emoji.
 */
#include "features/products/catalogue/product_card_item.h"

#include "core/catalog/emoji.h"
#include "core/format/quantity_format.h"
#include "l10n/app_localizations.h"
#include "ui/app_colors.h"

namespace korvi::products {

using namespace Qt::StringLiterals;

CategoryLookup CategoryLookup::of(const QList<data::Category> &categories)
{
    CategoryLookup lookup;
    for (const data::Category &category : categories) {
        // A repeated id keeps the last category's name, since insert replaces.
        lookup.names.insert(category.id, category.name);
        // Empty icons are not stored, so icon() yields nothing for them and the thumbnail has no
        // category emoji to fall back on.
        if (category.icon && !category.icon->isEmpty())
            lookup.icons.insert(category.id, *category.icon);
    }
    return lookup;
}

std::optional<QString> CategoryLookup::name(const std::optional<QString> &id) const
{
    // A product without a category yields nothing, without a lookup.
    if (!id)
        return std::nullopt;
    const auto found = names.constFind(*id);
    return found == names.cend() ? std::nullopt : std::optional<QString>(*found);
}

std::optional<QString> CategoryLookup::icon(const std::optional<QString> &id) const
{
    if (!id)
        return std::nullopt;
    const auto found = icons.constFind(*id);
    return found == icons.cend() ? std::nullopt : std::optional<QString>(*found);
}

ProductCardItem productCardItem(const CatalogueEntry &entry, const CategoryLookup &categories)
{
    const data::Product &product = entry.product;
    ProductCardItem item;
    item.productId = product.id;
    item.barcode = product.barcode;
    item.categoryName = categories.name(product.categoryId);
    item.emoji = categories.icon(product.categoryId);
    item.name = entry.displayName;
    item.photoPath = product.photoPath;
    item.price = product.salePrice;
    item.status = entry.status;
    item.stockMilli = entry.stockMilli;
    // The emoji guessed from the product's name comes first; only when there is none does the
    // category icon stand in.
    item.thumbEmoji = core::emojiForProduct(product.name);
    if (!item.thumbEmoji)
        item.thumbEmoji = item.emoji;
    item.unit = entry.unit;
    return item;
}

StockBadge stockBadgeFor(core::StockStatus status, qint64 stockMilli, const std::optional<QString> &unit)
{
    const l10n::AppLocalizations &texts = l10n::AppLocalizations::of();
    QString quantity = core::formatQty(stockMilli);
    // A unit made only of spaces adds nothing, so the badge never ends with a stray space.
    const QString trimmedUnit = unit.value_or(QString()).trimmed();
    if (!trimmedUnit.isEmpty())
        quantity += u' ' + trimmedUnit;
    switch (status) {
    case core::StockStatus::rupture:
        return {texts.productsV2BadgeOut(quantity), ui::colors::dangerRed, ui::colors::cardGround};
    case core::StockStatus::faible:
        return {texts.productsV2BadgeLow(quantity), ui::colors::watchOrange, ui::colors::watchTint};
    // bas and ok share the OK badge; only rupture and faible get warning colours.
    case core::StockStatus::bas:
    case core::StockStatus::ok:
        break;
    }
    return {texts.productsV2BadgeOk(quantity), ui::colors::successText, ui::colors::goodTint};
}

CardDetailLine cardDetailLine(const ProductCardItem &item)
{
    CardDetailLine line;
    const QString name = item.categoryName.value_or(QString());
    const QString barcode = item.barcode.value_or(QString());
    if (!name.isEmpty())
        line.category = item.emoji ? *item.emoji + u' ' + name : name;
    // The separator needs both parts, so a lone barcode or a lone category has no dangling " · ".
    if (!name.isEmpty() && !barcode.isEmpty())
        line.separator = u" · "_s;
    line.barcode = barcode;
    return line;
}

} // namespace korvi::products
