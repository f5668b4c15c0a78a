/*
 * Builds the SQL text and the insert defaults of a column description, plus chainable modifiers
 * that each return a changed copy. definition() assembles the CREATE TABLE fragment from the name,
 * type, nullability, SQL default and, for boolean columns, a 0-or-1 check. insertDefault() gives
 * the client-side value an insert binds in place of that SQL default. lowerCamelCase derives a
 * field name from an SQL name.
 */
#include "data/local/rows/column_info.h"

namespace korvi::data {

QString ColumnInfo::definition() const
{
    // Boolean and date-time columns both come out as INTEGER, since sqlTypeName gives only TEXT or
    // INTEGER.
    QString text = QLatin1Char('"') + name + QStringLiteral("\" ") + sqlTypeName(type)
                   + (nullable ? QStringLiteral(" NULL") : QStringLiteral(" NOT NULL"));
    if (!sqlDefault.isEmpty())
        text += QStringLiteral(" DEFAULT ") + sqlDefault;
    // Booleans share INTEGER storage, so the CHECK keeps any other number out of the column.
    if (booleanCheck())
        text += QStringLiteral(" CHECK (\"") + name + QStringLiteral("\" IN (0, 1))");
    return text;
}

QVariant ColumnInfo::insertDefault() const
{
    // The same whole Unix second as SQLite's CURRENT_TIMESTAMP in the column's default.
    if (defaultsToNow)
        return cellToSql(Cell(std::in_place_type<QDateTime>, QDateTime::currentDateTimeUtc()));
    // With no default, the insert binds NULL; for a NOT NULL column, required() is what tells
    // callers that the value must be given.
    return defaultValue ? cellToSql(*defaultValue) : QVariant();
}

ColumnInfo ColumnInfo::withDefault(const QString &sqlLiteral, Cell value) const
{
    // Each modifier works on a copy, so chaining calls never changes the description it started
    // from.
    ColumnInfo copy = *this;
    copy.sqlDefault = sqlLiteral;
    copy.defaultValue = std::move(value);
    return copy;
}

ColumnInfo ColumnInfo::defaultText(const QString &text) const
{
    // Single quotes are doubled for SQL, so O'Brien becomes the literal 'O''Brien', while the
    // client-side default keeps the plain text.
    QString quoted = text;
    quoted.replace(QLatin1Char('\''), QStringLiteral("''"));
    return withDefault(QLatin1Char('\'') + quoted + QLatin1Char('\''), Cell(std::in_place_type<QString>, text));
}

ColumnInfo ColumnInfo::defaultInteger(qint64 value) const
{
    return withDefault(QString::number(value), Cell(std::in_place_type<qint64>, value));
}

ColumnInfo ColumnInfo::defaultBool(bool value) const
{
    return withDefault(value ? QStringLiteral("1") : QStringLiteral("0"), Cell(std::in_place_type<bool>, value));
}

ColumnInfo ColumnInfo::defaultNow() const
{
    // withDefault stores an empty cell here. That cell is dropped, so insertDefault() takes the
    // defaultsToNow branch and computes the current time instead.
    ColumnInfo copy = withDefault(QStringLiteral("(CAST(strftime('%s', CURRENT_TIMESTAMP) AS INTEGER))"), {});
    copy.defaultValue.reset();
    copy.defaultsToNow = true;
    return copy;
}

ColumnInfo ColumnInfo::withClientUuid() const
{
    ColumnInfo copy = *this;
    copy.clientUuid = true;
    return copy;
}

ColumnInfo ColumnInfo::assignedBySqlite() const
{
    ColumnInfo copy = *this;
    copy.rowidAlias = true;
    return copy;
}

ColumnInfo ColumnInfo::masked() const
{
    ColumnInfo copy = *this;
    copy.secret = true;
    return copy;
}

ColumnInfo ColumnInfo::bounded(qint64 limit) const
{
    ColumnInfo copy = *this;
    copy.bound = limit;
    return copy;
}

QString lowerCamelCase(const QString &sqlName)
{
    // Each underscore is dropped and the next character is uppercased: "a__b" gives "aB", a
    // trailing underscore vanishes, and a leading one capitalizes the first letter.
    QString field;
    field.reserve(sqlName.size());
    bool upper = false;
    for (const QChar c : sqlName) {
        if (c == QLatin1Char('_')) {
            upper = true;
            continue;
        }
        field += upper ? c.toUpper() : c;
        upper = false;
    }
    return field;
}

} // namespace korvi::data
