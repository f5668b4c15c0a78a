#include "data/ai/backend_ai_gateway.h"

#include "core/json/bounded_json.h"
#include "core/live/when_finished.h"
#include "data/account/backend_client.h"
#include "data/ai/ai_exceptions.h"

#include <QPromise>

#include <memory>

namespace korvi::data {

namespace {

using core::importing::ImportMapping;
using Json = nlohmann::ordered_json;

QByteArray requestBody(const ColumnSample &sample)
{
    Json sheets = Json::object();
    for (const auto &[name, rows] : sample) {
        Json grid = Json::array();
        for (const QStringList &row : rows) {
            Json cells = Json::array();
            for (const QString &cell : row)
                cells.push_back(cell.toStdString());
            grid.push_back(std::move(cells));
        }
        sheets[name.toStdString()] = std::move(grid);
    }
    const std::string text = Json{{"sample", std::move(sheets)}}.dump(-1, ' ', false, Json::error_handler_t::replace);
    return QByteArray::fromStdString(text);
}

// The mapping of the function's answer, or the failure it stands for.
ImportMapping mappingOf(const BackendReply &reply)
{
    if (reply.status == 401 || reply.status == 403)
        throw AiNotSignedInException();
    if (reply.status == 429)
        throw AiQuotaExceededException();
    if (reply.status < 200 || reply.status > 299)
        throw AiUnavailableException();

    const bool saysJson = reply.headers.value("content-type").toLower().contains("json");
    const std::optional<Json> json = saysJson ? core::parseBoundedJson(reply.body) : std::nullopt;
    // A JSON answer that does not decode is a failure of the call; any other answer
    // that is not an object (a text, an array, nothing) is one the function should
    // not have given.
    if (saysJson && !json && !reply.body.trimmed().isEmpty())
        throw AiUnavailableException();
    if (!json || !json->is_object())
        throw AiBadResponseException();
    try {
        return ImportMapping::fromJson(*json);
    } catch (const core::importing::MappingFormatError &) {
        throw AiBadResponseException(std::current_exception());
    }
}

} // namespace

BackendAiGateway::BackendAiGateway(BackendClient &client)
    : m_client(client)
{
}

QFuture<ImportMapping> BackendAiGateway::mapColumns(const ColumnSample &sample)
{
    auto promise = std::make_shared<QPromise<ImportMapping>>();
    promise->start();
    QFuture<ImportMapping> future = promise->future();
    if (!m_client.hasSession()) {
        promise->setException(std::make_exception_ptr(AiNotSignedInException()));
        promise->finish();
        return future;
    }
    QFuture<BackendReply> call =
        m_client.send("POST", QStringLiteral("/functions/v1/map-columns"), {}, requestBody(sample));
    // The client finishes its replies on its own thread; a client that goes first
    // leaves the future cancelled, never waiting.
    core::whenFinished(call, &m_client, [promise](QFuture<BackendReply> answered) {
        std::exception_ptr failure;
        try {
            answered.waitForFinished();
            if (answered.resultCount() == 0)
                throw AiUnavailableException();
            promise->addResult(mappingOf(answered.result()));
        } catch (const NotSignedInError &) {
            // Refused, or the session ended and could not be renewed.
            failure = std::make_exception_ptr(AiNotSignedInException());
        } catch (const AiQuotaExceededException &) {
            failure = std::current_exception();
        } catch (const AiBadResponseException &) {
            failure = std::current_exception();
        } catch (...) {
            // No answer (BackendNetworkError) or any other refusal.
            failure = std::make_exception_ptr(AiUnavailableException());
        }
        if (failure)
            promise->setException(failure);
        promise->finish();
    });
    return future;
}

} // namespace korvi::data
