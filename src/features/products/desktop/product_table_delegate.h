#pragma once

#include "ui/product_photo_cache.h"

#include <QStyledItemDelegate>

namespace korvi::products {

// Draws the cells of the product table from the roles of ProductTableModel: the
// picture and the name in "Produit", the status pill in "Statut", the other texts
// aligned as the model says; the row of the selected product is tinted.
class ProductTableDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    static constexpr int thumbSide = 28;

    explicit ProductTableDelegate(QObject *parent = nullptr);

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;

private:
    ui::ProductPhotoCache m_photos;
};

} // namespace korvi::products
