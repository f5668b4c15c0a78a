#pragma once

#include "data/local/rows/cell.h"

#include <QDateTime>
#include <QString>
#include <nlohmann/json.hpp>

// The one place where JSON values meet Qt types: texts are UTF-8 JSON strings,
// integers JSON integers, booleans JSON booleans and date-times ISO-8601 texts.
namespace korvi::data {

using Json = nlohmann::ordered_json;

Json jsonFromText(const QString &text);
// The text of a JSON string; a std::invalid_argument naming `what` for any other value.
QString textFromJson(const Json &value, const QString &what);

// ISO-8601 text of a date-time: 2024-05-01T14:03:22.000 for local time, with "Z" for UTC.
QString isoDateTimeText(const QDateTime &value);
// Parses a date, optionally followed by "T" or a blank and a time with an optional
// fraction of seconds, optionally followed by "Z" or an offset. With a zone the result
// is the UTC instant, without one a local date-time. Invalid when the text does not parse.
QDateTime parseIsoDateTime(const QString &text);

// The JSON form of a cell: null, string, integer, boolean or ISO date-time text.
Json cellToJson(const Cell &cell);
// Reads a JSON value as a cell of type `type`, strictly: an integer must be a JSON
// integer (50000.0 is refused), a boolean a JSON boolean (0 and 1 are refused), a text a
// JSON string; a date-time is a JSON integer of milliseconds since the epoch (giving a
// local date-time) or an ISO-8601 text. JSON null gives an empty cell. Throws
// std::invalid_argument naming `what` and the expected type otherwise.
Cell cellFromJson(const Json &value, ColumnType type, const QString &what);

} // namespace korvi::data
