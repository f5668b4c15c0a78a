#include "data/sync/sync_run_gate.h"

#include <QFutureWatcher>

namespace korvi::data {

QFuture<void> SyncRunGate::run(const std::function<QFuture<void>()> &action)
{
    // A run whose end the event loop has not yet delivered is over too.
    if (isRunning())
        return *m_state->inFlight;
    const quint64 generation = ++m_state->generation;
    QFuture<void> started = action();
    if (started.isFinished())
        return started;
    m_state->inFlight = started;
    auto *watcher = new QFutureWatcher<void>();
    std::weak_ptr<State> state = m_state;
    QObject::connect(watcher, &QFutureWatcherBase::finished, watcher, [state, watcher, generation] {
        watcher->deleteLater();
        if (auto alive = state.lock(); alive && alive->generation == generation)
            alive->inFlight.reset();
    });
    watcher->setFuture(started);
    return started;
}

} // namespace korvi::data
