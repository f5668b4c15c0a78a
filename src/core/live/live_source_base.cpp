/*
 * Keeps the ended and cancelled state of a live source. cancel() runs onCancel() only once and
 * keeps its future for later calls. finish() emits ended() at most once, and never after a cancel.
 */
#include "core/live/live_source_base.h"

#include <QPromise>

namespace korvi::core {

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

QFuture<void> LiveSourceBase::readyFuture()
{
    QPromise<void> promise;
    promise.start();
    promise.finish();
    return promise.future();
}

} // namespace korvi::core
