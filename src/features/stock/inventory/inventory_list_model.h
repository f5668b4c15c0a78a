#pragma once

#include "data/local/tables/products_table.h"

#include <QAbstractListModel>
#include <QList>
#include <QString>

namespace korvi::inventory {

class InventoryCounts;

// The visible products of the inventory, one row each, over the screen's count
// fields. The display role is the product's display name; the edit role is its count
// field's text, which setData() changes (the row's only editable value).
class InventoryListModel : public QAbstractListModel
{
    Q_OBJECT

public:
    enum Role { ExpectedRole = Qt::UserRole + 1, GapRole, EmojiRole, PhotoRole, ProductIdRole };

    InventoryListModel(InventoryCounts &counts, QObject *parent = nullptr);

    // The products shown and the emoji each one is drawn with, in order.
    void setProducts(QList<data::Product> products, QList<QString> emojis);
    const QList<data::Product> &products() const { return m_products; }
    // The row of a product, or -1.
    int rowOf(const QString &productId) const;
    // Tells the views that every row's figures may have changed (counts, stock).
    void refreshRows();

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

signals:
    // A count field was typed into.
    void countEdited(const QString &productId);

private:
    InventoryCounts &m_counts;
    QList<data::Product> m_products;
    QList<QString> m_emojis;
};

} // namespace korvi::inventory
