/*
 * Formats the text of backend errors, and reads an error answer's JSON body for its code and
 * message. It falls back to the bare status when the body is not a JSON object.
 */
#include "data/sync/backend_request_error.h"

#include "core/json/bounded_json.h"
#include "data/account/backend_client.h"

namespace korvi::data {

namespace {

// Reads a member as text: a string as it is, an integer in decimal (a numeric code 23505 becomes
// "23505"), and anything else, or a missing member, as empty.
QString textMember(const nlohmann::ordered_json &object, const char *key)
{
    const auto found = object.find(key);
    if (found == object.end())
        return {};
    if (found->is_string())
        return QString::fromStdString(found->get<std::string>());
    if (found->is_number_integer())
        return QString::number(found->get<qint64>());
    return {};
}

} // namespace

// Example: status 400, code "42703" and message "x" give "backend error 400 (42703): x"; an empty
// code and message give just "backend error 400".
BackendRequestError::BackendRequestError(int status, QString code, const QString &message)
    : std::runtime_error(QString(QStringLiteral("backend error %1").arg(status)
                          + (code.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(code))
                          + (message.isEmpty() ? QString() : QStringLiteral(": ") + message))
                             .toStdString())
    , m_status(status)
    , m_code(std::move(code))
{
}

BackendRequestError BackendRequestError::fromReply(const BackendReply &reply)
{
    // A body that does not parse, or that parses to an array or a scalar, yields an error carrying
    // only the status.
    const std::optional<nlohmann::ordered_json> body = core::parseBoundedJson(reply.body);
    if (!body || !body->is_object())
        return BackendRequestError(reply.status, {}, {});
    QString message = textMember(*body, "message");
    // "msg" is used only when "message" is missing, is neither a string nor an integer, or is
    // empty.
    if (message.isEmpty())
        message = textMember(*body, "msg");
    // A very long message is cut: it ends up in a status line and a log file.
    constexpr int kMaxMessage = 300;
    // The length counts UTF-16 units: a 500-unit message keeps its first 300 units plus an
    // ellipsis.
    if (message.size() > kMaxMessage)
        message = message.left(kMaxMessage) + QStringLiteral("…");
    return BackendRequestError(reply.status, textMember(*body, "code"), message);
}

} // namespace korvi::data
