#pragma once

#include <QDateTime>
#include <QString>
#include <optional>

namespace korvi::data {

enum class SyncPhase { idle, syncing };

// What the synchronisation is doing, for the screens that show it. Immutable.
struct SyncStatus
{
    SyncPhase phase = SyncPhase::idle;
    // Local time of the end of the last successful run.
    std::optional<QDateTime> lastSyncAt;
    // The text of the last run's failure; none after a good run.
    std::optional<QString> error;
    // The backend's clock minus this device's, in seconds, when the last run found them
    // more than kClockToleranceSeconds apart; none otherwise. Stock never depends on
    // clocks, but which of two edits of the same field is newer does.
    std::optional<qint64> clockOffsetSeconds;

    static constexpr qint64 kClockToleranceSeconds = 5 * 60;

    // The last successful time cannot be cleared: an absent `lastSyncAt` keeps it. An
    // absent `error` keeps the current one; an explicit none clears it.
    SyncStatus copyWith(SyncPhase newPhase, std::optional<QDateTime> newLastSyncAt = std::nullopt,
                        std::optional<std::optional<QString>> newError = std::nullopt) const
    {
        return SyncStatus{newPhase, newLastSyncAt ? newLastSyncAt : lastSyncAt, newError ? *newError : error,
                          clockOffsetSeconds};
    }

    // The same status with the offset a run measured: kept only when beyond the tolerance.
    SyncStatus withClockOffset(std::optional<qint64> offsetSeconds) const
    {
        SyncStatus status = *this;
        status.clockOffsetSeconds = offsetSeconds && (*offsetSeconds > kClockToleranceSeconds
                                                      || *offsetSeconds < -kClockToleranceSeconds)
                                        ? offsetSeconds
                                        : std::nullopt;
        return status;
    }

    bool isSyncing() const { return phase == SyncPhase::syncing; }

    friend bool operator==(const SyncStatus &, const SyncStatus &) = default;
};

} // namespace korvi::data
