#pragma once

#include <QString>

namespace korvi::core::document {

// A number or an id made safe for a file name: only the letters A to Z and a to z,
// the digits, ".", "_" and "-" are kept, so that no separator or reserved character
// reaches the save dialog or the disk.
QString safeFileNamePart(const QString &part);

} // namespace korvi::core::document
