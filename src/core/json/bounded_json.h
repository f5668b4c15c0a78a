#pragma once

#include <QByteArray>
#include <QString>

#include <nlohmann/json.hpp>

#include <optional>
#include <string_view>

// The one way the program reads JSON text it did not just build itself: backup files,
// stored JSON columns and the answers of the backend. Copying, comparing and printing a
// JSON value recurse once per level of nesting, so a value nested tens of thousands of
// levels deep would overflow the stack; the reader refuses such text before it builds
// anything from it.
namespace korvi::core {

// The deepest nesting of arrays and objects that a JSON text may have: far beyond
// anything the program writes (a backup is four levels deep), far below what the stack
// of any thread can hold.
inline constexpr int kMaxJsonDepth = 64;

// The value of a JSON text, or none when the text is not one JSON value, nests deeper
// than kMaxJsonDepth, or holds a number too large for a double. Never throws on any
// input; invalid UTF-8 inside strings is refused like any other syntax error.
std::optional<nlohmann::ordered_json> parseBoundedJson(std::string_view text);
std::optional<nlohmann::ordered_json> parseBoundedJson(const QByteArray &utf8);
// The same for a QString, read as UTF-8.
std::optional<nlohmann::ordered_json> parseBoundedJson(const QString &text);

} // namespace korvi::core
