#pragma once

#include <QString>

class QWidget;

namespace korvi::ui {

// The program's usual file questions, each asked with an AppFileDialog.

// Where a save dialog starts: `suggestedFileName` in the documents folder (the folder
// alone when the name is empty). A name that carries a folder keeps it.
QString saveDialogStartPath(const QString &suggestedFileName);

// The file the user chose to open, or an empty text when the dialog was closed.
// `page` is the page that asks; it may be null (the active window is then used).
QString chooseFileToOpen(QWidget *page, const QString &title, const QString &filter = QString());

// The path the user chose to save to, or an empty text when the dialog was closed. The
// dialog starts at saveDialogStartPath(suggestedFileName).
QString chooseFileToSave(QWidget *page, const QString &title, const QString &suggestedFileName,
                         const QString &filter = QString());

} // namespace korvi::ui
