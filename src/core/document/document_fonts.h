#pragma once

#include <QString>
#include <optional>

namespace korvi::core::document {

// The faces of Plus Jakarta Sans compiled into the program for the documents.
enum class DocumentFace { Regular, Bold, ExtraBold };

// The resource path of a face (":/assets/fonts/PlusJakartaSans-ExtraBold.ttf").
QString documentFontPath(DocumentFace face);

// Registers the TrueType file at `path` with the font database, once per path and
// process, and gives its family name; none when the file is missing or is no font.
std::optional<QString> loadDocumentFont(const QString &path);

} // namespace korvi::core::document
