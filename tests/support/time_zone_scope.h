#pragma once

#include <QByteArray>
#include <QtGlobal>
#include <ctime>

namespace korvi::test {

// Runs the enclosing test in the given system time zone ("Europe/Paris") and
// puts the previous zone back when it goes.
class TimeZoneScope
{
public:
    explicit TimeZoneScope(const char *zone)
        : m_hadZone(qEnvironmentVariableIsSet("TZ"))
        , m_previous(qgetenv("TZ"))
    {
        qputenv("TZ", zone);
        tzset();
    }
    ~TimeZoneScope()
    {
        if (m_hadZone)
            qputenv("TZ", m_previous);
        else
            qunsetenv("TZ");
        tzset();
    }
    TimeZoneScope(const TimeZoneScope &) = delete;
    TimeZoneScope &operator=(const TimeZoneScope &) = delete;

private:
    bool m_hadZone;
    QByteArray m_previous;
};

} // namespace korvi::test
