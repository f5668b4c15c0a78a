#include "data/notifications/tip_time.h"

namespace korvi::data {

QTimeZone tipTimeZone()
{
    return QTimeZone(QByteArrayLiteral("Indian/Antananarivo"));
}

QDateTime nextTipTime(const QDateTime &now, int hour, const QTimeZone &zone)
{
    const QDate day = now.toTimeZone(zone).date();
    const QDateTime today(day, QTime(hour, 0), zone);
    // A tip whose hour has come, to the second, waits for the next day: the same hour of
    // the next calendar day, whatever the length of this one.
    if (today > now)
        return today;
    return QDateTime(day.addDays(1), QTime(hour, 0), zone);
}

} // namespace korvi::data
