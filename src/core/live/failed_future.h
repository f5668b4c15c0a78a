#pragma once

#include <QFuture>
#include <QPromise>
#include <exception>
#include <optional>

namespace korvi::core {

// A future that already holds `error`: refusals found before any job is posted reach
// the caller the same way as the errors of the database worker.
template<class T>
QFuture<T> failedFuture(std::exception_ptr error)
{
    QPromise<T> promise;
    QFuture<T> future = promise.future();
    promise.start();
    promise.setException(std::move(error));
    promise.finish();
    return future;
}

// Runs `check`; a future holding what it threw, or none when it passed.
template<class T, class F>
std::optional<QFuture<T>> refusalOf(F check)
{
    try {
        check();
    } catch (...) {
        return failedFuture<T>(std::current_exception());
    }
    return std::nullopt;
}

} // namespace korvi::core
