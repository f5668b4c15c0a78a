/*
 * Talks to the backend's shop registry: listShops reads the shops table and createShop calls the
 * create_shop procedure. Both go through guarded, which fails at once without a session, otherwise
 * sends the request, waits for the reply with the client as the continuation's context, and turns
 * the reply into a result or a ShopsException. errorOf decides whether an error status counts as a
 * refusal about the shop. bodyOf and shopOf parse the answer and throw ShopsException for text
 * that is not JSON or for a row without a text id.
 */
#include "data/shops/backend_shops_remote.h"

#include "core/json/bounded_json.h"
#include "core/live/when_finished.h"
#include "data/account/backend_client.h"
#include "data/account/backend_network_error.h"
#include "data/account/not_signed_in_error.h"
#include "data/shops/shops_exception.h"
#include "data/sync/backend_request_error.h"

#include <QPromise>
#include <QUrlQuery>
#include <memory>

namespace korvi::data {

namespace {

using Json = nlohmann::ordered_json;

QString textOf(const Json &value)
{
    // Called only after an is_string check, so the conversion does not throw here.
    return QString::fromStdString(value.get<std::string>());
}

// The error an answer with an error status stands for, with the backend's code and
// message. Only a client error about the request itself is a refusal: an ended session
// (401, 403: the registry is open to any signed-in account), a time-out, "too many
// requests" and a server fault say nothing about the shop.
ShopsException errorOf(const BackendReply &reply)
{
    const int status = reply.status;
    // 404 or 409 counts as refused; 401, 403, 408, 429 and any status of 500 or more do not.
    const bool refused
        = status >= 400 && status < 500 && status != 401 && status != 403 && status != 408 && status != 429;
    // The message comes from BackendRequestError built from the same reply.
    return ShopsException(QString::fromStdString(BackendRequestError::fromReply(reply).what()), refused);
}

Json bodyOf(const BackendReply &reply)
{
    // Anything the bounded reader cannot parse is thrown as ShopsException with the constructor's
    // default refusal flag.
    std::optional<Json> body = core::parseBoundedJson(reply.body);
    if (!body)
        throw ShopsException(QStringLiteral("the registry's answer is not JSON"));
    return std::move(*body);
}

RemoteShop shopOf(const Json &row)
{
    if (!row.is_object())
        throw ShopsException(QStringLiteral("a registry row is not an object"));
    const auto id = row.find("id");
    if (id == row.end() || !id->is_string())
        throw ShopsException(QStringLiteral("a registry row has no text id"));
    RemoteShop shop;
    shop.id = textOf(*id);
    // A missing name or one that is not text leaves the name empty.
    if (const auto name = row.find("name"); name != row.end() && name->is_string())
        shop.name = textOf(*name);
    const auto sleeping = row.find("sleeping");
    // A text "true" or the number 1 gives false.
    shop.sleeping = sleeping != row.end() && sleeping->is_boolean() && sleeping->get<bool>();
    return shop;
}

// Runs a backend call: `read` turns a successful answer into the result; every failure
// becomes a ShopsException.
template<class T, class Request, class Read>
QFuture<T> guarded(BackendClient &client, Request send, Read read)
{
    // Held by a shared pointer because the continuation outlives this call and must reach the same
    // promise.
    auto promise = std::make_shared<QPromise<T>>();
    promise->start();
    QFuture<T> result = promise->future();
    // Without a session the backend would only say no: nothing is sent.
    if (!client.hasSession()) {
        // Marked as not refused: a missing session says nothing about the shop.
        promise->setException(std::make_exception_ptr(ShopsException(QStringLiteral("not signed in"), false)));
        promise->finish();
        return result;
    }
    const QFuture<BackendReply> request = send();
    core::whenFinished(request, &client, [promise, read = std::move(read)](QFuture<BackendReply> done) {
        try {
            // The inner block maps each known failure to a ShopsException with the right refusal
            // flag. The outer block stores whatever comes out, so the future always ends with a
            // result or an exception.
            try {
                const BackendReply reply = done.result();
                // Any status of 400 or more is an error; a lower status goes to read.
                if (reply.status >= 400)
                    throw errorOf(reply);
                promise->addResult(read(reply));
            } catch (const ShopsException &) {
                // ShopsException from errorOf or from read passes on unchanged, keeping its
                // refusal flag.
                throw;
            } catch (const BackendNetworkError &error) {
                throw ShopsException(QString::fromStdString(error.what()), false);
            } catch (const NotSignedInError &error) {
                throw ShopsException(QString::fromStdString(error.what()), false);
            } catch (const std::exception &error) {
                // Any other std::exception, such as a JSON type error, keeps the constructor's
                // default refusal flag.
                throw ShopsException(QString::fromStdString(error.what()));
            }
        } catch (...) {
            promise->setException(std::current_exception());
        }
        // Reached on both paths, after either a result or an exception.
        promise->finish();
    });
    return result;
}

} // namespace

BackendShopsRemote::BackendShopsRemote(BackendClient &client)
    : m_client(client)
{
}

QFuture<QList<RemoteShop>> BackendShopsRemote::listShops()
{
    QUrlQuery query;
    // Asks only for the three columns shopOf reads.
    query.addQueryItem(QStringLiteral("select"), QStringLiteral("id,name,sleeping"));
    return guarded<QList<RemoteShop>>(
        m_client, [this, query] { return m_client.send("GET", QStringLiteral("/rest/v1/shops"), query); },
        [](const BackendReply &reply) {
            const Json rows = bodyOf(reply);
            if (!rows.is_array())
                throw ShopsException(QStringLiteral("the registry's answer is not a list"));
            QList<RemoteShop> shops;
            shops.reserve(qsizetype(rows.size()));
            // One malformed row fails the whole list.
            for (const Json &row : rows)
                shops.append(shopOf(row));
            return shops;
        });
}

QFuture<RemoteShop> BackendShopsRemote::createShop(const QString &shopId, const QString &name)
{
    // ordered_json keeps p_id before p_name in the body.
    const Json arguments = {{"p_id", shopId.toStdString()}, {"p_name", name.toStdString()}};
    const QByteArray body = QByteArray::fromStdString(arguments.dump());
    const auto send
        = [this, body] { return m_client.send("POST", QStringLiteral("/rest/v1/rpc/create_shop"), {}, body); };
    return guarded<RemoteShop>(m_client, send, [](const BackendReply &reply) {
        const Json answer = bodyOf(reply);
        // Any answer that is not a list goes to shopOf, which rejects anything that is not an
        // object.
        if (!answer.is_array())
            return shopOf(answer);
        if (answer.empty())
            throw ShopsException(QStringLiteral("the registry registered no shop"));
        return shopOf(answer.front());
    });
}

} // namespace korvi::data
