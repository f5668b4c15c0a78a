/*
 * Talks to the backend's REST endpoints for synchronisation. It reads a shop's rows page by page
 * in order of growing change number, reads the counted numbers of stock movements by id, upserts
 * rows keyed on shop and id, and stores sales through a procedure after optional column probes.
 * Calls check their table and column names, ids and limits before sending anything, and return an
 * already failed future on a bad one. Requests then go one at a time from callbacks on the client,
 * and each reply updates the server clock offset before its body is checked. The state of a
 * running call lives in a heap object that those callbacks capture.
 */
#include "data/sync/backend_sync_remote.h"

#include "core/json/bounded_json.h"
#include "core/live/failed_future.h"
#include "core/live/future_result.h"
#include "core/live/ready_future.h"
#include "core/live/when_finished.h"
#include "data/account/backend_client.h"
#include "data/sync/backend_request_error.h"

#include <QPromise>
#include <QLocale>
#include <QRegularExpression>
#include <QTimeZone>
#include <QUrl>
#include <functional>
#include <memory>
#include <stdexcept>
#include <vector>

namespace korvi::data {

namespace {

// The procedure called under /rest/v1/rpc/ to store sales; its answer must be an array of row
// objects.
constexpr char kSalesProcedure[] = "sync_sales_with_receipt_numbers";

using Request = std::function<QFuture<BackendReply>()>;

bool isSqlName(const QString &name)
{
    // \A and \z anchor the whole string, so "sales" and "_x1" pass while "sales;x", "1x" and ""
    // fail. The checked names go into paths and query parameters.
    static const QRegularExpression pattern(QStringLiteral("\\A[A-Za-z_][A-Za-z0-9_]*\\z"));
    return pattern.match(name).hasMatch();
}

void requireTable(const QString &table)
{
    if (!isSqlName(table))
        throw std::invalid_argument("not a table name: " + table.toStdString());
}

QString tablePath(const QString &table)
{
    return QStringLiteral("/rest/v1/") + table;
}

// The body of a successful answer; BackendRequestError for an error status.
const QByteArray &checkedBody(const BackendReply &reply)
{
    // Any status outside 200 to 299 throws, with the backend's code and message when the body
    // carries them.
    if (reply.status < 200 || reply.status > 299)
        throw BackendRequestError::fromReply(reply);
    return reply.body;
}

// The rows of an answer that must be a JSON array of objects.
QList<CloudRow> rowsOf(const BackendReply &reply)
{
    // A successful answer whose body is not an array, or holds an element that is not an object,
    // throws a BackendRequestError with code "reply" and the answer's status.
    const std::optional<nlohmann::ordered_json> body = core::parseBoundedJson(checkedBody(reply));
    if (!body || !body->is_array())
        throw BackendRequestError(reply.status, QStringLiteral("reply"), QStringLiteral("not a JSON array of rows"));
    QList<CloudRow> rows;
    rows.reserve(qsizetype(body->size()));
    for (const nlohmann::ordered_json &element : *body) {
        if (!element.is_object())
            throw BackendRequestError(reply.status, QStringLiteral("reply"), QStringLiteral("a row is not a JSON object"));
        rows.append(element);
    }
    return rows;
}

// Sends the requests one after the other, each once the one before succeeded; `done`
// gets the last answer. An error status or no answer fails `promise`.
template<class T>
void sendInOrder(BackendSyncRemote &remote, BackendClient &client, std::shared_ptr<std::vector<Request>> requests,
                 size_t index, std::shared_ptr<QPromise<T>> promise, std::function<T(const BackendReply &)> done)
{
    // The request function is invoked only here, so each request is issued after the previous
    // answer. The shared pointers keep the list and the promise alive, while `remote` and `client`
    // are held by reference and must outlive the chain.
    core::whenFinished((*requests)[index](), &client,
                       [&remote, &client, requests, index, promise, done = std::move(done)](QFuture<BackendReply> sent) mutable {
        try {
            const BackendReply reply = core::resultOf(sent);
            remote.noteServerTime(reply);
            // Intermediate answers are checked too, so a failing probe stops the chain before the
            // request that follows it.
            checkedBody(reply);
            // For any request but the last, the recursive call finishes the promise; returning
            // here keeps it from being finished twice.
            if (index + 1 < requests->size()) {
                sendInOrder<T>(remote, client, requests, index + 1, promise, std::move(done));
                return;
            }
            // A void promise takes no result; `done` still runs on the last answer.
            if constexpr (std::is_void_v<T>)
                done(reply);
            else
                promise->addResult(done(reply));
        } catch (...) {
            promise->setException(std::current_exception());
        }
        promise->finish();
    });
}

// A row without an integer change number throws with status 200, pointing at a cloud schema that
// predates the number.
qint64 changeNumberOf(const CloudRow &row)
{
    const auto number = row.find(kChangeNumberKey);
    if (number == row.end() || !number->is_number_integer())
        throw BackendRequestError(200, QStringLiteral("reply"),
                                  QStringLiteral("a row has no change number; cloud schema update required"));
    return number->get<qint64>();
}

// One page of the shop's rows above `after`; checks that the change numbers grow, since
// a reader asks for the next page above the last number it received.
QList<CloudRow> pageOf(const BackendReply &reply, qint64 after)
{
    // Equal numbers fail as well as falling ones: with after = 10, the numbers 11, 12, 12 fail at
    // the second 12, while 11, 13 pass.
    QList<CloudRow> page = rowsOf(reply);
    for (const CloudRow &row : page) {
        const qint64 number = changeNumberOf(row);
        if (number <= after)
            throw BackendRequestError(200, QStringLiteral("reply"), QStringLiteral("rows out of change-number order"));
        after = number;
    }
    return page;
}

// Asks for all columns of the shop's rows whose change number is above `after`, in ascending
// order, at most `limit` of them. The values are percent-encoded by encodedQuery.
QUrlQuery pageQuery(const core::ShopId &shopId, qint64 after, int limit)
{
    return BackendSyncRemote::encodedQuery({
        {QStringLiteral("select"), QStringLiteral("*")},
        {QStringLiteral("shopId"), QStringLiteral("eq.") + shopId.text()},
        {QString::fromLatin1(kChangeNumberKey), QStringLiteral("gt.") + QString::number(after)},
        {QStringLiteral("order"), QString::fromLatin1(kChangeNumberKey) + QStringLiteral(".asc")},
        {QStringLiteral("limit"), QString::number(limit)},
    });
}

// `after` moves to the last change number of each page, and `rows` gathers every page in order.
struct FetchState
{
    QString table;
    core::ShopId shopId;
    qint64 after = 0;
    QList<CloudRow> rows;
    QPromise<QList<CloudRow>> promise;
};

// Requests pages of kPageRows until one comes back empty. A short page is not taken as the end, so
// a complete read always ends with one request that returns no rows.
void fetchAll(BackendSyncRemote &remote, BackendClient &client, std::shared_ptr<FetchState> state)
{
    core::whenFinished(client.send("GET", tablePath(state->table), pageQuery(state->shopId, state->after,
                                                                             BackendSyncRemote::kPageRows)),
                       &client, [&remote, &client, state](QFuture<BackendReply> sent) {
        try {
            const BackendReply reply = core::resultOf(sent);
            remote.noteServerTime(reply);
            const QList<CloudRow> page = pageOf(reply, state->after);
            if (page.isEmpty()) {
                state->promise.addResult(std::move(state->rows));
                state->promise.finish();
                return;
            }
            // The next page starts above the last number received, which pageOf has already
            // checked to be the largest.
            state->after = changeNumberOf(page.last());
            state->rows.append(page);
            // Started from inside the callback, so pages are fetched strictly one after the other.
            fetchAll(remote, client, state);
        } catch (...) {
            state->promise.setException(std::current_exception());
            state->promise.finish();
        }
    });
}

// The shop's ids go into an "in" list between double quotes: an id holding a quote or a
// backslash could end the item early.
QString quotedIdList(const QStringList &ids)
{
    // Example: ["a", "b"] becomes ("a","b"), and an empty list gives ().
    QStringList items;
    items.reserve(ids.size());
    for (const QString &id : ids) {
        if (id.contains(u'"') || id.contains(u'\\'))
            throw std::invalid_argument("not a row id: " + id.left(64).toStdString());
        items.append(u'"' + id + u'"');
    }
    return u'(' + items.join(u',') + u')';
}

// The date an answer carries ("Date: Tue, 15 Dec 2026 00:43:51 GMT"); invalid without one.
QDateTime serverDateOf(const BackendReply &reply)
{
    const QByteArray text = reply.headers.value(QByteArrayLiteral("date")).trimmed();
    if (text.isEmpty())
        return {};
    // The C locale keeps the English day and month names whatever the device's locale. A date in
    // another format or zone does not parse and is ignored.
    QDateTime at = QLocale::c().toDateTime(QString::fromLatin1(text), QStringLiteral("ddd, dd MMM yyyy HH:mm:ss 'GMT'"));
    if (!at.isValid())
        return {};
    // The parsed value is read as local time; setting the zone reinterprets the same clock fields
    // as UTC, matching the header's GMT.
    at.setTimeZone(QTimeZone::utc());
    return at;
}

// `queries` holds one query per chunk of ids, `next` is the index of the query to send, and
// `counted` gathers the answers of every chunk.
struct CountedState
{
    QList<QUrlQuery> queries;
    qsizetype next = 0;
    QHash<QString, qint64> counted;
    QPromise<QHash<QString, qint64>> promise;
};

// Sends the chunk queries one at a time. An id with no row in any answer simply has no entry in
// the result, while a row lacking a string id or an integer counted number fails the whole call.
void fetchCounted(BackendSyncRemote &remote, BackendClient &client, std::shared_ptr<CountedState> state)
{
    if (state->next >= state->queries.size()) {
        state->promise.addResult(std::move(state->counted));
        state->promise.finish();
        return;
    }
    // `next` advances before the request is sent, so the call made after the answer picks the
    // following chunk.
    const QUrlQuery query = state->queries.at(state->next++);
    core::whenFinished(client.send("GET", tablePath(QStringLiteral("stock_movements")), query), &client,
                       [&remote, &client, state](QFuture<BackendReply> sent) {
        try {
            const BackendReply reply = core::resultOf(sent);
            remote.noteServerTime(reply);
            for (const CloudRow &row : rowsOf(reply)) {
                const auto number = row.find(kCountedNumberKey);
                const auto id = row.find("id");
                if (id == row.end() || !id->is_string() || number == row.end() || !number->is_number_integer())
                    throw BackendRequestError(reply.status, QStringLiteral("reply"),
                                              QStringLiteral("a movement has no counted number; cloud schema update required"));
                // An id answered twice keeps the number seen last.
                state->counted.insert(QString::fromStdString(id->get<std::string>()), number->get<qint64>());
            }
        } catch (...) {
            state->promise.setException(std::current_exception());
            state->promise.finish();
            return;
        }
        fetchCounted(remote, client, state);
    });
}

// A key present with a non-null value counts; a key that holds null does not.
bool anyHas(const QList<CloudRow> &rows, const char *key)
{
    return std::any_of(rows.begin(), rows.end(), [key](const CloudRow &row) {
        const auto found = row.find(key);
        return found != row.end() && !found->is_null();
    });
}

QByteArray jsonBytes(const nlohmann::ordered_json &value)
{
    return QByteArray::fromStdString(value.dump());
}

} // namespace

// An empty clock function falls back to the current UTC time; a given one is what server dates are
// measured against.
BackendSyncRemote::BackendSyncRemote(BackendClient &client, std::function<QDateTime()> now)
    : m_client(client)
    , m_now(now ? std::move(now) : [] { return QDateTime::currentDateTimeUtc(); })
{
}

// Each key and value is percent-encoded here, so "eq.a b" becomes "eq.a%20b", and the joined
// string is set as the whole query at once.
QUrlQuery BackendSyncRemote::encodedQuery(const QList<QPair<QString, QString>> &items)
{
    QStringList parts;
    parts.reserve(items.size());
    for (const auto &[key, value] : items)
        parts.append(QString::fromLatin1(QUrl::toPercentEncoding(key) + '=' + QUrl::toPercentEncoding(value)));
    QUrlQuery query;
    query.setQuery(parts.join(QLatin1Char('&')));
    return query;
}

void BackendSyncRemote::noteServerTime(const BackendReply &reply)
{
    const QDateTime server = serverDateOf(reply);
    // The offset is server time minus local time, in whole seconds: a server date 30 s ahead of
    // m_now() gives 30. An answer without a readable Date leaves the previous offset in place.
    if (server.isValid())
        m_clockOffset = m_now().secsTo(server);
}

QFuture<QList<CloudRow>> BackendSyncRemote::fetchSince(const QString &table, const core::ShopId &shopId,
                                                       qint64 afterChange)
{
    try {
        requireTable(table);
    } catch (...) {
        return core::failedFuture<QList<CloudRow>>(std::current_exception());
    }
    // A negative start is raised to 0, so the first page asks for change numbers above 0.
    auto state = std::make_shared<FetchState>(FetchState{table, shopId, std::max<qint64>(afterChange, 0), {}, {}});
    state->promise.start();
    QFuture<QList<CloudRow>> future = state->promise.future();
    fetchAll(*this, m_client, state);
    return future;
}

QFuture<QList<CloudRow>> BackendSyncRemote::fetchPage(const QString &table, const core::ShopId &shopId,
                                                      qint64 afterChange, int limit)
{
    // A chain of a single request, so the shared sequencing also handles the reply and the page
    // check against the same `after`.
    auto requests = std::make_shared<std::vector<Request>>();
    const qint64 after = std::max<qint64>(afterChange, 0);
    try {
        requireTable(table);
        // Checked before any request is built, so a bad limit fails the future without contacting
        // the backend.
        if (limit < 1)
            throw std::invalid_argument("a page holds at least one row");
        requests->push_back([this, table, query = pageQuery(shopId, after, limit)] {
            return m_client.send("GET", tablePath(table), query);
        });
    } catch (...) {
        return core::failedFuture<QList<CloudRow>>(std::current_exception());
    }
    auto promise = std::make_shared<QPromise<QList<CloudRow>>>();
    promise->start();
    sendInOrder<QList<CloudRow>>(*this, m_client, requests, 0, promise,
                                 [after](const BackendReply &reply) { return pageOf(reply, after); });
    return promise->future();
}

QFuture<QHash<QString, qint64>> BackendSyncRemote::fetchCountedMovements(const core::ShopId &shopId,
                                                                         const QStringList &ids)
{
    auto state = std::make_shared<CountedState>();
    try {
        // The ids are split into chunks of kIdsPerRequest, one query each; 2n + 1 ids with chunks
        // of n give three queries. An empty list gives no query, and the future resolves to an
        // empty map.
        for (qsizetype from = 0; from < ids.size(); from += kIdsPerRequest) {
            state->queries.append(encodedQuery({
                {QStringLiteral("select"), QStringLiteral("id,") + QString::fromLatin1(kCountedNumberKey)},
                {QStringLiteral("shopId"), QStringLiteral("eq.") + shopId.text()},
                {QStringLiteral("id"), QStringLiteral("in.") + quotedIdList(ids.mid(from, kIdsPerRequest))},
            }));
        }
    } catch (...) {
        return core::failedFuture<QHash<QString, qint64>>(std::current_exception());
    }
    state->promise.start();
    QFuture<QHash<QString, qint64>> future = state->promise.future();
    fetchCounted(*this, m_client, state);
    return future;
}

QFuture<void> BackendSyncRemote::upsert(const QString &table, const QList<CloudRow> &rows)
{
    // No rows means no request, and the returned future is already finished.
    if (rows.isEmpty())
        return core::finishedFuture();
    auto requests = std::make_shared<std::vector<Request>>();
    try {
        requireTable(table);
        // `columns` is the union of the keys of all rows in first-seen order; `quoted` is the same
        // list in double quotes, sent as the "columns" parameter.
        QStringList columns;
        QStringList quoted;
        nlohmann::ordered_json body = nlohmann::ordered_json::array();
        for (const CloudRow &row : rows) {
            if (!row.is_object())
                throw std::invalid_argument("a row to write is not a JSON object");
            for (const auto &member : row.items()) {
                const QString key = QString::fromStdString(member.key());
                // A key seen before is skipped ahead of the name check, since it passed that check
                // the first time.
                if (columns.contains(key))
                    continue;
                if (!isSqlName(key))
                    throw std::invalid_argument("not a column name: " + key.left(64).toStdString());
                columns.append(key);
                quoted.append(QLatin1Char('"') + key + QLatin1Char('"'));
            }
            body.push_back(row);
        }
        // A row is known by its shop and its id.
        const QUrlQuery query = encodedQuery({{QStringLiteral("on_conflict"), QStringLiteral("shopId,id")},
                                              {QStringLiteral("columns"), quoted.join(QLatin1Char(','))}});
        // The body is serialised once, when the request is built, not when it is sent.
        requests->push_back([this, table, query, bytes = jsonBytes(body)] {
            // With on_conflict, merge-duplicates makes the backend update an existing row of the
            // same shop and id instead of rejecting it.
            return m_client.send("POST", tablePath(table), query, bytes,
                                 {{QByteArrayLiteral("Prefer"), QByteArrayLiteral("resolution=merge-duplicates")}});
        });
    } catch (...) {
        return core::failedFuture<void>(std::current_exception());
    }
    auto promise = std::make_shared<QPromise<void>>();
    promise->start();
    sendInOrder<void>(*this, m_client, requests, 0, promise, [](const BackendReply &) {});
    return promise->future();
}

QFuture<QList<CloudRow>> BackendSyncRemote::upsertSales(const QList<CloudRow> &rows, const core::ShopId &shopId)
{
    // No rows gives an empty list at once, without any probe or procedure call.
    if (rows.isEmpty())
        return core::readyFuture(QList<CloudRow>());
    auto requests = std::make_shared<std::vector<Request>>();
    try {
        // A backend whose sales table lacks one of the two columns answers the probe with an
        // error, before the procedure could store the sales without it.
        for (const char *column : {"cancellationReason", "additionalFees"}) {
            // A column is probed only when some row sets it to a non-null value. The limit of 0
            // asks for no rows, only for the column to exist.
            if (!anyHas(rows, column))
                continue;
            const QUrlQuery probe = encodedQuery({{QStringLiteral("select"), QString::fromLatin1(column)},
                                                  {QStringLiteral("shopId"), QStringLiteral("eq.") + shopId.text()},
                                                  {QStringLiteral("limit"), QStringLiteral("0")}});
            // The probes are queued ahead of the procedure, so a failed probe stops the chain
            // before any sale is stored.
            requests->push_back([this, probe] { return m_client.send("GET", tablePath(QStringLiteral("sales")), probe); });
        }

        nlohmann::ordered_json sent = nlohmann::ordered_json::array();
        for (const CloudRow &row : rows) {
            CloudRow copy = row;
            // The copies drop either key when it holds null, so the procedure receives these
            // columns only when they are set, the same condition under which they were probed.
            for (const char *column : {"additionalFees", "cancellationReason"}) {
                const auto found = copy.find(column);
                if (found != copy.end() && found->is_null())
                    copy.erase(found);
            }
            sent.push_back(std::move(copy));
        }
        // The procedure takes the shop id and the rows as its two named arguments.
        const nlohmann::ordered_json parameters{{"p_shop_id", shopId.toStdString()}, {"p_rows", std::move(sent)}};
        requests->push_back([this, bytes = jsonBytes(parameters)] {
            return m_client.send("POST", tablePath(QStringLiteral("rpc/") + QString::fromLatin1(kSalesProcedure)), {}, bytes);
        });
    } catch (...) {
        return core::failedFuture<QList<CloudRow>>(std::current_exception());
    }

    auto promise = std::make_shared<QPromise<QList<CloudRow>>>();
    promise->start();
    // Only the procedure's answer, the last in the chain, must be an array of row objects; the
    // probe answers are only status-checked.
    sendInOrder<QList<CloudRow>>(*this, m_client, requests, 0, promise, [](const BackendReply &reply) { return rowsOf(reply); });
    return promise->future();
}

} // namespace korvi::data
