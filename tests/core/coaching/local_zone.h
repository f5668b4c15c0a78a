#pragma once

#include <QByteArray>
#include <QtGlobal>
#include <ctime>

namespace korvi::test {

// Runs the test's local time in the given IANA zone, restoring the previous
// zone when the guard goes, so that local-date rules can be checked on
// daylight-saving days and across the date line.
class LocalZone
{
public:
    explicit LocalZone(const char *zone)
        : m_hadZone(qEnvironmentVariableIsSet("TZ"))
        , m_oldZone(qgetenv("TZ"))
    {
        qputenv("TZ", zone);
        tzset();
    }
    ~LocalZone()
    {
        if (m_hadZone)
            qputenv("TZ", m_oldZone);
        else
            qunsetenv("TZ");
        tzset();
    }
    LocalZone(const LocalZone &) = delete;
    LocalZone &operator=(const LocalZone &) = delete;

private:
    bool m_hadZone;
    QByteArray m_oldZone;
};

} // namespace korvi::test
