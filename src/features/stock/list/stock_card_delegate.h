#pragma once

#include "ui/product_photo_cache.h"

#include <QStyledItemDelegate>

namespace korvi::stock {

class StockCardModel;

// Draws one card of the stock overview: the picture, the display name, "Stock : "
// with the quantity in the status colour and the threshold, and the status pill on
// the right; the border takes the status's colour family.
class StockCardDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    static constexpr int cardHeight = 78;
    static constexpr int gap = 10;

    StockCardDelegate(const StockCardModel *model, QObject *parent = nullptr);

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;

private:
    const StockCardModel *m_model;
    ui::ProductPhotoCache m_photos;
};

} // namespace korvi::stock
