#pragma once

#include "core/import/spreadsheet.h"

#include <QByteArray>
#include <QString>

namespace korvi::core::importing {

// The one sheet "CSV" of a CSV text; throws UnreadableFileException, also for a file
// that is no text (NUL bytes, mostly control characters). See readSpreadsheet().
Spreadsheet readCsv(const QByteArray &bytes);

// The separator of a CSV text that has no "sep=" line: of ",", ";", tab and "|", the
// one that occurs most, and most regularly, over the first ten lines; "," when none
// occurs.
QString detectCsvSeparator(QStringView text);

} // namespace korvi::core::importing
