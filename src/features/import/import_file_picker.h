#pragma once

#include <QByteArray>
#include <QString>

#include <functional>
#include <optional>

class QWidget;

namespace korvi::importing {

// A file the user chose for an import: its bytes and its name.
struct PickedFile
{
    QByteArray bytes;
    QString name;
};

// Asks the user for one file to import (over `parent`); none when the dialog is
// cancelled. Tests give their own.
using ImportFilePicker = std::function<std::optional<PickedFile>(QWidget *parent)>;

// The open dialog for one .xlsx, .xls or .csv file, read whole. A file that cannot be
// read gives no bytes (the import calls it unreadable).
std::optional<PickedFile> pickImportFileWithDialog(QWidget *parent);

} // namespace korvi::importing
