#include "core/live/live_source_base.h"

#include <QPromise>

namespace korvi::core {

namespace {

struct OrderedCancellation
{
    std::vector<std::shared_ptr<LiveSourceBase>> sources;
    QPromise<void> done;
};

void cancelFrom(const std::shared_ptr<OrderedCancellation> &state, std::size_t index)
{
    if (index == state->sources.size()) {
        state->done.finish();
        return;
    }
    // Let go of the source before waiting for it: its cancellation keeps this state
    // alive, and the state must not keep the source alive in return.
    const std::shared_ptr<LiveSourceBase> source = std::move(state->sources[index]);
    // Sync: the next source is cancelled by the thread that finished the previous
    // cancellation, which is the sources' own thread.
    source->cancel()
        .then(QtFuture::Launch::Sync, [state, index](const QFuture<void> &) { cancelFrom(state, index + 1); })
        .onCanceled([state, index] { cancelFrom(state, index + 1); });
}

} // namespace

LiveSourceBase::LiveSourceBase() = default;

LiveSourceBase::~LiveSourceBase() = default;

QFuture<void> LiveSourceBase::cancel()
{
    if (m_cancelled)
        return m_cancellation;
    m_cancelled = true;
    m_cancellation = onCancel();
    return m_cancellation;
}

QFuture<void> LiveSourceBase::onCancel()
{
    return readyFuture();
}

void LiveSourceBase::finish()
{
    if (m_ended || m_cancelled)
        return;
    m_ended = true;
    emit ended();
}

QFuture<void> LiveSourceBase::cancelInOrder(std::vector<std::shared_ptr<LiveSourceBase>> sources)
{
    auto state = std::make_shared<OrderedCancellation>();
    state->sources = std::move(sources);
    state->done.start();
    QFuture<void> future = state->done.future();
    cancelFrom(state, 0);
    return future;
}

QFuture<void> LiveSourceBase::readyFuture()
{
    QPromise<void> promise;
    promise.start();
    promise.finish();
    return promise.future();
}

} // namespace korvi::core
