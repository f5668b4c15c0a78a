#pragma once

#include <QStyledItemDelegate>

namespace korvi::history {

// Draws one sale of a HistorySalesModel as an invoice card, 72 pixels high with a gap
// of 8 under it: a document icon, "Facture N° " and the receipt number on four digits,
// under it the sale's date and, when it has one, " · " and the customer's name; the
// total in bold at the right.
class InvoiceCardDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    static constexpr int cardHeight = 72;
    static constexpr int gap = 8;

    using QStyledItemDelegate::QStyledItemDelegate;

    // "Facture N° 0042" and "05/03/2026 · Hery" for a sale.
    static QString titleFor(qint64 receiptNumber);
    static QString subtitleFor(const QDateTime &soldAt, const std::optional<QString> &customerName);

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
};

} // namespace korvi::history
