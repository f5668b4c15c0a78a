#pragma once

#include "ui/product_photo_cache.h"

#include <QStyledItemDelegate>

namespace korvi::stock {

// Draws one product line of the administrator's stock screen: a 30-pixel picture, the
// display name, "Stock actuel : …" and "Seuil : …" on the right, then the actions
// button when the model shows it; a click on that button asks for the menu.
class DesktopStockProductDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    static constexpr int rowHeight = 48;
    static constexpr int menuWidth = 40;

    using QStyledItemDelegate::QStyledItemDelegate;

    // Where the actions button of a line lies.
    static QRect menuRect(const QRect &row);

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    bool editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                     const QModelIndex &index) override;

signals:
    // The actions button of the line at `index` was pressed; `at` is where (global).
    void actionsRequested(const QModelIndex &index, const QPoint &at);

private:
    ui::ProductPhotoCache m_photos;
};

} // namespace korvi::stock
