#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>

namespace korvi::core {

// Fixed French date forms, never taken from the system's locale. Date-times are
// read in local time. An invalid date gives the empty text.

// "5 janvier 2025"
QString frMediumDate(QDate date);
QString frMediumDate(const QDateTime &moment);

// "Lundi 6 janvier 2025"
QString frLongDate(QDate date);
QString frLongDate(const QDateTime &moment);

// "Janvier" ... "Décembre" for 1 to 12; the empty text otherwise.
QString frMonthName(int month);

// "janvier" ... "décembre" for 1 to 12, as written inside a date; the empty text otherwise.
QString frMonthNameLower(int month);

// "Lundi" for 1 ... "Dimanche" for 7; below 1 gives "Lundi", above 7 "Dimanche".
QString frWeekdayName(int weekday);

} // namespace korvi::core
