#pragma once

#include "core/live/when_finished.h"

#include <QFuture>
#include <QPromise>
#include <memory>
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

} // namespace korvi::app
