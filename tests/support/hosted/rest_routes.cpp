/*
 * Answers REST-style requests against the public schema by turning them into SQL on one
 * PgConnection. handle reads the table catalogue on the first request, then sends POST rpc/<name>
 * to call, GET <table> to read and POST <table> to write. Each of these builds quoted identifiers
 * and $n parameters, runs its statement inside a RequestTransaction under the request's role, and
 * returns the JSON the database produced. RestError, raised before the database is reached, and
 * PgError, raised by the database, both become JSON error bodies; statusOf picks the HTTP status
 * for database errors.
 */
#include "rest_routes.h"

#include "request_transaction.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>
#include <algorithm>

namespace korvi::test::hosted {

namespace {

// A request the REST layer refuses before it reaches the database.
struct RestError
{
    int status;
    QString code;
    QString message;
};

// Query keys with these names control the request instead of filtering, so read skips them when
// building its conditions.
const QSet<QString> kReservedParameters{QStringLiteral("select"), QStringLiteral("order"), QStringLiteral("limit"),
                                        QStringLiteral("offset"), QStringLiteral("on_conflict"),
                                        QStringLiteral("columns")};

QString quoted(const QString &identifier)
{
    // Each embedded double quote is doubled, so the name a"b becomes "a""b" and cannot end the
    // identifier early.
    return u'"' + QString(identifier).replace(u'"', QStringLiteral("\"\"")) + u'"';
}

StandInReply errorReply(int status, const QString &code, const QString &message, const QString &details = {},
                        const QString &hint = {})
{
    // Empty details or hint become JSON null rather than empty strings.
    QJsonObject body{{QStringLiteral("code"), code},
                     {QStringLiteral("message"), message},
                     {QStringLiteral("details"), details.isEmpty() ? QJsonValue() : QJsonValue(details)},
                     {QStringLiteral("hint"), hint.isEmpty() ? QJsonValue() : QJsonValue(hint)}};
    return StandInReply::json(status, QJsonDocument(body));
}

// The HTTP status that the hosted REST layer gives to an error of the database.
int statusOf(const QByteArray &sqlState, bool anonymous)
{
    // The checks run in order, so exact states win over class prefixes: 23505 gives 409, 28P01
    // gives 401 by its 28 prefix, P0001 falls through to 400 while other P0 states give 500, and
    // any unlisted state gives 400. The same denial gives 401 to an anonymous caller and 403 to a
    // signed-in one.
    if (sqlState == "42501")
        return anonymous ? 401 : 403;
    if (sqlState == "23505" || sqlState == "23503")
        return 409;
    if (sqlState == "42883" || sqlState == "42P01")
        return 404;
    if (sqlState.startsWith("28"))
        return 401;
    if (sqlState.startsWith("08") || sqlState.startsWith("53") || sqlState.startsWith("57"))
        return 503;
    if (sqlState.startsWith("XX") || (sqlState.startsWith("P0") && sqlState != "P0001"))
        return 500;
    return 400;
}

// Splits "a,b,\"c,d\"" at the commas outside double quotes and removes the quotes.
QStringList splitList(const QString &text)
{
    QStringList items;
    QString current;
    bool inQuotes = false;
    // Quotes only toggle the mode and are dropped, so a, b, "c,d" yields a, b and c,d. An empty
    // text yields one empty item, not an empty list.
    for (const QChar c : text) {
        if (c == u'"') {
            inQuotes = !inQuotes;
        } else if (c == u',' && !inQuotes) {
            items << current.trimmed();
            current.clear();
        } else {
            current += c;
        }
    }
    items << current.trimmed();
    return items;
}

QString placeholder(QList<std::optional<QByteArray>> &params, const QString &value)
{
    params << value.toUtf8();
    // The value is appended first, so the number is its position counting from 1: the third value
    // bound gets $3.
    return u'$' + QString::number(params.size());
}

QString filterSql(const QString &column, const QString &expression, QList<std::optional<QByteArray>> &params)
{
    // The operator is the text before the first dot and the operand is everything after it, so
    // eq.1.5 compares with 1.5.
    const qsizetype dot = expression.indexOf(u'.');
    const QString op = dot < 0 ? expression : expression.left(dot);
    const QString operand = dot < 0 ? QString() : expression.mid(dot + 1);
    static const QHash<QString, QString> comparisons{{QStringLiteral("eq"), QStringLiteral("=")},
                                                     {QStringLiteral("neq"), QStringLiteral("<>")},
                                                     {QStringLiteral("gt"), QStringLiteral(">")},
                                                     {QStringLiteral("gte"), QStringLiteral(">=")},
                                                     {QStringLiteral("lt"), QStringLiteral("<")},
                                                     {QStringLiteral("lte"), QStringLiteral("<=")}};
    // A comparison needs a dot; a bare eq with no operand falls through to the parse error.
    if (dot >= 0 && comparisons.contains(op))
        return quoted(column) + u' ' + comparisons.value(op) + u' ' + placeholder(params, operand);
    // is accepts only null, true or false, in any letter case, and writes them straight into the
    // SQL; any other operand falls through to the parse error.
    if (op == QStringLiteral("is")) {
        const QString value = operand.toLower();
        if (value == QStringLiteral("null"))
            return quoted(column) + QStringLiteral(" is null");
        if (value == QStringLiteral("true") || value == QStringLiteral("false"))
            return quoted(column) + QStringLiteral(" is ") + value;
    }
    // in.(1,2,"x,y") becomes "col" in ($1, $2, $3) when no parameters were bound before, with 1, 2
    // and x,y as the values.
    if (op == QStringLiteral("in") && operand.startsWith(u'(') && operand.endsWith(u')')) {
        QStringList placeholders;
        for (const QString &item : splitList(operand.mid(1, operand.size() - 2)))
            placeholders << placeholder(params, item);
        return quoted(column) + QStringLiteral(" in (") + placeholders.join(QStringLiteral(", ")) + u')';
    }
    throw RestError{400, QStringLiteral("PGRST100"),
                    QStringLiteral("failed to parse filter (%1=%2)").arg(column, expression)};
}

QString orderSql(const QString &order, const QStringList &columns, const QString &table)
{
    QStringList terms;
    // Each comma-separated term is a column followed by optional modifiers: name.desc.nullslast
    // gives "name" desc nulls last. An unknown column or modifier is refused.
    for (const QString &term : order.split(u',')) {
        QStringList parts = term.trimmed().split(u'.');
        const QString column = parts.takeFirst();
        if (!columns.contains(column))
            throw RestError{400, QStringLiteral("42703"), QStringLiteral("column %1.%2 does not exist").arg(table, column)};
        QString sql = quoted(column);
        for (const QString &modifier : parts) {
            if (modifier == QStringLiteral("asc") || modifier == QStringLiteral("desc"))
                sql += u' ' + modifier;
            else if (modifier == QStringLiteral("nullsfirst"))
                sql += QStringLiteral(" nulls first");
            else if (modifier == QStringLiteral("nullslast"))
                sql += QStringLiteral(" nulls last");
            else
                throw RestError{400, QStringLiteral("PGRST100"),
                                QStringLiteral("failed to parse order (%1)").arg(order)};
        }
        terms << sql;
    }
    return terms.join(QStringLiteral(", "));
}

qint64 nonNegative(const QString &text, const QString &what)
{
    bool ok = false;
    // Empty or non-numeric text fails the conversion and gets the same parse error as a negative
    // number.
    const qint64 value = text.toLongLong(&ok);
    if (!ok || value < 0)
        throw RestError{400, QStringLiteral("PGRST100"), QStringLiteral("failed to parse %1 (%2)").arg(what, text)};
    return value;
}

QSet<QString> preferences(const StandInRequest &request)
{
    QSet<QString> set;
    // An empty header value splits into one empty token, which matches no preference.
    for (const QByteArray &token : request.header("prefer").split(','))
        set.insert(QString::fromLatin1(token.trimmed()));
    return set;
}

} // namespace

RestRoutes::RestRoutes(PgConnection &connection)
    : m_connection(connection)
{
}

void RestRoutes::loadTables()
{
    // Lists the columns of ordinary tables, views and partitioned tables in public, skipping
    // system and dropped columns. They are ordered by position, so each table keeps its column
    // order.
    const QList<PgRow> columns = m_connection.exec(QStringLiteral(
        "select c.relname, a.attname from pg_class c "
        "join pg_namespace n on n.oid = c.relnamespace "
        "join pg_attribute a on a.attrelid = c.oid "
        "where n.nspname = 'public' and c.relkind in ('r', 'v', 'p') and a.attnum > 0 and not a.attisdropped "
        "order by c.relname, a.attnum"));
    // An entry is created the first time a table name appears, so every listed table gets one.
    for (const PgRow &row : columns)
        m_tables[QString::fromUtf8(*row[0])].columns << QString::fromUtf8(*row[1]);
    const QList<PgRow> keys = m_connection.exec(QStringLiteral(
        "select c.relname, a.attname from pg_index i "
        "join pg_class c on c.oid = i.indrelid "
        "join pg_namespace n on n.oid = c.relnamespace "
        "join pg_attribute a on a.attrelid = c.oid and a.attnum = any(i.indkey) "
        "where i.indisprimary and n.nspname = 'public' order by c.relname, a.attnum"));
    // A table without a primary key keeps an empty primaryKey list.
    for (const PgRow &row : keys)
        m_tables[QString::fromUtf8(*row[0])].primaryKey << QString::fromUtf8(*row[1]);
}

const RestRoutes::Table &RestRoutes::table(const QString &name) const
{
    const auto found = m_tables.constFind(name);
    if (found == m_tables.constEnd())
        throw RestError{404, QStringLiteral("PGRST205"),
                        QStringLiteral("Could not find the table 'public.%1' in the schema cache").arg(name)};
    return *found;
}

StandInReply RestRoutes::handle(const StandInRequest &request, const QByteArray &claims)
{
    // The catalogue is read only while m_tables is empty, so tables created after the first
    // successful load stay unknown.
    if (m_tables.isEmpty())
        loadTables();
    try {
        // Only these three shapes are routed; any other path length or method answers 405.
        if (request.path.size() == 2 && request.path[0] == QStringLiteral("rpc") && request.method == "POST")
            return call(request, request.path[1], claims);
        if (request.path.size() == 1 && request.method == "GET")
            return read(request, request.path[0], claims);
        if (request.path.size() == 1 && request.method == "POST")
            return write(request, request.path[0], claims);
        return errorReply(405, QStringLiteral("PGRST117"), QStringLiteral("Unsupported HTTP method"));
    } catch (const RestError &error) {
        return errorReply(error.status, error.code, error.message);
    } catch (const PgError &error) {
        // The role is read from the claims again, so an anonymous caller gets 401 where a
        // signed-in one gets 403.
        const bool anonymous = RequestTransaction::roleOf(claims) == "anon";
        return errorReply(statusOf(error.sqlState, anonymous), QString::fromLatin1(error.sqlState), error.message,
                          error.detail, error.hint);
    }
}

StandInReply RestRoutes::read(const StandInRequest &request, const QString &name, const QByteArray &claims)
{
    const Table &info = table(name);
    QStringList selected;
    // Without select every column is returned; * may also be mixed with named columns.
    const QString select = request.hasQuery(QStringLiteral("select")) ? request.queryValue(QStringLiteral("select"))
                                                                       : QStringLiteral("*");
    for (const QString &item : select.split(u',')) {
        const QString column = item.trimmed();
        if (column == QStringLiteral("*"))
            selected << column;
        else if (info.columns.contains(column))
            selected << quoted(column);
        else
            throw RestError{400, QStringLiteral("42703"), QStringLiteral("column %1.%2 does not exist").arg(name, column)};
    }

    QList<std::optional<QByteArray>> params;
    QStringList conditions;
    // Each other query key must name a column of the table, and all filters are joined with and.
    for (const auto &[key, value] : request.query) {
        if (kReservedParameters.contains(key))
            continue;
        if (!info.columns.contains(key))
            throw RestError{400, QStringLiteral("42703"), QStringLiteral("column %1.%2 does not exist").arg(name, key)};
        conditions << filterSql(key, value, params);
    }

    qint64 offset = 0;
    // The page size starts at max_rows from the settings table, or 1000 when that is null or
    // missing, and later limits can only lower it.
    qint64 limit = m_connection.value(QStringLiteral("select max_rows from standin.settings")).value_or("1000").toLongLong();
    const QByteArray range = request.header("range").trimmed();
    if (!range.isEmpty()) {
        // A Range of 10-19 gives offset 10 and a limit of min(default, 19 - 10 + 1) = 10; an open
        // end such as 10- keeps the default limit.
        const QList<QByteArray> bounds = range.split('-');
        offset = nonNegative(QString::fromLatin1(bounds.value(0)), QStringLiteral("range"));
        if (bounds.size() > 1 && !bounds[1].isEmpty())
            limit = std::min(limit, nonNegative(QString::fromLatin1(bounds[1]), QStringLiteral("range")) - offset + 1);
    }
    if (request.hasQuery(QStringLiteral("limit")))
        limit = std::min(limit, nonNegative(request.queryValue(QStringLiteral("limit")), QStringLiteral("limit")));
    // An offset parameter replaces any offset taken from Range.
    if (request.hasQuery(QStringLiteral("offset")))
        offset = nonNegative(request.queryValue(QStringLiteral("offset")), QStringLiteral("offset"));
    // An end below the start, such as 5-2, gives a limit of -2, which is raised to 0 here so that
    // no rows come back.
    limit = std::max<qint64>(limit, 0);

    QString sql = QStringLiteral("select %1 from public.%2").arg(selected.join(QStringLiteral(", ")), quoted(name));
    if (!conditions.isEmpty())
        sql += QStringLiteral(" where ") + conditions.join(QStringLiteral(" and "));
    if (request.hasQuery(QStringLiteral("order")))
        sql += QStringLiteral(" order by ") + orderSql(request.queryValue(QStringLiteral("order")), info.columns, name);
    // limit and offset are numbers this code parsed itself, so they go into the text instead of
    // being bound.
    sql += QStringLiteral(" limit %1 offset %2").arg(limit).arg(offset);

    // The transaction begins only after every parse step has passed, so input errors never open
    // one.
    RequestTransaction transaction(m_connection, claims);
    const QList<PgRow> rows = m_connection.exec(
        QStringLiteral("select coalesce(json_agg(_r), '[]')::text, count(*) from (%1) _r").arg(sql), params);
    transaction.commit();

    const qint64 count = rows.first()[1]->toLongLong();
    StandInReply reply = StandInReply::json(200, *rows.first()[0]);
    reply.headers << qMakePair(QByteArray("Content-Range"),
                               count == 0 ? QByteArray("*/*")
                                          : QByteArray::number(offset) + '-' + QByteArray::number(offset + count - 1) + "/*");
    return reply;
}

StandInReply RestRoutes::write(const StandInRequest &request, const QString &name, const QByteArray &claims)
{
    const Table &info = table(name);
    QJsonParseError parseError;
    // The body may be one object or an array of objects; a single object is handled as an array of
    // one.
    const QJsonDocument document = QJsonDocument::fromJson(request.body, &parseError);
    if (parseError.error != QJsonParseError::NoError || (!document.isArray() && !document.isObject()))
        throw RestError{400, QStringLiteral("PGRST102"), QStringLiteral("Empty or invalid json")};
    const QJsonArray rows = document.isArray() ? document.array() : QJsonArray{document.object()};
    for (const QJsonValue &row : rows) {
        if (!row.isObject())
            throw RestError{400, QStringLiteral("PGRST102"), QStringLiteral("All object keys must match")};
    }

    // Without "columns" every object must have the keys of the first; with it, the listed
    // columns are written and a key missing from a row writes null.
    QStringList columns;
    if (request.hasQuery(QStringLiteral("columns"))) {
        columns = splitList(request.queryValue(QStringLiteral("columns")));
    } else if (!rows.isEmpty()) {
        // The keys of a QJsonObject come back sorted, so only the set of names must match, not
        // their order in the sent JSON.
        columns = rows.first().toObject().keys();
        for (const QJsonValue &row : rows) {
            QStringList keys = row.toObject().keys();
            if (keys != columns)
                throw RestError{400, QStringLiteral("PGRST102"), QStringLiteral("All object keys must match")};
        }
    }
    QStringList quotedColumns;
    for (const QString &column : columns) {
        if (!info.columns.contains(column))
            throw RestError{400, QStringLiteral("PGRST204"),
                            QStringLiteral("Could not find the '%1' column of '%2' in the schema cache").arg(column, name)};
        quotedColumns << quoted(column);
    }

    const QSet<QString> prefer = preferences(request);
    const bool representation = prefer.contains(QStringLiteral("return=representation"));
    QString conflict;
    const bool merge = prefer.contains(QStringLiteral("resolution=merge-duplicates"));
    // Either resolution preference adds an on conflict clause aimed at the on_conflict columns, or
    // at the primary key when that parameter is absent.
    if (merge || prefer.contains(QStringLiteral("resolution=ignore-duplicates"))) {
        QStringList keys = request.hasQuery(QStringLiteral("on_conflict"))
                               ? splitList(request.queryValue(QStringLiteral("on_conflict")))
                               : info.primaryKey;
        QStringList quotedKeys;
        for (const QString &key : keys) {
            if (!info.columns.contains(key))
                throw RestError{400, QStringLiteral("42703"), QStringLiteral("column %1.%2 does not exist").arg(name, key)};
            quotedKeys << quoted(key);
        }
        QStringList updates;
        // Merging updates every written column that is not a conflict key: writing id and name
        // with key id gives on conflict ("id") do update set "name" = excluded."name". With no
        // such column, or with ignore-duplicates, the clause is do nothing.
        for (const QString &column : columns) {
            if (merge && !keys.contains(column))
                updates << quoted(column) + QStringLiteral(" = excluded.") + quoted(column);
        }
        conflict = QStringLiteral(" on conflict (%1) do ").arg(quotedKeys.join(QStringLiteral(", ")))
                   + (updates.isEmpty() ? QStringLiteral("nothing")
                                        : QStringLiteral("update set ") + updates.join(QStringLiteral(", ")));
    }

    // An empty array writes nothing and answers 201 without opening a transaction.
    if (rows.isEmpty() || columns.isEmpty())
        return representation ? StandInReply::json(201, QByteArray("[]")) : StandInReply{201, {}, {}};

    const QString list = quotedColumns.join(QStringLiteral(", "));
    // json_populate_recordset builds rows shaped like the table from the JSON array, so keys
    // missing from an object arrive as null and only the listed columns are inserted. returning *
    // feeds the aggregate that return=representation sends back.
    const QString sql =
        QStringLiteral("with _written as (insert into public.%1 (%2) select %2 from json_populate_recordset(null::public.%1, $1::json)%3 returning *) "
                       "select coalesce(json_agg(_written), '[]')::text from _written")
            .arg(quoted(name), list, conflict);
    RequestTransaction transaction(m_connection, claims);
    // The whole array is bound as one parameter, so the statement text never contains the sent
    // values.
    const std::optional<QByteArray> written =
        m_connection.value(sql, {QJsonDocument(rows).toJson(QJsonDocument::Compact)});
    transaction.commit();
    // The representation holds the rows as the database stored them, including values it filled in
    // itself.
    if (representation)
        return StandInReply::json(201, written.value_or(QByteArray("[]")));
    return {201, {}, {}};
}

StandInReply RestRoutes::call(const StandInRequest &request, const QString &function, const QByteArray &claims)
{
    QJsonParseError parseError;
    // An empty or blank body means a call with no arguments.
    const QJsonDocument document =
        request.body.trimmed().isEmpty() ? QJsonDocument(QJsonObject()) : QJsonDocument::fromJson(request.body, &parseError);
    if (parseError.error != QJsonParseError::NoError || !document.isObject())
        throw RestError{400, QStringLiteral("PGRST102"), QStringLiteral("Empty or invalid json")};
    const QJsonObject arguments = document.object();

    // The overload whose named input arguments take exactly the keys sent.
    const QList<PgRow> overloads = m_connection.exec(
        QStringLiteral("select p.proretset, p.pronargdefaults, coalesce(("
                       "  select json_agg(json_build_array(x.name, format_type(x.type, null)) order by x.ord)::text"
                       "  from unnest(coalesce(p.proallargtypes, p.proargtypes::oid[]), p.proargnames,"
                       "              coalesce(p.proargmodes, array_fill('i'::\"char\", array[cardinality(coalesce(p.proallargtypes, p.proargtypes::oid[]))])))"
                       "       with ordinality as x(type, name, mode, ord)"
                       "  where x.mode in ('i', 'b', 'v')), '[]') "
                       "from pg_proc p join pg_namespace n on n.oid = p.pronamespace "
                       "where n.nspname = 'public' and p.proname = $1"),
        {function.toUtf8()});
    // Each catalogue row gives whether the function returns a set, how many trailing inputs have
    // defaults, and a JSON list of [name, type] for its input arguments in order. proargmodes is
    // null when every argument is an input, so an array of 'i' of matching length takes its place.
    for (const PgRow &overload : overloads) {
        const bool returnsSet = *overload[0] == "t";
        const int defaults = overload[1]->toInt();
        const QJsonArray inputs = QJsonDocument::fromJson(*overload[2]).array();
        QStringList names;
        QStringList declarations;
        QStringList passed;
        for (qsizetype i = 0; i < inputs.size(); ++i) {
            const QString argument = inputs[i].toArray()[0].toString();
            names << argument;
            // Arguments with defaults come last, so an input is required when its index is below
            // inputs.size() - defaults. A missing required input stops the loop, which leaves
            // passed short so the overload is skipped below.
            const bool required = i < inputs.size() - defaults;
            if (!arguments.contains(argument)) {
                if (required)
                    break;
                continue;
            }
            declarations << quoted(argument) + u' ' + inputs[i].toArray()[1].toString();
            passed << quoted(argument) + QStringLiteral(" => _a.") + quoted(argument);
        }
        const QStringList keys = arguments.keys();
        // An overload fits only when every sent key is one of its argument names and each was
        // passed. Sending {a} to f(a, b with a default) fits, while sending {a, c} does not.
        const bool allKnown = std::all_of(keys.begin(), keys.end(), [&](const QString &k) { return names.contains(k); });
        if (!allKnown || passed.size() != keys.size())
            continue;

        // json_to_record turns the argument object into one row typed by the declarations, and the
        // function gets named arguments from that row, so key order in the JSON does not matter.
        const QString source = QStringLiteral("from json_to_record($1::json) as _a(%1), lateral public.%2(%3) _r")
                                   .arg(declarations.join(QStringLiteral(", ")), quoted(function),
                                        passed.join(QStringLiteral(", ")));
        // A set-returning function answers with an array of all its rows, or [] when there are
        // none; any other function's result becomes one JSON value.
        const QString sql = returnsSet ? QStringLiteral("select coalesce(json_agg(_r), '[]')::text ") + source
                                       : QStringLiteral("select to_json(_r)::text ") + source;
        RequestTransaction transaction(m_connection, claims);
        const std::optional<QByteArray> result =
            m_connection.value(sql, {QJsonDocument(arguments).toJson(QJsonDocument::Compact)});
        transaction.commit();
        // The first overload that fits is used, and a null result answers with JSON null.
        return StandInReply::json(200, result.value_or(QByteArray("null")));
    }
    // No overload fitted the sent keys, so the error message lists those keys.
    QStringList keys = arguments.keys();
    throw RestError{404, QStringLiteral("PGRST202"),
                    QStringLiteral("Could not find the function public.%1(%2) in the schema cache")
                        .arg(function, keys.join(QStringLiteral(", ")))};
}

} // namespace korvi::test::hosted
