#pragma once

#include <QDateTime>
#include <QString>

namespace korvi::data {

// The prefix of every line that reports a failed synchronisation.
inline constexpr char kSyncErrorPrefix[] = "KORVI_SYNC_ERROR: ";

// The file of sync errors in the application-support folder: the desktop program has no
// console to read them from.
QString syncErrorLogPath();

// Reports a failed synchronisation: one line "KORVI_SYNC_ERROR: " + text on the error
// output, and the same line after the local time `at` appended to syncErrorLogPath().
// Once the file passes 1 MiB it is moved to the same name + ".1" (replacing the older
// one) and a new file begins, so a failure that repeats every 30 seconds for weeks
// cannot fill the disk. Line ends in the text are written as blanks. A file that cannot
// be written is not an error: the console line still goes out.
void writeSyncError(const QString &text, const QDateTime &at = QDateTime::currentDateTime());

} // namespace korvi::data
