#pragma once

#include "core/import/spreadsheet.h"

#include <QByteArray>
#include <QString>

namespace korvi::core::importing {

// The sheets of a file chosen for an import, from its bytes and its name as the open
// dialog gave it: an XLSX workbook (".xlsx") or a CSV text (".csv"). Nothing in the
// cells is interpreted; a cell stored as a number reads in a form the import's number
// readers take as meant (numberCellText). Throws LegacyXlsException for an older Excel
// workbook (by its name or by its first bytes), UnsupportedFileException for any other
// name, UnreadableFileException for empty bytes and for a file that cannot be read or
// has no content.
Spreadsheet readSpreadsheet(const QByteArray &bytes, const QString &fileName);

} // namespace korvi::core::importing
