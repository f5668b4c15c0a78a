/*
 * While a TempEnv lives, it points the home, XDG data, XDG config and temporary-folder variables
 * into a fresh folder. It also offers a polling wait on the event loop.
 */
#include "support/temp_env.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QThread>

namespace korvi::test {

namespace {
QByteArray swapEnv(const char *name, const QByteArray &value)
{
    QByteArray old = qgetenv(name);
    qputenv(name, value);
    return old;
}
} // namespace

TempEnv::TempEnv()
{
    // QStandardPaths in test mode derives every folder from HOME and the XDG variables.
    const QByteArray root = m_dir.path().toUtf8();
    // The folders are made before the variables point at them.
    QDir(m_dir.path()).mkpath(QStringLiteral("home"));
    QDir(m_dir.path()).mkpath(QStringLiteral("tmp"));
    m_oldHome = swapEnv("HOME", root + "/home");
    m_oldXdgData = swapEnv("XDG_DATA_HOME", root + "/home/.local/share");
    m_oldXdgConfig = swapEnv("XDG_CONFIG_HOME", root + "/home/.config");
    m_oldTmp = swapEnv("TMPDIR", root + "/tmp");
}

TempEnv::~TempEnv()
{
    qputenv("HOME", m_oldHome);
    qputenv("XDG_DATA_HOME", m_oldXdgData);
    qputenv("XDG_CONFIG_HOME", m_oldXdgConfig);
    qputenv("TMPDIR", m_oldTmp);
}

bool waitUntil(const std::function<bool()> &done, int timeoutMs)
{
    QDeadlineTimer deadline(timeoutMs);
    // done is checked before the deadline, so a condition already met returns true even with a
    // timeout of 0; each pass handles events for up to 10 ms.
    while (!done()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(1);
    }
    return true;
}

} // namespace korvi::test
