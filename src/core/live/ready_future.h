#pragma once

#include <QFuture>
#include <QPromise>

namespace korvi::core {

// A future that already holds `value`.
template<class T>
QFuture<T> readyFuture(T value)
{
    QPromise<T> promise;
    QFuture<T> future = promise.future();
    promise.start();
    promise.addResult(std::move(value));
    promise.finish();
    return future;
}

// A future that has already finished with nothing.
inline QFuture<void> finishedFuture()
{
    QPromise<void> promise;
    QFuture<void> future = promise.future();
    promise.start();
    promise.finish();
    return future;
}

} // namespace korvi::core
