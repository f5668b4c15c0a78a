/*
 * Spells dates in fixed French from tables built once per process. The QDateTime overloads take
 * the local date and then share the QDate forms.
 */
#include "core/format/french_dates.h"

#include <array>

namespace korvi::core {
namespace {

using namespace Qt::Literals::StringLiterals;

const std::array<QString, 12> &monthNames()
{
    static const std::array<QString, 12> names = {
        u"janvier"_s, u"février"_s, u"mars"_s,      u"avril"_s,   u"mai"_s,      u"juin"_s,
        u"juillet"_s, u"août"_s,    u"septembre"_s, u"octobre"_s, u"novembre"_s, u"décembre"_s,
    };
    return names;
}

const std::array<QString, 7> &weekdayNames()
{
    static const std::array<QString, 7> names = {
        u"Lundi"_s, u"Mardi"_s, u"Mercredi"_s, u"Jeudi"_s, u"Vendredi"_s, u"Samedi"_s, u"Dimanche"_s,
    };
    return names;
}

// The day carries no leading zero, and the month stays lower case inside the date.
QString dayMonthYear(QDate date)
{
    return QString::number(date.day()) + QLatin1Char(' ') + frMonthNameLower(date.month())
           + QLatin1Char(' ') + QString::number(date.year());
}

} // namespace

QString frMediumDate(QDate date)
{
    return date.isValid() ? dayMonthYear(date) : QString();
}

QString frMediumDate(const QDateTime &moment)
{
    return frMediumDate(moment.toLocalTime().date());
}

QString frLongDate(QDate date)
{
    if (!date.isValid())
        return {};
    return frWeekdayName(date.dayOfWeek()) + QLatin1Char(' ') + dayMonthYear(date);
}

QString frLongDate(const QDateTime &moment)
{
    return frLongDate(moment.toLocalTime().date());
}

QString frMonthNameLower(int month)
{
    // An out-of-range month returns empty before month - 1 indexes the twelve-entry table.
    if (month < 1 || month > 12)
        return {};
    return monthNames()[std::size_t(month - 1)];
}

QString frMonthName(int month)
{
    QString name = frMonthNameLower(month);
    // Only the first letter is raised, and only for a valid month, so an empty result stays empty.
    if (!name.isEmpty())
        name[0] = name.at(0).toUpper();
    return name;
}

QString frWeekdayName(int weekday)
{
    // qBound keeps the index in range: 0 gives "Lundi" and 9 gives "Dimanche". 1 is Monday, as
    // QDate::dayOfWeek counts.
    return weekdayNames()[std::size_t(qBound(1, weekday, 7) - 1)];
}

} // namespace korvi::core
