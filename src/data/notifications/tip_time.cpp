#include "data/notifications/tip_time.h"

namespace korvi::data {

QTimeZone tipTimeZone()
{
    return QTimeZone(QByteArrayLiteral("Indian/Antananarivo"));
}

QDateTime nextTipTime(const QDateTime &now, int hour, const QTimeZone &zone)
{
    const QDateTime today(now.toTimeZone(zone).date(), QTime(hour, 0), zone);
    // A tip whose hour has come, to the second, waits for the next day.
    if (today > now)
        return today;
    return today.addSecs(86400);
}

} // namespace korvi::data
