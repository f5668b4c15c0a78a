/*
 * Turns a product list and the category list into lookup tables that the till reads many times.
 * The constructor fills display names and attribute texts in lists parallel to m_products, an
 * id-to-row hash and a category-to-icon hash. Every query answers with row numbers into
 * m_products, which callers turn into products with at() and displayNameAt(). Searching hands
 * core::searchByName the row numbers with accessors for name and attribute text, and the product
 * for Enter tries an exact barcode before a name search. The two free functions serve callers that
 * hold a plain product list rather than an index.
 */
#include "features/cashier/till/catalog_index.h"

#include "core/catalog/emoji.h"
#include "core/sale/search_by_name.h"
#include "core/stock/product_attributes.h"
#include "data/local/tables/product_quantity.h"

#include <ranges>

namespace korvi::cashier {

CatalogIndex::CatalogIndex(QList<data::Product> products, const QList<data::Category> &categories)
    : m_products(std::move(products))
{
    // Row r of each of these lists describes m_products[r]; searchRows depends on that alignment.
    m_displayNames.reserve(m_products.size());
    m_attributeTexts.reserve(m_products.size());
    m_rowById.reserve(m_products.size());
    for (qsizetype row = 0; row < m_products.size(); ++row) {
        const data::Product &product = m_products[row];
        m_displayNames.append(data::productDisplayName(product));
        m_attributeTexts.append(core::attributeValuesText(product.attributes));
        // With two products sharing an id, the later insert replaces the earlier, so byId returns
        // the later row.
        m_rowById.insert(product.id, row);
    }
    for (const data::Category &category : categories)
        m_categoryIcons.insert(category.id, category.icon.value_or(QString()));
}

const data::Product *CatalogIndex::byId(const QString &id) const
{
    const auto found = m_rowById.constFind(id);
    // The pointer aims into m_products and stays valid only as long as this index.
    return found == m_rowById.cend() ? nullptr : &m_products[*found];
}

QString CatalogIndex::categoryIcon(const std::optional<QString> &categoryId) const
{
    return categoryId ? m_categoryIcons.value(*categoryId) : QString();
}

QString CatalogIndex::fallbackEmoji(const QString &name, const std::optional<QString> &categoryId) const
{
    // A name-suggested emoji wins even when the category has an icon.
    if (std::optional<QString> emoji = core::emojiForProduct(name))
        return *emoji;
    return categoryIcon(categoryId);
}

QList<qsizetype> CatalogIndex::visibleRows(const QString &query, const QString &category) const
{
    // A query ignores the category selection entirely.
    if (!query.trimmed().isEmpty())
        return searchRows(query, searchResultLimit);
    QList<qsizetype> visible;
    const bool all = category == allCategories;
    // Only the all-categories case knows its count in advance; a single category's size is unknown
    // until the scan.
    visible.reserve(all ? m_products.size() : 0);
    for (qsizetype row = 0; row < m_products.size(); ++row) {
        if (all || m_products[row].categoryId == category)
            visible.append(row);
    }
    return visible;
}

std::optional<qsizetype> CatalogIndex::rowForEntry(const QString &text) const
{
    const QString code = text.trimmed();
    if (code.isEmpty())
        return std::nullopt;
    // A scanner types the exact code: it wins over any name that happens to contain it.
    if (const std::optional<qsizetype> scanned = rowWithBarcode(m_products, code))
        return scanned;
    // A limit of 1 is enough: only the first row the name search returns is used.
    const QList<qsizetype> named = searchRows(code, 1);
    if (named.isEmpty())
        return std::nullopt;
    return named.first();
}

QList<qsizetype> CatalogIndex::searchRows(const QString &query, qsizetype limit) const
{
    // Rows are passed as the range 0 to size minus 1, and the accessors return references into the
    // prepared lists, so no text is built during a search.
    return core::searchByName(
        std::views::iota(qsizetype(0), m_products.size()),
        [this](qsizetype row) -> const QString & { return m_products[row].name; }, query,
        [this](qsizetype row) -> const QString & { return m_attributeTexts[row]; }, limit);
}

std::optional<qsizetype> rowWithBarcode(const QList<data::Product> &products, const QString &code)
{
    // Trimmed here as well because this free function is also called with raw text, not only from
    // rowForEntry.
    const QString scanned = code.trimmed();
    if (scanned.isEmpty())
        return std::nullopt;
    // A linear scan in list order, so with duplicate barcodes the earliest row wins.
    for (qsizetype row = 0; row < products.size(); ++row) {
        if (products[row].barcode == scanned)
            return row;
    }
    return std::nullopt;
}

qint64 stockMilliOf(const data::Product &product)
{
    return data::ProductQuantity(product).stockMilli();
}

} // namespace korvi::cashier
