#pragma once

#include <QObject>
#include <QString>

namespace korvi::host {

// One service of the platform that the host offers the application: a child of the
// main window named "korvi.<channel>", whose invokable methods and signals the
// application reaches by name (findChild, QMetaObject::invokeMethod), so that nothing
// else crosses between the program and the application library.
class PlatformPlugin : public QObject
{
    Q_OBJECT

public:
    // The prefix of every plugin's object name.
    static QString namePrefix() { return QStringLiteral("korvi."); }

    QString channel() const { return objectName().mid(namePrefix().size()); }

protected:
    PlatformPlugin(const QString &channel, QObject *parent)
        : QObject(parent)
    {
        setObjectName(namePrefix() + channel);
    }
};

} // namespace korvi::host
