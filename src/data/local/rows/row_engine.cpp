/*
 * Builds the SQL text for a table described by a TableInfo, runs its inserts, updates and selects
 * through an SqlConnection, and converts type-erased rows and companions to and from ColumnValues,
 * SQL results and JSON. On a write, a row or companion first becomes ColumnValues (rowColumns or
 * companionColumns) and is checked (validateIntegrity, validateBounds). prepareInsert then walks
 * the table's columns alongside the values to bind one parameter per column, and fetches the
 * INSERT text from a per-thread cache keyed by the table's address. On a read, resolveColumns
 * finds each column's index in a result once, and mapRow uses those indices for every row.
 */
#include "data/local/rows/row_engine.h"

#include "data/local/rows/uuid.h"
#include "data/local/sql/sql_connection.h"

#include <QHash>
#include <stdexcept>

namespace korvi::data::engine {

namespace {

// Wraps a name in double quotes as an SQL identifier, with the name used as given; it is applied
// to table names, column names and aliases alike.
QString quoted(const QString &name)
{
    return QLatin1Char('"') + name + QLatin1Char('"');
}

// An INSERT names every column of its table, binding the default (or NULL) for a value
// left out, so that its text depends only on the table, the form, whether it sets the
// rowid and, for an upsert, the columns its update sets. Texts are built once per
// thread and kept.
struct InsertKey
{
    // Compared by address, so the key identifies one TableInfo object, not its contents.
    const TableInfo *table;
    // Bit i stands for column i of the table and puts that column in the DO UPDATE SET list.
    quint64 updated; // upsert only
    int form;        // 0 plain, 1 upsert, 2 returning
    bool withRowid;
    friend bool operator==(const InsertKey &, const InsertKey &) = default;
};

// Hashes the same four fields that operator== compares, so equal keys always land in the same
// bucket.
size_t qHash(const InsertKey &key, size_t seed = 0)
{
    return qHashMulti(seed, quintptr(key.table), key.updated, key.form, key.withRowid);
}

// Example: table "t" with columns a and b, a rowid, and form 1 with only bit 1 set gives INSERT
// INTO "t" ("a", "b", "rowid") VALUES (?, ?, ?) ON CONFLICT ("k") DO UPDATE SET "b" =
// "excluded"."b", where k is the key column.
QString buildInsert(const TableInfo &table, const InsertKey &key)
{
    QStringList names;
    for (const ColumnInfo &column : table.columns)
        names.append(quoted(column.name));
    if (key.withRowid)
        names.append(QStringLiteral("\"rowid\""));
    const QStringList marks(names.size(), QStringLiteral("?"));
    QString sql = QStringLiteral("INSERT INTO ") + quoted(table.name) + QStringLiteral(" (")
                  + names.join(QStringLiteral(", ")) + QStringLiteral(") VALUES (") + marks.join(QStringLiteral(", "))
                  + QLatin1Char(')');
    if (key.form == 1) {
        QStringList sets;
        for (size_t i = 0; i < table.columns.size(); ++i) {
            if (key.updated & (quint64(1) << i)) {
                const QString name = quoted(table.columns[i].name);
                sets.append(name + QStringLiteral(" = \"excluded\".") + name);
            }
        }
        sql += QStringLiteral(" ON CONFLICT (") + quoted(table.key().name) + QLatin1Char(')');
        // With no bit set, a conflicting row is left as stored and the insert does nothing.
        sql += sets.isEmpty() ? QStringLiteral(" DO NOTHING")
                              : QStringLiteral(" DO UPDATE SET ") + sets.join(QStringLiteral(", "));
    }
    if (key.form == 2)
        sql += QStringLiteral(" RETURNING *");
    return sql;
}

QString insertStatement(const TableInfo &table, const InsertKey &key)
{
    // Each thread keeps its own map, so lookups and inserts need no lock; a thread builds each
    // distinct statement once.
    thread_local QHash<InsertKey, QString> cache;
    auto it = cache.find(key);
    if (it == cache.end())
        it = cache.insert(key, buildInsert(table, key));
    return *it;
}

// The parameters of an insert: every value of the map; for a column left out, a new id
// when it has a client-side default, else its default, else NULL.
QString prepareInsert(const TableInfo &table, const ColumnValues &values, int form, QVariantList &params)
{
    // `updated` starts at zero and gains one bit per present value in the loop below; for forms 0
    // and 2 it stays zero, so those share one cache entry per table and rowid choice.
    InsertKey key{&table, 0, form, values.rowid().has_value()};
    // One parameter per column plus one for a possible rowid.
    params.reserve(qsizetype(table.columns.size()) + 1);
    auto entry = values.entries().begin();
    const auto end = values.entries().end();
    for (size_t i = 0; i < table.columns.size(); ++i) {
        const ColumnInfo &column = table.columns[i];
        // A merge of two ordered sequences: entries must come in ascending column order, or a
        // present value would be passed over and replaced by a default. Example: columns a, b, c
        // with a value only for b bind a's default, b's value and c's default, and set updated to
        // 0b010.
        if (entry != end && size_t(entry->column) == i) {
            if (form == 1)
                key.updated |= quint64(1) << i;
            params.append(cellToSql(entry->value));
            ++entry;
        } else if (column.clientUuid) {
            // A fresh UUID on every call, so rows inserted without a key each get their own.
            params.append(newUuidV4());
        } else {
            params.append(column.insertDefault());
        }
    }
    // Bound last, matching the "rowid" name that buildInsert appends after every column.
    if (values.rowid())
        params.append(cellToSql(*values.rowid()));
    return insertStatement(table, key);
}

QString valueText(const ColumnInfo &column, const Cell &cell)
{
    // Only a non-empty secret is masked; an empty one still prints as empty, so its absence stays
    // visible.
    if (column.secret && !isEmptyCell(cell))
        return QStringLiteral("***");
    return cellText(cell);
}

} // namespace

QString createStatement(const TableInfo &table)
{
    QStringList definitions;
    for (const ColumnInfo &column : table.columns)
        definitions.append(column.definition());
    return QStringLiteral("CREATE TABLE IF NOT EXISTS ") + quoted(table.name) + QStringLiteral(" (")
           + definitions.join(QStringLiteral(", ")) + QStringLiteral(", PRIMARY KEY (") + quoted(table.key().name)
           + QStringLiteral("));");
}

QString addColumnStatement(const TableInfo &table, const QString &column)
{
    return QStringLiteral("ALTER TABLE ") + quoted(table.name) + QStringLiteral(" ADD COLUMN ")
           + table.column(column).definition() + QLatin1Char(';');
}

// Example: alias "u" and column "name" give "u"."name" AS "u.name", which resolveColumns finds
// with prefix "u".
QString selectColumns(const TableInfo &table, const QString &alias)
{
    QStringList parts;
    for (const ColumnInfo &column : table.columns)
        parts.append(quoted(alias) + QLatin1Char('.') + quoted(column.name) + QStringLiteral(" AS ")
                     + quoted(alias + QLatin1Char('.') + column.name));
    return parts.join(QStringLiteral(", "));
}

ColumnValues rowColumns(const TableInfo &table, const void *row)
{
    ColumnValues values(&table);
    for (size_t i = 0; i < table.columns.size(); ++i) {
        const ColumnInfo &column = table.columns[i];
        Cell cell = column.fromRow(row);
        // An empty field of a NULL column is left out; an empty NOT NULL field (an invalid
        // date-time) stays in, so that the integrity check reports it.
        if (isEmptyCell(cell) && column.nullable)
            continue;
        values.append(int(i), std::move(cell));
    }
    return values;
}

// Only columns for which the companion yields a value are included; the rowid comes from the
// table's optional companionRowid function.
ColumnValues companionColumns(const TableInfo &table, const void *companion)
{
    ColumnValues values(&table);
    for (size_t i = 0; i < table.columns.size(); ++i) {
        if (std::optional<Cell> cell = table.columns[i].fromCompanion(companion))
            values.append(int(i), std::move(*cell));
    }
    if (table.companionRowid) {
        if (std::optional<Cell> rowid = table.companionRowid(companion))
            values.setRowid(std::move(*rowid));
    }
    return values;
}

QString rowText(const TableInfo &table, const void *row)
{
    QStringList parts;
    for (const ColumnInfo &column : table.columns)
        parts.append(column.field + QStringLiteral(": ") + valueText(column, column.fromRow(row)));
    return table.rowTypeName + QLatin1Char('(') + parts.join(QStringLiteral(", ")) + QLatin1Char(')');
}

QString companionText(const TableInfo &table, const void *companion)
{
    // The rowid is passed with a null column, so no secret masking applies to it.
    const auto shown = [](const ColumnInfo *column, const std::optional<Cell> &cell) {
        if (!cell)
            return QStringLiteral("absent");
        return column ? valueText(*column, *cell) : cellText(*cell);
    };
    QStringList parts;
    for (const ColumnInfo &column : table.columns)
        parts.append(column.field + QStringLiteral(": ") + shown(&column, column.fromCompanion(companion)));
    if (table.companionRowid)
        parts.append(QStringLiteral("rowid: ") + shown(nullptr, table.companionRowid(companion)));
    return table.companionTypeName + QLatin1Char('(') + parts.join(QStringLiteral(", ")) + QLatin1Char(')');
}

// A present empty value in a NOT NULL column is reported for inserts and updates alike; an absent
// required column is reported only when inserting, since an update leaves absent columns
// untouched. Entries are walked in ascending column order, as in prepareInsert.
QList<IntegrityProblem> validateIntegrity(const TableInfo &table, const ColumnValues &values, bool inserting)
{
    QList<IntegrityProblem> problems;
    auto entry = values.entries().begin();
    const auto end = values.entries().end();
    for (size_t i = 0; i < table.columns.size(); ++i) {
        const ColumnInfo &column = table.columns[i];
        if (entry != end && size_t(entry->column) == i) {
            if (isEmptyCell(entry->value) && !column.nullable)
                problems.append({column.field, QStringLiteral("This column is not nullable and doesn't have a "
                                                              "default value. Null fields thus can't be inserted.")});
            ++entry;
        } else if (inserting && column.required()) {
            problems.append({column.field, QStringLiteral("This value was required, but isn't present")});
        }
    }
    return problems;
}

QList<IntegrityProblem> validateBounds(const TableInfo &table, const ColumnValues &values)
{
    QList<IntegrityProblem> problems;
    for (const ColumnValues::Entry &entry : values.entries()) {
        const ColumnInfo &column = table.columns[size_t(entry.column)];
        const qint64 *number = std::get_if<qint64>(&entry.value);
        // The range is symmetric and only integer cells are checked; a bound of zero or less
        // disables it. Example: with bound 1000, 1001 and -1001 are reported and 1000 passes.
        if (column.bound > 0 && number && (*number > column.bound || *number < -column.bound))
            problems.append(
                {column.field, QStringLiteral("This value is past the largest one allowed (%1)").arg(column.bound)});
    }
    return problems;
}

QString integrityMessage(const QString &valueText, const QList<IntegrityProblem> &problems)
{
    QString message = QStringLiteral("Sorry, ") + valueText + QStringLiteral(" cannot be used for that because: \n");
    for (const IntegrityProblem &problem : problems)
        message += QStringLiteral("• ") + problem.field + QStringLiteral(": ") + problem.reason + QLatin1Char('\n');
    return message;
}

qint64 insert(SqlConnection &connection, const TableInfo &table, const ColumnValues &values, InsertMode mode)
{
    QVariantList params;
    // Only forms 0 (plain) and 1 (upsert) reach here; form 2 belongs to insertReturning.
    const QString sql = prepareInsert(table, values, mode == InsertMode::Upsert ? 1 : 0, params);
    connection.execute(sql, params);
    return connection.lastInsertRowId();
}

SqlRow insertReturning(SqlConnection &connection, const TableInfo &table, const ColumnValues &values)
{
    QVariantList params;
    const QString sql = prepareInsert(table, values, 2, params);
    const QList<SqlRow> rows = connection.select(sql, params);
    // Any count other than one, including more than one, raises this error.
    if (rows.size() != 1)
        throw std::runtime_error("INSERT into " + table.name.toStdString() + " returned no row");
    return rows.first();
}

qint64 update(SqlConnection &connection, const TableInfo &table, ColumnValues values, const QString &where,
              const QVariantList &params, const QDateTime &now)
{
    // Checked before stamping, so an empty companion runs no statement even in a synced table.
    if (values.isEmpty())
        return 0;
    // A non-negative isSyncedIndex marks a synced table.
    if (table.isSyncedIndex >= 0) {
        const ColumnValues::Entry *synced = values.entryOf(table.isSyncedIndex);
        // Only a present is_synced of true counts as a row from the backend; an absent or false
        // value makes this a local change. Example: a companion setting only a name gains
        // is_synced = false and updated_at = now, while a companion that sets updated_at itself
        // keeps its own value.
        const bool fromBackend = synced && std::holds_alternative<bool>(synced->value) && std::get<bool>(synced->value);
        if (!fromBackend) {
            values.addIfAbsent(table.isSyncedIndex, Cell(std::in_place_type<bool>, false));
            values.addIfAbsent(table.updatedAtIndex,
                               Cell(std::in_place_type<QDateTime>, now.isValid() ? now : QDateTime::currentDateTime()));
        }
    }
    QStringList sets;
    QVariantList bound;
    bound.reserve(values.size() + params.size());
    // The SET values are bound first and the caller's WHERE parameters after them, matching the
    // order of the "?" marks in the text.
    for (const ColumnValues::Entry &entry : values.entries()) {
        sets.append(quoted(table.columns[size_t(entry.column)].name) + QStringLiteral(" = ?"));
        bound.append(cellToSql(entry.value));
    }
    if (values.rowid()) {
        sets.append(QStringLiteral("\"rowid\" = ?"));
        bound.append(cellToSql(*values.rowid()));
    }
    QString sql = QStringLiteral("UPDATE ") + quoted(table.name) + QStringLiteral(" SET ") + sets.join(QStringLiteral(", "));
    // A blank or whitespace-only condition adds no WHERE clause, so every row is updated.
    if (!where.trimmed().isEmpty())
        sql += QStringLiteral(" WHERE ") + where;
    bound.append(params);
    return connection.execute(sql, bound);
}

QList<SqlRow> select(SqlConnection &connection, const TableInfo &table, const QString &where,
                     const QVariantList &params, const QString &orderBy, int limit)
{
    QString sql = QStringLiteral("SELECT * FROM ") + quoted(table.name);
    if (!where.trimmed().isEmpty())
        sql += QStringLiteral(" WHERE ") + where;
    if (!orderBy.trimmed().isEmpty())
        sql += QStringLiteral(" ORDER BY ") + orderBy;
    // A negative limit adds no LIMIT; selectSingleOrNull passes 2 so that it can detect a second
    // match.
    if (limit >= 0)
        sql += QStringLiteral(" LIMIT ") + QString::number(limit);
    return connection.select(sql, params);
}

// Returns indices in table column order, which mapRow relies on; it throws at the first column the
// result lacks.
std::vector<int> resolveColumns(const TableInfo &table, const SqlRow &row, const QString &prefix)
{
    std::vector<int> indices;
    indices.reserve(table.columns.size());
    for (const ColumnInfo &column : table.columns) {
        const QString key = prefix.isEmpty() ? column.name : prefix + QLatin1Char('.') + column.name;
        const int index = row.indexOf(key);
        if (index < 0)
            throw std::runtime_error("the result has no column " + key.toStdString() + " for table "
                                     + table.name.toStdString());
        indices.push_back(index);
    }
    return indices;
}

void mapRow(const TableInfo &table, const SqlRow &result, const std::vector<int> &indices, void *row)
{
    for (size_t i = 0; i < table.columns.size(); ++i) {
        const ColumnInfo &column = table.columns[i];
        const QString what = table.name + QLatin1Char('.') + column.name;
        // The column type drives the conversion, and `what` names table.column in any error.
        Cell cell = cellFromSql(result.at(indices[i]), column.type, what);
        if (isEmptyCell(cell) && !column.nullable)
            throw std::runtime_error(what.toStdString() + ": NULL read from a NOT NULL column");
        column.intoRow(row, std::move(cell));
    }
}

Json toJson(const TableInfo &table, const void *row)
{
    Json object = Json::object();
    for (const ColumnInfo &column : table.columns)
        object[column.field.toStdString()] = cellToJson(column.fromRow(row));
    return object;
}

void fromJson(const TableInfo &table, const Json &object, void *row)
{
    if (!object.is_object())
        throw std::invalid_argument(
            QStringLiteral("%1: expected a JSON object, got %2").arg(table.rowTypeName, QLatin1String(object.type_name())).toStdString());
    for (const ColumnInfo &column : table.columns) {
        const QString what = table.rowTypeName + QLatin1Char('.') + column.field;
        const auto member = object.find(column.field.toStdString());
        // A missing member becomes an empty cell, so it is handled exactly like an explicit JSON
        // null.
        Cell cell = member == object.end() ? Cell(std::monostate{}) : cellFromJson(*member, column.type, what);
        if (isEmptyCell(cell) && !column.nullable)
            throw std::invalid_argument(
                QString(what + QStringLiteral(": expected ") + valueTypeDescription(column.type)
                        + QStringLiteral(", got null"))
                    .toStdString());
        column.intoRow(row, std::move(cell));
    }
}

bool rowsEqual(const TableInfo &table, const void *a, const void *b)
{
    for (const ColumnInfo &column : table.columns) {
        // Compares column by column with cellsEqual and stops at the first difference.
        if (!cellsEqual(column.fromRow(a), column.fromRow(b)))
            return false;
    }
    return true;
}

size_t rowHash(const TableInfo &table, const void *row, size_t seed)
{
    for (const ColumnInfo &column : table.columns)
        seed = cellHash(column.fromRow(row), seed);
    return seed;
}

} // namespace korvi::data::engine
