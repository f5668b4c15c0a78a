#pragma once

#include "runtime/container/scope_follower.h"
#include "core/live/live_source.h"
#include "core/live/when_finished.h"
#include "core/live/failed_future.h"

#include <QFuture>
#include <functional>
#include <stdexcept>

namespace korvi::app {

// The state of one asynchronous operation: loading until its first result, then its
// value or its error. invalidate() runs the operation again; meanwhile the previous
// value stays readable and isComputing() is true. Only the result of the latest run is
// kept: a run that an invalidation or a shop switch made stale is dropped.
//
// `changed()` tells a new value or error, and also the start of a new run
// (isComputing() becoming true), so a holder can show that the value is being
// computed again.
//
// An entry built on the active shop (the container says which) runs again on each
// shop switch.
template<class T>
class AsyncEntry final : public core::LiveSource<T>, public internal::ScopeFollower
{
public:
    using Compute = std::function<QFuture<T>()>;

    explicit AsyncEntry(Compute compute)
        : m_compute(std::move(compute))
    {
        start();
    }

    bool isComputing() const { return m_computing; }

    // The current run, for a caller that waits for it (its result or its error).
    QFuture<T> future() const { return m_future; }

    // Drops the current result and runs the operation again.
    void invalidate() { start(); }

    void leaveScope() override
    {
        ++m_generation; // whatever the old shop still answers is stale
    }
    void enterScope(ShopScope &) override { start(); }

private:
    void start()
    {
        if (!this->isActive())
            return;
        const quint64 generation = ++m_generation;
        const bool wasComputing = m_computing;
        m_computing = true;
        if (!wasComputing && !this->value().isLoading())
            emit this->changed();
        try {
            m_future = m_compute();
        } catch (...) {
            m_future = core::failedFuture<T>(std::current_exception());
        }
        core::whenFinished(m_future, this, [this, generation](QFuture<T> done) {
            if (generation != m_generation)
                return;
            m_computing = false;
            try {
                done.waitForFinished(); // rethrows the operation's error
                if (done.resultCount() == 0)
                    throw std::runtime_error("The operation ended without a result");
                this->publishValue(done.result());
            } catch (...) {
                this->publishError(std::current_exception());
            }
        });
    }

    Compute m_compute;
    QFuture<T> m_future;
    quint64 m_generation = 0;
    bool m_computing = false;
};

} // namespace korvi::app
