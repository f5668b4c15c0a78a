/*
 * Completes a typed path from a file model seen through a FileDialogListing, so the shop's
 * database files never appear as suggestions. splitPath turns the typed text into the names the
 * completer walks down the model level by level, pathFromIndex rebuilds a full native path from a
 * chosen row, and completeLoadedFolder reopens the popup once the model has listed the folder
 * being typed into.
 */
#include "ui/files/file_path_completer.h"

#include "ui/files/file_dialog_listing.h"

#include <QAbstractItemView>
#include <QDir>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QWidget>

namespace korvi::ui {

FilePathCompleter::FilePathCompleter(QFileSystemModel *files, QObject *parent)
    : QCompleter(parent)
{
    setObjectName(QStringLiteral("filePathCompleter"));
    auto *listing = new FileDialogListing(this);
    listing->setSourceModel(files);
    setModel(listing);
    // Each row matches by its bare file name, so each part from splitPath is compared with one
    // name.
    setCompletionRole(QFileSystemModel::FileNameRole);
    // A folder is listed while the user types: what it holds is offered once known.
    connect(files, &QFileSystemModel::directoryLoaded, this, &FilePathCompleter::completeLoadedFolder);
}

QString FilePathCompleter::pathFromIndex(const QModelIndex &index) const
{
    // The names from the row up to the file system's root ("/", or a drive).
    QStringList names;
    for (QModelIndex row = index.siblingAtColumn(0); row.isValid(); row = row.parent())
        names.prepend(row.data(QFileSystemModel::FileNameRole).toString());
    if (names.size() <= 1)
        return names.value(0);
    QString root = names.takeFirst();
    // The root row's name may already end in a separator: names {"/", "home", "a.txt"} give
    // "/home/a.txt", not "//home/a.txt".
    if (!root.endsWith(u'/') && !root.endsWith(u'\\'))
        root += u'/';
    return QDir::toNativeSeparators(root + names.join(u'/'));
}

QStringList FilePathCompleter::splitPath(const QString &path) const
{
    const QString typed = QDir::fromNativeSeparators(path);
    QStringList parts = typed.split(u'/');
    // A leading slash splits into an empty first part; the model's root row is named "/", so
    // "/home/a" gives {"/", "home", "a"}.
    if (typed.startsWith(u'/'))
        parts[0] = QStringLiteral("/");
#ifdef Q_OS_WIN
    else if (parts.size() > 1 && parts.at(0).endsWith(u':'))
        parts[0] += u'/';
#endif
    return parts;
}

void FilePathCompleter::completeLoadedFolder(const QString &folder)
{
    QWidget *field = widget();
    if (!field || !field->hasFocus() || completionPrefix().isEmpty())
        return;
    // The folder of the typed prefix: "/home/u/Doc" gives "/home/u"; the popup is refreshed only
    // when that is the folder just listed.
    const QString typedFolder = QFileInfo(QDir::fromNativeSeparators(completionPrefix())).path();
    if (QDir::cleanPath(typedFolder) == QDir::cleanPath(QDir::fromNativeSeparators(folder)))
        complete();
}

} // namespace korvi::ui
