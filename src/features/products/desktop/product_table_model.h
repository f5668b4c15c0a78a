#pragma once

#include "features/products/catalogue/catalogue_entry.h"
#include "features/products/catalogue/product_card_item.h"
#include "features/products/desktop/product_table_rows.h"

#include <QAbstractTableModel>
#include <QList>
#include <memory>
#include <optional>

namespace korvi::products {

// The rows of the product table: the entries the screen shows, in its order, with
// their eight columns. Setting new rows resets the model without building anything
// per row, so 5 000 products stay fast; the view draws only the rows in sight.
class ProductTableModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    enum Role {
        ProductIdRole = Qt::UserRole + 1, // QString
        KeyRole,                          // QString, "product-row-" and the product id
        StatusRole,                       // int, core::StockStatus
        PhotoPathRole,                    // QString, the stored photo reference
        EmojiRole,                        // QString, the picture without a photo
        SelectedRole,                     // bool, the product of the detail panel
    };

    explicit ProductTableModel(QObject *parent = nullptr);

    // `entries` are every active product; `rows` the positions shown, in order.
    void setRows(std::shared_ptr<const QList<CatalogueEntry>> entries, QList<qsizetype> rows,
                 CategoryLookup categories);
    void setSort(ProductTableSort sort);
    void setSelectedProduct(const std::optional<QString> &productId);

    const CatalogueEntry &entryAt(int row) const;
    // The row showing that product, or -1.
    int rowOf(const QString &productId) const;

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    // The colour of a margin in a row: 23 % or more green, 15 % to 22 % the text
    // colour, under 15 % orange.
    static QColor marginColor(qint64 percent);
    // The status pill: its text and colours.
    static StockBadge statusPill(core::StockStatus status);

private:
    std::shared_ptr<const QList<CatalogueEntry>> m_entries;
    QList<qsizetype> m_rows;
    CategoryLookup m_categories;
    ProductTableSort m_sort;
    std::optional<QString> m_selected;
};

// The label of a column's header.
QString productTableColumnTitle(ProductTableColumn column);

} // namespace korvi::products
