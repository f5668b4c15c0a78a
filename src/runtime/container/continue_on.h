#pragma once

#include "core/live/when_finished.h"

#include <QFuture>
#include <QPromise>
#include <memory>
#include <stdexcept>
#include <type_traits>

namespace korvi::app {

// whenFinished() with a result: `fn(finished future)` runs on the receiver's thread
// once `future` finishes, only while `receiver` lives, and the returned future carries
// what fn returns or throws. `fn` takes the future itself, so it also runs (and
// decides) when `future` failed. A receiver destroyed first leaves the returned future
// cancelled.
template<class T, class F>
auto continueOn(QObject *receiver, const QFuture<T> &future, F fn)
{
    using R = std::invoke_result_t<F &, QFuture<T>>;
    auto promise = std::make_shared<QPromise<R>>();
    promise->start();
    QFuture<R> result = promise->future();
    core::whenFinished(future, receiver, [promise, fn = std::move(fn)](QFuture<T> done) mutable {
        try {
            if constexpr (std::is_void_v<R>)
                fn(std::move(done));
            else
                promise->addResult(fn(std::move(done)));
        } catch (...) {
            promise->setException(std::current_exception());
        }
        promise->finish();
    });
    return result;
}

namespace internal {
template<class X>
struct FutureValue;
template<class U>
struct FutureValue<QFuture<U>>
{
    using type = U;
};
} // namespace internal

// continueOn() for a step that is itself asynchronous: `fn(finished future)` returns a
// QFuture<U>, and the returned future carries what that one ends with (its result, its
// error, or an error when it was cancelled without a result). Both steps run on the
// receiver's thread only while it lives. Used in place of QFuture::unwrap(), whose Qt
// 6.4 form can report the end before the result to a continuation attached after it.
template<class T, class F>
auto chainOn(QObject *receiver, const QFuture<T> &future, F fn)
{
    using Inner = std::invoke_result_t<F &, QFuture<T>>;
    using U = typename internal::FutureValue<Inner>::type;
    auto promise = std::make_shared<QPromise<U>>();
    promise->start();
    QFuture<U> result = promise->future();
    core::whenFinished(future, receiver, [promise, receiver, fn = std::move(fn)](QFuture<T> done) mutable {
        Inner inner;
        try {
            inner = fn(std::move(done));
        } catch (...) {
            promise->setException(std::current_exception());
            promise->finish();
            return;
        }
        core::whenFinished(inner, receiver, [promise](Inner finished) {
            try {
                // A step that failed is also marked cancelled: its own error goes first.
                finished.waitForFinished();
                if (finished.isCanceled() && finished.resultCount() == 0)
                    throw std::runtime_error("The operation was cancelled");
                if constexpr (!std::is_void_v<U>)
                    promise->addResult(finished.result());
            } catch (...) {
                promise->setException(std::current_exception());
            }
            promise->finish();
        });
    });
    return result;
}

} // namespace korvi::app
