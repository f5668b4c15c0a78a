#pragma once

#include <QFuture>
#include <QPromise>
#include <exception>
#include <optional>
#include <type_traits>
#include <utility>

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

namespace internal {
template<class T>
T futureValueOf(const QFuture<T> &);
} // namespace internal

// The future `start` hands back, or one holding what `start` threw before it could
// hand one back (a repository gone once the shop closed): both reach the caller's
// continuation the same way.
template<class Start>
auto startedFuture(Start &&start) -> std::invoke_result_t<Start &>
{
    using Future = std::invoke_result_t<Start &>;
    try {
        return start();
    } catch (...) {
        return failedFuture<decltype(internal::futureValueOf(std::declval<Future>()))>(std::current_exception());
    }
}

} // namespace korvi::core
