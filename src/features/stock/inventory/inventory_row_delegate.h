#pragma once

#include "ui/product_photo_cache.h"

#include <QStyledItemDelegate>

namespace korvi::inventory {

// The badge of a row from its gap (counted minus expected, thousandths): "OK", "-2" or
// "+2".
QString gapBadgeText(qint64 gapMilli);

// Draws one product of an InventoryListModel: its picture, its name, the expected
// quantity with the gap badge, and the count field at the right, which opens an
// editor (decimals accepted) that hands every keystroke to the model.
class InventoryRowDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    static constexpr int rowHeight = 72;
    static constexpr int fieldWidth = 58;

    using QStyledItemDelegate::QStyledItemDelegate;

    // Where the count field of a row lies.
    static QRect fieldRect(const QRect &row);

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    void setEditorData(QWidget *editor, const QModelIndex &index) const override;
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override;
    void updateEditorGeometry(QWidget *editor, const QStyleOptionViewItem &option,
                              const QModelIndex &index) const override;

private:
    ui::ProductPhotoCache m_photos;
};

} // namespace korvi::inventory
