#pragma once

#include <QDateTime>
#include <QString>
#include <optional>

namespace korvi::data {

// What the synchronisation is doing, for the screens that show it.
struct SyncStatus
{
    bool running = false;
    std::optional<QDateTime> lastSyncAt;
    // The message of the last failed run, empty after a good one.
    QString lastError;

    friend bool operator==(const SyncStatus &, const SyncStatus &) = default;
};

} // namespace korvi::data
