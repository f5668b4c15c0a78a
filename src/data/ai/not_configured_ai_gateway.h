#pragma once

#include "data/ai/ai_gateway.h"

namespace korvi::data {

// The column mapping of a program with no backend: fails at once with NotSignedInError.
class NotConfiguredAiGateway final : public AiGateway
{
public:
    QFuture<nlohmann::ordered_json> mapColumns(const ColumnSample &sample) override;
};

} // namespace korvi::data
