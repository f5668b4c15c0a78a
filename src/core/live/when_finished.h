#pragma once

#include <QFuture>
#include <QFutureWatcher>
#include <QObject>
#include <utility>

namespace korvi::core {

// Runs `done(future)` on the thread of `context` once `future` has finished (with a
// result or an exception: `future.result()` then rethrows it), but only while `context`
// lives; a context destroyed first never hears of it. This is what
// `future.then(context, ...)` promises, without its Qt 6.4 assertion when the context
// goes before the future finishes (a screen closed while the database works), and
// without its continuation left pending forever in that case.
template<class T, class F>
void whenFinished(const QFuture<T> &future, QObject *context, F &&done)
{
    auto *watcher = new QFutureWatcher<T>(context);
    QObject::connect(watcher, &QFutureWatcherBase::finished, context,
                     [watcher, done = std::forward<F>(done)]() mutable {
                         watcher->deleteLater();
                         done(watcher->future());
                     });
    watcher->setFuture(future);
}

} // namespace korvi::core
