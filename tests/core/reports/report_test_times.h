#pragma once

#include <QDate>
#include <QDateTime>
#include <QTime>

namespace korvi::test {

// A local date-time, noon by default.
inline QDateTime at(int y, int m, int d, int h = 12, int min = 0)
{
    return QDateTime(QDate(y, m, d), QTime(h, min));
}

// The local midnight that starts the day.
inline QDateTime midnightOf(int y, int m, int d)
{
    return QDate(y, m, d).startOfDay();
}

} // namespace korvi::test
