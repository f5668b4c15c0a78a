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

bool FileDialogListing::filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const
{
    const auto *files = qobject_cast<const QFileSystemModel *>(sourceModel());
    if (!files)
        return true;
    const QModelIndex row = files->index(sourceRow, 0, sourceParent);
    return files->isDir(row) || !core::isShopDatabaseFile(files->filePath(row));
}

} // namespace korvi::ui
