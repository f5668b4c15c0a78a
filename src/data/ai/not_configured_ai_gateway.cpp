/*
 * Stands in for column mapping when no backend exists; each call returns a future that has already
 * failed with AiNotConfiguredException.
 */
#include "data/ai/not_configured_ai_gateway.h"

#include "data/ai/ai_exceptions.h"

#include <QPromise>

namespace korvi::data {

QFuture<core::importing::ImportMapping> NotConfiguredAiGateway::mapColumns(const ColumnSample &)
{
    QPromise<core::importing::ImportMapping> promise;
    promise.start();
    promise.setException(std::make_exception_ptr(AiNotConfiguredException()));
    promise.finish();
    return promise.future();
}

} // namespace korvi::data
