#pragma once

#include <QSortFilterProxyModel>

namespace korvi::ui {

// What a file dialog shows of its folder's file model:
// - without the shop's database files (core::isShopDatabaseFile), which no dialog of the
//   program lets the user choose;
// - with sizes and modification times written in the default locale (the program's
//   French), where the file model writes them in the computer's own language.
// The rows keep the file model's order: sorting is the file model's (folders first).
// It changes no file, even when the file model is writable: nothing is edited (renamed)
// or dropped (moved, copied or linked) through it, and no row is dragged out as a move.
class FileDialogListing final : public QSortFilterProxyModel
{
    Q_OBJECT

public:
    explicit FileDialogListing(QObject *parent = nullptr);

    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

    Qt::ItemFlags flags(const QModelIndex &index) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    bool canDropMimeData(const QMimeData *data, Qt::DropAction action, int row, int column,
                         const QModelIndex &parent) const override;
    bool dropMimeData(const QMimeData *data, Qt::DropAction action, int row, int column,
                      const QModelIndex &parent) override;
    Qt::DropActions supportedDropActions() const override;
    Qt::DropActions supportedDragActions() const override;

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const override;
};

} // namespace korvi::ui
