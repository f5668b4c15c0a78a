/*
 * Asks the program's two file questions through an AppFileDialog built on the asking page: an open
 * dialog for an existing file, and a save dialog that starts at a suggested name in the documents
 * folder. Each runs modally and hands back the first selected path, or an empty text when the user
 * cancels.
 */
#include "ui/files/file_dialogs.h"

#include "ui/files/app_file_dialog.h"

#include <QDir>
#include <QStandardPaths>

namespace korvi::ui {

namespace {

QString firstSelected(AppFileDialog &dialog)
{
    // A dialog accepted with nothing selected counts as closed, so callers only test for an empty
    // result.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return dialog.selectedFiles().constFirst();
}

} // namespace

QString saveDialogStartPath(const QString &suggestedFileName)
{
    const QDir documents(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
    if (suggestedFileName.isEmpty())
        return documents.absolutePath();
    // An absolute name is kept as it is, so "/tmp/a.csv" stays there while "sales.csv" lands in
    // the documents folder.
    return documents.absoluteFilePath(suggestedFileName);
}

QString chooseFileToOpen(QWidget *page, const QString &title, const QString &filter)
{
    AppFileDialog dialog(page, title, QString(), filter);
    dialog.setObjectName(QStringLiteral("openFileDialog"));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    return firstSelected(dialog);
}

QString chooseFileToSave(QWidget *page, const QString &title, const QString &suggestedFileName, const QString &filter)
{
    AppFileDialog dialog(page, title, saveDialogStartPath(suggestedFileName), filter);
    dialog.setObjectName(QStringLiteral("saveFileDialog"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    return firstSelected(dialog);
}

} // namespace korvi::ui
