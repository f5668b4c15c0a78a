#pragma once

#include <QString>

class QFileDialog;
class QWidget;

namespace korvi::ui {

// The program's file dialogs. Every open or save dialog goes through here, so that all
// of them:
// - are Qt's own widget dialog, never a native or portal one that would list the
//   folder outside the program's control;
// - type the listed files by name only (NameOnlyIconProvider): the shop file lives in
//   the documents folder, and reading it from outside SQLite drops SQLite's locks;
// - give the keyboard back to the page that opened them when they close, so that
//   Escape and the page's keys work without a click.

// Where a save dialog starts: `suggestedFileName` in the documents folder (the folder
// alone when the name is empty). A name that carries a folder keeps it.
QString saveDialogStartPath(const QString &suggestedFileName);

// Runs `dialog` as described above (the caller sets its title, mode and filters) and
// returns what exec() returns.
int execFileDialog(QFileDialog &dialog);

// The file the user chose to open, or an empty text when the dialog was closed.
// `parent` is the page that asks; it may be null (the active window is then used).
QString chooseFileToOpen(QWidget *parent, const QString &title, const QString &filter = QString());

// The path the user chose to save to, or an empty text when the dialog was closed. The
// dialog starts at saveDialogStartPath(suggestedFileName).
QString chooseFileToSave(QWidget *parent, const QString &title, const QString &suggestedFileName,
                         const QString &filter = QString());

} // namespace korvi::ui
