#pragma once

#include <QObject>

class QAbstractItemModel;
class QFileDialog;

namespace korvi::ui {

// Keeps every file listing of the program, including the dialogs and completers that Qt
// builds itself (the print dialog's output file field, its "…" chooser), from reading
// the shop's files.
//
// Qt's file models type each listed file with an icon provider that reads the file's
// first bytes when its name does not tell its type, as for the shop file and its log.
// Closing that descriptor drops SQLite's locks on them (see NameOnlyIconProvider). A
// file model lists its folder on a thread of its own and types the rows on the event
// loop as the listing comes in; a file dialog also types the file it starts on while it
// is being shown. The guard watches the application's events and, when a widget is
// polished (before it shows, so before any of that), gives every file model it finds
// the name-only provider; it gives each file dialog its FileDialogListing as well,
// makes it read-only (it renames, moves, deletes and makes nothing) and keeps it so
// while it shows, whatever options Qt or a caller set on it afterwards, and opens it
// wide enough for its detail view's columns; and a path field that Qt completes from
// a file model completes through the listing (FilePathCompleter).
class FileDialogGuard final : public QObject
{
    Q_OBJECT

public:
    // Turns off native and portal dialogs (they list folders outside the program) and
    // starts watching. Call it once the application object exists, before any dialog;
    // calling it again does nothing.
    static void install();

    // What the guard does to a dialog, done at once: a dialog of the program calls it
    // as it is built. Doing it twice does nothing more.
    static void protect(QFileDialog *dialog);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    using QObject::QObject;
    static void protectModel(QAbstractItemModel *model);
};

} // namespace korvi::ui
