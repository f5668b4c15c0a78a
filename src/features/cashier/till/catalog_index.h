#pragma once

#include "data/local/tables/categories_table.h"
#include "data/local/tables/products_table.h"

#include <QHash>
#include <QList>
#include <QString>
#include <optional>

namespace korvi::cashier {

// The category selection that shows every product.
inline constexpr QStringView allCategories = u"__all__";
// At most this many products are shown for a search.
inline constexpr qsizetype searchResultLimit = 60;

// The till's view of the catalogue: the active products in list order with what the
// till reads of each many times (display name, attribute text, stock), and the
// categories' icons. Built once per change of the products or categories, so that
// typing in the search field or scanning a code reads prepared texts only.
class CatalogIndex
{
public:
    CatalogIndex() = default;
    explicit CatalogIndex(QList<data::Product> products, const QList<data::Category> &categories = {});

    const QList<data::Product> &products() const { return m_products; }
    qsizetype size() const { return m_products.size(); }
    const data::Product &at(qsizetype row) const { return m_products[row]; }
    const QString &displayNameAt(qsizetype row) const { return m_displayNames[row]; }
    // The product with that id, or null.
    const data::Product *byId(const QString &id) const;
    // The icon of the category, empty when it has none or is unknown.
    QString categoryIcon(const std::optional<QString> &categoryId) const;
    // The picture text of a product without a photo: the emoji its name suggests,
    // else its category's icon, else empty.
    QString fallbackEmoji(const QString &name, const std::optional<QString> &categoryId) const;

    // The rows shown for a query (trimmed) and a category selection: with a query,
    // the products whose name or attribute values contain it (case ignored), at most
    // searchResultLimit, whatever the category; without one, every product under
    // allCategories, else those of that category.
    QList<qsizetype> visibleRows(const QString &query, const QString &category) const;

    // The product that Enter adds for a text typed or scanned: the first whose barcode
    // equals the trimmed text exactly, else the first whose name or attribute values
    // contain it; none for a blank text or when nothing matches.
    std::optional<qsizetype> rowForEntry(const QString &text) const;

private:
    QList<qsizetype> searchRows(const QString &query, qsizetype limit) const;

    QList<data::Product> m_products;
    QList<QString> m_displayNames;
    QList<QString> m_attributeTexts;
    QHash<QString, qsizetype> m_rowById;
    QHash<QString, QString> m_categoryIcons;
};

// The row of the first of `products` whose barcode is `code` exactly, as a scanner
// types it (trimmed); none for a blank code or when no barcode matches.
std::optional<qsizetype> rowWithBarcode(const QList<data::Product> &products, const QString &code);

// The stock of a product in thousandths: stockQtyMilli, else stockQty × 1000.
qint64 stockMilliOf(const data::Product &product);

} // namespace korvi::cashier
