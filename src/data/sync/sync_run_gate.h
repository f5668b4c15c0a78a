#pragma once

#include <QFuture>
#include <functional>
#include <memory>
#include <optional>

namespace korvi::data {

// Lets one run happen at a time: a request while a run is in flight shares that run's
// future instead of starting another.
class SyncRunGate
{
public:
    // The future of the run in flight; otherwise starts `action` and remembers its future
    // until it ends, with or without error.
    QFuture<void> run(const std::function<QFuture<void>()> &action);

    bool isRunning() const { return m_state->inFlight && !m_state->inFlight->isFinished(); }

private:
    struct State
    {
        std::optional<QFuture<void>> inFlight;
        // Tells a finished run from the one started after it.
        quint64 generation = 0;
    };
    // Shared with the watcher of the run, which may outlive the gate.
    std::shared_ptr<State> m_state = std::make_shared<State>();
};

} // namespace korvi::data
