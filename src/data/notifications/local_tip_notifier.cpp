/*
 * Implements the tip notifier synchronously: each operation runs its work at once inside
 * finishedFuture, which turns a throw into a failed, already finished future. initNow is the
 * shared first step of every operation.
 */
#include "data/notifications/local_tip_notifier.h"

#include "data/notifications/desktop_notification_service.h"
#include "data/notifications/tip_time.h"

#include <QPromise>
#include <stdexcept>

namespace korvi::data {

namespace {

// A finished future that carries what `fn` threw, or nothing.
template<class F>
QFuture<void> finishedFuture(F fn)
{
    QPromise<void> promise;
    promise.start();
    try {
        fn();
    } catch (...) {
        // The exception goes into the future instead of reaching the caller.
        promise.setException(std::current_exception());
    }
    promise.finish();
    return promise.future();
}

} // namespace

// A null service falls back to the desktop service, so m_service is never null.
LocalTipNotifier::LocalTipNotifier(std::unique_ptr<LocalNotificationService> service, core::Clock clock)
    : m_service(service ? std::move(service) : std::make_unique<DesktopNotificationService>())
    , m_clock(std::move(clock))
{
}

LocalTipNotifier::~LocalTipNotifier() = default;

void LocalTipNotifier::initNow()
{
    if (m_initialized)
        return;
    // The zone is stored and m_initialized set only after initialize succeeds; if either step
    // throws, the next call tries both again.
    const QTimeZone zone = tipTimeZone();
    if (!zone.isValid())
        throw std::runtime_error("time zone Indian/Antananarivo not found");
    m_service->initialize();
    m_zone = zone;
    m_initialized = true;
}

QFuture<void> LocalTipNotifier::init()
{
    return finishedFuture([this] { initNow(); });
}

QFuture<void> LocalTipNotifier::schedule(const QList<core::ScheduledTip> &tips)
{
    // Capturing tips by reference works because the lambda runs before finishedFuture returns.
    return finishedFuture([this, &tips] {
        initNow();
        // The clock is read once, so every tip of one call is timed against the same instant.
        const QDateTime now = m_clock();
        // A throw from scheduleAt stops the loop; the tips scheduled before it stay scheduled.
        for (const core::ScheduledTip &tip : tips)
            m_service->scheduleAt(tip.id, tip.title, tip.body, nextTipTime(now, tip.hour, m_zone));
    });
}

QFuture<void> LocalTipNotifier::cancelAll()
{
    return finishedFuture([this] {
        initNow();
        m_service->cancelAll();
    });
}

} // namespace korvi::data
