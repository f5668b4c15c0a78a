#pragma once

#include "data/ai/ai_gateway.h"

namespace korvi::data {

// The column mapping of a program with no backend: fails at once with
// AiNotConfiguredException (an AiNotSignedInException).
class NotConfiguredAiGateway final : public AiGateway
{
public:
    QFuture<core::importing::ImportMapping> mapColumns(const ColumnSample &sample) override;
};

} // namespace korvi::data
