#pragma once

#include <QCompleter>

class QFileSystemModel;

namespace korvi::ui {

// Completes a typed path from a file model, as Qt's own completer of a path does, but
// through the FileDialogListing: the shop's database files are never suggested (the
// print dialog's output field would otherwise offer them while a path is typed into
// the documents folder).
class FilePathCompleter final : public QCompleter
{
    Q_OBJECT

public:
    // `files` stays its owner's; it must outlive the completer's use.
    FilePathCompleter(QFileSystemModel *files, QObject *parent);

    QString pathFromIndex(const QModelIndex &index) const override;
    QStringList splitPath(const QString &path) const override;

private:
    void completeLoadedFolder(const QString &folder);
};

} // namespace korvi::ui
