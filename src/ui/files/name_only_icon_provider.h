#pragma once

#include <QAbstractFileIconProvider>
#include <QIcon>

namespace korvi::ui {

// Icons and type names of files from their names alone, never from their content.
//
// The shop file and its write-ahead log sit in the documents folder, where the file
// dialogs open. Qt's own providers read the first bytes of each listed file to learn its
// type, and on Linux closing any descriptor of a file drops every lock the process holds
// on it: SQLite's locks on the open shop file would go, and another program could fold
// and delete the log while we still write into it. This provider only looks at the name
// and at what a directory listing already knows (folder, drive, link).
//
// Where the desktop's icon theme has no picture for a type (or there is no theme), the
// application style's own file, folder and drive pictures stand in: a file model scales
// an empty icon for every row it shows, and Qt warns of each. Those pictures are made
// once, on the thread that first asks for the instance (the program's, as a file model
// or a dialog is given the provider there); after that the provider only hands out
// copies of them, so the file model may ask it from any thread.
class NameOnlyIconProvider final : public QAbstractFileIconProvider
{
public:
    NameOnlyIconProvider();

    QIcon icon(IconType type) const override;
    QIcon icon(const QFileInfo &info) const override;
    QString type(const QFileInfo &info) const override;

    // The one instance the program's file dialogs and file models share; it lives
    // until the program ends.
    static NameOnlyIconProvider &instance();

private:
    // Indexed by IconType; empty without an application style.
    QIcon m_icons[File + 1];
    QIcon m_fileLink;
    QIcon m_folderLink;
};

} // namespace korvi::ui
