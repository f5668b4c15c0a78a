#pragma once

#include "core/coaching/tip_frequency.h"

#include <QDateTime>
#include <QList>
#include <QString>

namespace korvi::core {

// One planned tip notification: shown at `hour` (local, 0-23) under `id`.
struct ScheduledTip
{
    int id = 0;
    int hour = 0;
    QString title;
    QString body;

    friend bool operator==(const ScheduledTip &, const ScheduledTip &) = default;
};

// The first id of the tip notifications; slot i of the day uses this + i.
inline constexpr int kFirstTipNotificationId = 4200;

// The tips of the local day of `moment`, one per hour of the frequency, in
// hour order, with ids from 4200. The first slot carries the day's calendar
// tip when there is one; every other slot carries a selling tip of the
// rotation. Throws std::invalid_argument when `moment` is not valid.
QList<ScheduledTip> plannedTips(const QDateTime &moment, TipFrequency frequency);

} // namespace korvi::core
