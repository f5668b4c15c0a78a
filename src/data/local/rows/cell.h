#pragma once

#include <QDateTime>
#include <QString>
#include <QVariant>
#include <variant>

namespace korvi::data {

// The value types of a column. Every column of the schema is one of these four.
enum class ColumnType { Text, Integer, Boolean, DateTime };

// One column value with its type erased: empty (std::monostate, SQL NULL) or a value
// of the column's type. Date-times keep their local-or-UTC flag.
using Cell = std::variant<std::monostate, QString, qint64, bool, QDateTime>;

inline bool isEmptyCell(const Cell &cell)
{
    return std::holds_alternative<std::monostate>(cell);
}

// The SQL name of a value type ("TEXT" or "INTEGER").
QString sqlTypeName(ColumnType type);

// "a text", "an integer", "a boolean", "a date-time": for error messages.
QString valueTypeDescription(ColumnType type);

// What is bound for a cell: the text, the integer, 1 or 0, the Unix time in whole
// seconds (milliseconds divided by 1000, remainder dropped); an invalid QVariant for NULL.
QVariant cellToSql(const Cell &cell);

// Reads a stored value of a column of type `type`; an invalid QVariant gives an empty
// cell. Throws std::runtime_error when the value cannot be converted; `what` names the
// column in that message.
Cell cellFromSql(const QVariant &stored, ColumnType type, const QString &what);

// Equality of two cells: date-times are equal when they denote the same instant and
// have the same local-or-UTC flag; texts compare by content.
bool cellsEqual(const Cell &a, const Cell &b);
size_t cellHash(const Cell &cell, size_t seed);

// The text form of a cell: texts as they are, integers in decimal, "true"/"false",
// date-times as 2024-05-01 14:03:22.000 (with "Z" when UTC), "null" when empty.
QString cellText(const Cell &cell);

// A date-time as year-month-day, `separator`, hours:minutes:seconds and three digits of
// milliseconds, followed by "Z" when it is in UTC. Other zones are written as UTC.
QString formatDateTime(const QDateTime &value, QChar separator);

// Local date-time of a stored Unix time in whole seconds.
QDateTime dateTimeFromUnixSeconds(qint64 seconds);
// Unix time in whole seconds of a date-time, the fraction of a second dropped.
qint64 dateTimeToUnixSeconds(const QDateTime &value);

} // namespace korvi::data
