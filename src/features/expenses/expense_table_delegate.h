#pragma once

#include <QRect>
#include <QStyledItemDelegate>
#include <QWidget>

namespace korvi::expenses {

// Where the columns of the month table stand in a row of the given rectangle; the
// header and the rows share it so that they line up.
struct ExpenseTableColumns
{
    QRect date;
    QRect label;
    QRect category;
    QRect source;
    QRect amount;
    QRect menu;

    static ExpenseTableColumns in(const QRect &row);
};

// One row of the month table: date, label, category pill, source pill, amount and the
// menu button (drawn only for an expense that can still change). A click on the menu
// button asks for the row's actions.
class ExpenseTableDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    static constexpr int rowHeight = 52;

    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;

signals:
    void actionsRequested(const QModelIndex &index, const QPoint &globalPos);

protected:
    bool editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                     const QModelIndex &index) override;
};

// The titles above the month table's columns.
class ExpenseTableHeader : public QWidget
{
    Q_OBJECT

public:
    explicit ExpenseTableHeader(QWidget *parent = nullptr);

    QSize sizeHint() const override { return {400, 40}; }

protected:
    void paintEvent(QPaintEvent *event) override;
};

} // namespace korvi::expenses
