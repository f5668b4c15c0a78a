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

    // The last successful time cannot be cleared: an absent `lastSyncAt` keeps it. An
    // absent `error` keeps the current one; an explicit none clears it.
    SyncStatus copyWith(SyncPhase newPhase, std::optional<QDateTime> newLastSyncAt = std::nullopt,
                        std::optional<std::optional<QString>> newError = std::nullopt) const
    {
        return SyncStatus{newPhase, newLastSyncAt ? newLastSyncAt : lastSyncAt, newError ? *newError : error};
    }

    bool isSyncing() const { return phase == SyncPhase::syncing; }

    friend bool operator==(const SyncStatus &, const SyncStatus &) = default;
};

} // namespace korvi::data
