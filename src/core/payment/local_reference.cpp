#include "core/payment/local_reference.h"

namespace korvi::core {

namespace {

QString twoDigits(int value)
{
    return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
}

} // namespace

QString generateLocalReference(const QDateTime &time)
{
    const QDate date = time.date();
    const QTime clock = time.time();
    // The year is written as a plain number, not padded to a fixed width.
    return QString::number(date.year()) + twoDigits(date.month()) + twoDigits(date.day()) + u'-'
           + twoDigits(clock.hour()) + twoDigits(clock.minute()) + twoDigits(clock.second());
}

} // namespace korvi::core
