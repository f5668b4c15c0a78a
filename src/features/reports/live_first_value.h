#pragma once

#include "core/live/live_source.h"

#include <QFuture>
#include <QObject>
#include <QPromise>
#include <memory>

namespace korvi::reports::internal {

// The source's value as soon as it has one (at once when it has), or its error; held
// by the future, so the source may be let go of meanwhile. Hears nothing after
// `context` is gone.
template<class T>
QFuture<T> currentValueOf(std::shared_ptr<core::LiveSource<T>> source, QObject *context)
{
    auto promise = std::make_shared<QPromise<T>>();
    promise->start();
    const auto settle = [promise](const core::AsyncValue<T> &value) {
        if (value.isLoading())
            return false;
        if (value.hasError())
            promise->setException(value.error());
        else
            promise->addResult(value.value());
        promise->finish();
        return true;
    };
    if (!settle(source->value())) {
        auto connection = std::make_shared<QMetaObject::Connection>();
        *connection = QObject::connect(source.get(), &core::LiveSourceBase::changed, context,
                                       [source, settle, connection] {
                                           if (settle(source->value()))
                                               QObject::disconnect(*connection);
                                       });
    }
    return promise->future();
}

} // namespace korvi::reports::internal
