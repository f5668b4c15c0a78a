#pragma once

#include "data/account/backend_config.h"
#include "data/ai/ai_gateway.h"

#include <QObject>
#include <QString>

#include <functional>
#include <optional>

class QNetworkAccessManager;
class QNetworkReply;

namespace korvi::data {

// The column mapping of the hosted backend: its server function "map-columns", called
// with POST and {"sample": ...} as JSON, with the deployment's public key and the
// signed-in account's access token. Without a session no request leaves the device.
// Statuses 401 and 403 mean not signed in, 429 the quota; any other refusal or failure
// of the call, the function is unavailable. One call per mapping, no retry. Lives on
// the thread that made it; its futures finish there.
class SupabaseAiGateway final : public QObject, public AiGateway
{
    Q_OBJECT

public:
    // The access token of the cloud session, none when signed out; asked at each call.
    using AccessToken = std::function<std::optional<QString>()>;

    // How long a call may wait for the function's answer.
    static constexpr int timeoutMs = 60000;

    SupabaseAiGateway(BackendConfig config, AccessToken accessToken, QObject *parent = nullptr);
    ~SupabaseAiGateway() override;

    QFuture<core::importing::ImportMapping> mapColumns(const ColumnSample &sample) override;

private:
    BackendConfig m_config;
    AccessToken m_accessToken;
    QNetworkAccessManager *m_network;
};

} // namespace korvi::data
