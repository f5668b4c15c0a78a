#pragma once

#include "data/local/rows/invalid_data_error.h"
#include "data/local/rows/row_engine.h"
#include "data/local/sql/sql_connection.h"
#include "data/local/sql/sql_row.h"

#include <QDebug>
#include <concepts>
#include <optional>
#include <stdexcept>

namespace korvi::data {


// A row type names its table class (`using Table = UsersTable;`), and so does a companion.
template<typename T>
concept TableRow = requires { typename T::Table; } && std::same_as<T, typename T::Table::Row>;
template<typename T>
concept TableCompanion = requires { typename T::Table; } && std::same_as<T, typename T::Table::Companion>;

// The companion type of a table that has none (`sync_state`).
struct NoCompanion
{
};

// The values that a row or a companion writes: every column of a row but its empty
// fields; every present value of a companion (an empty one as NULL), "rowid" last.
template<TableRow R>
ColumnValues toColumns(const R &row)
{
    return engine::rowColumns(R::Table::info(), &row);
}
template<TableCompanion C>
ColumnValues toColumns(const C &companion)
{
    return engine::companionColumns(C::Table::info(), &companion);
}

// JSON object with one member per column, in column order, keyed by field name.
template<TableRow R>
Json toJson(const R &row)
{
    return engine::toJson(R::Table::info(), &row);
}

// Reads a row from a JSON object, strictly (see cellFromJson); a missing member counts
// as null. Throws std::invalid_argument naming the field and the expected type.
template<TableRow R>
R fromJson(const Json &object)
{
    R row{};
    engine::fromJson(R::Table::info(), object, &row);
    return row;
}

// User(id: …, createdAt: 2024-05-01 14:03:22.000, …); a companion's form ends with rowid.
template<TableRow R>
QString toString(const R &row)
{
    return engine::rowText(R::Table::info(), &row);
}
template<TableCompanion C>
QString toString(const C &companion)
{
    return engine::companionText(C::Table::info(), &companion);
}

template<TableRow R>
bool operator==(const R &a, const R &b)
{
    return engine::rowsEqual(R::Table::info(), &a, &b);
}
template<TableCompanion C>
bool operator==(const C &a, const C &b)
{
    return toColumns(a) == toColumns(b);
}

template<TableRow R>
size_t qHash(const R &row, size_t seed)
{
    return engine::rowHash(R::Table::info(), &row, seed);
}
template<TableCompanion C>
size_t qHash(const C &companion, size_t seed)
{
    return toColumns(companion).hash(seed);
}

template<typename T>
    requires TableRow<T> || TableCompanion<T>
QDebug operator<<(QDebug debug, const T &value)
{
    QDebugStateSaver saver(debug);
    debug.noquote() << toString(value);
    return debug;
}

// The operations of one table, on the SQL connection of the database worker. `Derived`
// provides `static const TableInfo &info()`. A table object holds only its alias; every
// operation but the column references is the same whatever the alias.
template<typename Derived, typename RowT, typename CompanionT = NoCompanion>
class Table
{
public:
    using Row = RowT;
    using Companion = CompanionT;

    Table()
        : m_alias(Derived::info().name)
    {
    }

    static QString actualTableName() { return Derived::info().name; }
    QString aliasedName() const { return m_alias; }
    static const std::vector<ColumnInfo> &columns() { return Derived::info().columns; }
    static const ColumnInfo &primaryKey() { return Derived::info().key(); }

    // The same table under another name ("excluded" in an upsert's conflict clause).
    Derived createAlias(const QString &alias) const
    {
        Derived aliased;
        static_cast<Table &>(aliased).m_alias = alias;
        return aliased;
    }
    // "alias"."column", for hand-written SQL.
    QString columnRef(const QString &sqlName) const
    {
        return QLatin1Char('"') + m_alias + QStringLiteral("\".\"") + Derived::info().column(sqlName).name
               + QLatin1Char('"');
    }
    // Every column as "alias"."c" AS "alias.c": a join selects these and maps each table's
    // columns with `map(row, alias)`.
    QString selectColumns() const { return engine::selectColumns(Derived::info(), m_alias); }

    static QString createStatement() { return engine::createStatement(Derived::info()); }
    static QString addColumnStatement(const QString &sqlName)
    {
        return engine::addColumnStatement(Derived::info(), sqlName);
    }

    // A row from a result row, keyed by column name, or by `prefix` "." name when given.
    // std::runtime_error for a missing column, a NULL in a NOT NULL column or a value that
    // cannot be converted.
    static Row map(const SqlRow &result, const QString &prefix = {})
    {
        Row row{};
        engine::mapRow(Derived::info(), result, engine::resolveColumns(Derived::info(), result, prefix), &row);
        return row;
    }
    static QList<Row> mapAll(const QList<SqlRow> &results, const QString &prefix = {})
    {
        QList<Row> rows;
        if (results.isEmpty())
            return rows;
        // Every row of a result shares its column names: resolve them once.
        const std::vector<int> indices = engine::resolveColumns(Derived::info(), results.first(), prefix);
        rows.reserve(results.size());
        for (const SqlRow &result : results) {
            Row row{};
            engine::mapRow(Derived::info(), result, indices, &row);
            rows.append(std::move(row));
        }
        return rows;
    }

    template<typename V>
        requires std::same_as<V, Row> || std::same_as<V, Companion>
    static QList<IntegrityProblem> validateIntegrity(const V &value, bool isInserting)
    {
        return engine::validateIntegrity(Derived::info(), toColumns(value), isInserting);
    }
    // The amounts and quantities of `value` past their bound.
    template<typename V>
        requires std::same_as<V, Row> || std::same_as<V, Companion>
    static QList<IntegrityProblem> validateBounds(const V &value)
    {
        return engine::validateBounds(Derived::info(), toColumns(value));
    }

    // INSERT of a row or a companion after the integrity check (InvalidDataError, nothing
    // written). Absent columns take their defaults. Returns SQLite's row id.
    template<typename V>
        requires std::same_as<V, Row> || std::same_as<V, Companion>
    static qint64 insert(SqlConnection &connection, const V &value)
    {
        return engine::insert(connection, Derived::info(), checked(value, true), engine::InsertMode::Plain);
    }
    // The same, returning the row as stored.
    template<typename V>
        requires std::same_as<V, Row> || std::same_as<V, Companion>
    static Row insertReturning(SqlConnection &connection, const V &value)
    {
        return map(engine::insertReturning(connection, Derived::info(), checked(value, true)));
    }
    // Insert, or update of the row with the same key: the values written replace the stored
    // ones and every other column keeps its stored value (an upsert never empties a column).
    template<typename V>
        requires std::same_as<V, Row> || std::same_as<V, Companion>
    static qint64 upsert(SqlConnection &connection, const V &value)
    {
        return engine::insert(connection, Derived::info(), checked(value, true), engine::InsertMode::Upsert);
    }

    // Sets the present values of `companion` in the rows matching `where` (SQL with "?"
    // for `params`; every row when empty). Returns the number of rows changed; 0 without
    // any statement when no value is present. In a synced table the rows are stamped as
    // changed here at `now` (the current time when not given) and not synchronised,
    // unless the companion says otherwise (see engine::update).
    static qint64 update(SqlConnection &connection, const Companion &companion, const QString &where,
                         const QVariantList &params = {}, const QDateTime &now = {})
    {
        return engine::update(connection, Derived::info(), checked(companion, false), where, params, now);
    }

    // The rows matching `where`, in `orderBy` order, at most `limit` when not negative.
    static QList<Row> select(SqlConnection &connection, const QString &where = {}, const QVariantList &params = {},
                             const QString &orderBy = {}, int limit = -1)
    {
        return mapAll(engine::select(connection, Derived::info(), where, params, orderBy, limit));
    }
    // Exactly one row; std::runtime_error when there is none or more than one.
    static Row selectSingle(SqlConnection &connection, const QString &where, const QVariantList &params = {})
    {
        std::optional<Row> row = selectSingleOrNull(connection, where, params);
        if (!row)
            throw std::runtime_error("no row of " + Derived::info().name.toStdString() + " matches");
        return std::move(*row);
    }
    // One row or none; std::runtime_error when more than one matches.
    static std::optional<Row> selectSingleOrNull(SqlConnection &connection, const QString &where,
                                                 const QVariantList &params = {})
    {
        const QList<Row> rows = mapAll(engine::select(connection, Derived::info(), where, params, {}, 2));
        if (rows.size() > 1)
            throw std::runtime_error("more than one row of " + Derived::info().name.toStdString() + " matches");
        if (rows.isEmpty())
            return std::nullopt;
        return rows.first();
    }
    // DELETE of the rows matching `where` (every row when empty); returns how many.
    static qint64 deleteWhere(SqlConnection &connection, const QString &where, const QVariantList &params = {})
    {
        QString sql = QStringLiteral("DELETE FROM \"") + Derived::info().name + QLatin1Char('"');
        if (!where.trimmed().isEmpty())
            sql += QStringLiteral(" WHERE ") + where;
        return connection.execute(sql, params);
    }

private:
    template<typename V>
    static ColumnValues checked(const V &value, bool isInserting)
    {
        ColumnValues values = toColumns(value);
        const QList<IntegrityProblem> problems = engine::validateIntegrity(Derived::info(), values, isInserting);
        if (!problems.isEmpty())
            throw InvalidDataError(engine::integrityMessage(toString(value), problems));
        return values;
    }

    QString m_alias;
};

} // namespace korvi::data
