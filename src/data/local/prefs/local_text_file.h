#pragma once

#include <QString>
#include <optional>

namespace korvi::data {

// The per-user application-support folder, created when it is missing. Throws
// std::runtime_error when the platform gives no folder or it cannot be created.
QString appSupportFolder();

// The path of the one-value file `name` in the application-support folder. Only the
// path is built; the file itself is neither created nor opened. Throws
// std::invalid_argument for a name that is empty, "." or "..", or holds a separator,
// and std::runtime_error when the folder is unavailable.
QString localTextFile(const QString &name);

// The whole content of a UTF-8 text file, or none when the file does not exist.
// Throws std::runtime_error when it cannot be read or is not valid UTF-8.
std::optional<QString> readTextFile(const QString &path);

// Replaces the whole content of the file with `text` in UTF-8, adding no line end;
// an earlier content is never left half-written. Throws std::runtime_error.
void writeTextFile(const QString &path, const QString &text);

} // namespace korvi::data
