#pragma once

#include "core/stock/decoded_movement.h"

#include <QColor>
#include <QStyledItemDelegate>

namespace korvi::stock {

class MovementListModel;

// The colours of a movement kind's badge: text on background.
struct KindColours
{
    QColor text;
    QColor background;
};
KindColours kindColours(core::MovementKind kind);

// The text of a movement's signed quantity: "− 2,5" (U+2212) below zero, "+ 2,5" otherwise.
QString signedQuantityText(qint64 qtyMilli);

// Draws one movement of a MovementListModel as a card: product and signed quantity,
// the kind's badge and the reason, then the date, time, supplier and user.
class MovementCardDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    static constexpr int cardHeight = 96;

    explicit MovementCardDelegate(const MovementListModel *model, QObject *parent = nullptr);

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;

private:
    const MovementListModel *m_model;
};

} // namespace korvi::stock
