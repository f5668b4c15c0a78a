#pragma once

#include "data/ai/ai_gateway.h"

namespace korvi::data {

class BackendClient;

// The column mapping of the hosted backend: its server function "map-columns", called
// through the backend client (public key, signed-in session) with POST and
// {"sample": ...} as JSON. Without a session no request leaves the device. Statuses 401
// and 403 mean not signed in, 429 the quota; any other refusal or failure of the call,
// the function is unavailable. One call per mapping, no retry. Used from the client's
// thread; its futures finish there.
class BackendAiGateway final : public AiGateway
{
public:
    // `client` outlives the gateway.
    explicit BackendAiGateway(BackendClient &client);

    QFuture<core::importing::ImportMapping> mapColumns(const ColumnSample &sample) override;

private:
    BackendClient &m_client;
};

} // namespace korvi::data
