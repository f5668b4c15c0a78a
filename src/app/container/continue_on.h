#pragma once

#include <QCoreApplication>
#include <QFuture>
#include <QPointer>
#include <stdexcept>

namespace korvi::app {

// What a continuation fails with when its receiver was destroyed before the future
// finished.
class ReceiverGoneError : public std::logic_error
{
public:
    ReceiverGoneError()
        : std::logic_error("The receiver of the result is gone")
    {
    }
};

// Runs `fn(finished future)` on the application's thread once `future` finishes, only
// while `receiver` is alive; the resulting future carries fn's result, or fn's
// exception, or ReceiverGoneError when the receiver went first. `fn` takes the future
// itself, so it also runs (and decides) when `future` failed.
//
// Qt 6.4 asserts when the context object of then(context, ...) is destroyed before the
// future finishes; the application object, which outlives every receiver, is the
// context here and the receiver is only watched.
template<class T, class F>
auto continueOn(QObject *receiver, QFuture<T> future, F fn)
{
    return future.then(QCoreApplication::instance(),
                       [guard = QPointer<QObject>(receiver), fn = std::move(fn)](QFuture<T> done) mutable {
                           if (!guard)
                               throw ReceiverGoneError();
                           return fn(std::move(done));
                       });
}

} // namespace korvi::app
