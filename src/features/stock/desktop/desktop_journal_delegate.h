#pragma once

#include <QList>
#include <QRect>
#include <QStyledItemDelegate>
#include <QWidget>

namespace korvi::stock {

// The columns of the journal within `row`: date (118), product (flexible), movement
// (100), quantity (74), reason (flexible), supplier (110), by (100).
enum class JournalColumn { date, product, kind, quantity, reason, supplier, by };
QList<QRect> journalColumns(const QRect &row);

// The titles of the journal's columns, over the lines.
class DesktopJournalHeader : public QWidget
{
    Q_OBJECT

public:
    explicit DesktopJournalHeader(QWidget *parent = nullptr);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
};

// Draws one line of the journal of a DesktopJournalModel, 44 pixels high: the date,
// the product's emoji and name, the movement's pill coloured by its type, the signed
// quantity (red below zero, green otherwise), the reason, the supplier and the author.
class DesktopJournalDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    static constexpr int rowHeight = 44;

    using QStyledItemDelegate::QStyledItemDelegate;

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
};

} // namespace korvi::stock
