#pragma once

#include <QString>

namespace korvi::core::document {

// A number or an id made safe for a file name: only the letters A to Z and a to z,
// the digits, ".", "_" and "-" are kept, so that no separator or reserved character
// reaches the save dialog or the disk.
QString safeFileNamePart(const QString &part);

// A whole proposed file name (or print job name, which print dialogs propose as the
// name of a PDF) that every file system accepts: each of / \ : * ? " < > | and each
// control character becomes "-", and trailing dots and spaces go (Windows drops them).
// Letters, accents and spaces stay readable. "document" when nothing is left.
QString portableFileName(const QString &name);

} // namespace korvi::core::document
