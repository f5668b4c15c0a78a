#pragma once

#include <QDateTime>
#include <QString>

namespace korvi::core {

// The reference given to a mobile-money payment when the cashier types none:
// the year in full, month and day on two digits, "-", then hour (0-23), minutes
// and seconds on two digits ("20250106-093005"). The fields are taken as the
// value carries them; the caller passes the current local time.
QString generateLocalReference(const QDateTime &time);

} // namespace korvi::core
