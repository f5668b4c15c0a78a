#pragma once

#include "core/import/spreadsheet.h"

#include <QByteArray>

namespace korvi::core::importing {

// The sheets of an XLSX workbook held in memory, each with content; throws
// UnreadableFileException. See readSpreadsheet().
Spreadsheet readXlsx(const QByteArray &bytes);

} // namespace korvi::core::importing
