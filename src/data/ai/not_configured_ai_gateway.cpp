#include "data/ai/not_configured_ai_gateway.h"

#include "data/account/not_signed_in.h"

namespace korvi::data {

QFuture<nlohmann::ordered_json> NotConfiguredAiGateway::mapColumns(const ColumnSample &)
{
    return notSignedIn<nlohmann::ordered_json>();
}

} // namespace korvi::data
