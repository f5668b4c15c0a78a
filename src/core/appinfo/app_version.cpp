#include "core/appinfo/app_version.h"

#include <QMutex>
#include <QMutexLocker>

#ifndef KORVI_VERSION
#define KORVI_VERSION ""
#endif

namespace korvi::core {

namespace {
// The version is loaded off the start-up path while screens may already read it.
QMutex &versionMutex()
{
    static QMutex mutex;
    return mutex;
}

QString &versionText()
{
    static QString text = AppVersion::unknown();
    return text;
}
} // namespace

QString AppVersion::unknown()
{
    return QStringLiteral("\u2014");
}

QString AppVersion::current()
{
    QMutexLocker lock(&versionMutex());
    return versionText();
}

void AppVersion::load()
{
    const QString text = displayText(QStringLiteral(KORVI_VERSION));
    QMutexLocker lock(&versionMutex());
    versionText() = text;
}

QString AppVersion::displayText(const QString &rawVersion)
{
    const QString trimmed = rawVersion.trimmed();
    return trimmed.isEmpty() ? unknown() : trimmed;
}

} // namespace korvi::core
