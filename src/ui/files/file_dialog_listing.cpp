#include "ui/files/file_dialog_listing.h"

#include "core/appinfo/shop_file_name.h"

#include <QFileSystemModel>
#include <QLocale>

namespace korvi::ui {

namespace {

// The file model's columns.
constexpr int sizeColumn = 1;
constexpr int modifiedColumn = 3;

} // namespace

FileDialogListing::FileDialogListing(QObject *parent)
    : QSortFilterProxyModel(parent)
{
    setObjectName(QStringLiteral("fileDialogListing"));
}

QVariant FileDialogListing::data(const QModelIndex &index, int role) const
{
    const auto *files = qobject_cast<const QFileSystemModel *>(sourceModel());
    if (!files || role != Qt::DisplayRole || (index.column() != sizeColumn && index.column() != modifiedColumn))
        return QSortFilterProxyModel::data(index, role);
    const QModelIndex source = mapToSource(index);
    if (index.column() == modifiedColumn)
        return QLocale().toString(files->lastModified(source), QLocale::ShortFormat);
    // A folder has no size, as in the file model.
    return files->isDir(source) ? QString() : QLocale().formattedDataSize(files->size(source));
}

void FileDialogListing::sort(int column, Qt::SortOrder order)
{
    if (sourceModel())
        sourceModel()->sort(column, order);
}

Qt::ItemFlags FileDialogListing::flags(const QModelIndex &index) const
{
    return QSortFilterProxyModel::flags(index) & ~(Qt::ItemIsEditable | Qt::ItemIsDropEnabled);
}

// The file model's setData() renames the file.
bool FileDialogListing::setData(const QModelIndex &, const QVariant &, int)
{
    return false;
}

bool FileDialogListing::canDropMimeData(const QMimeData *, Qt::DropAction, int, int, const QModelIndex &) const
{
    return false;
}

bool FileDialogListing::dropMimeData(const QMimeData *, Qt::DropAction, int, int, const QModelIndex &)
{
    return false;
}

Qt::DropActions FileDialogListing::supportedDropActions() const
{
    return Qt::IgnoreAction;
}

// A row dragged out of a dialog carries the file's address: a receiver given a move (a
// file manager) would move the file away. Copy only: the dialog's views, which move
// their own rows only, then offer no move at all.
Qt::DropActions FileDialogListing::supportedDragActions() const
{
    return Qt::CopyAction;
}

bool FileDialogListing::filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const
{
    const auto *files = qobject_cast<const QFileSystemModel *>(sourceModel());
    if (!files)
        return true;
    const QModelIndex row = files->index(sourceRow, 0, sourceParent);
    return files->isDir(row) || !core::isShopDatabaseFile(files->filePath(row));
}

} // namespace korvi::ui
