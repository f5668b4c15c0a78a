#pragma once

#include <QString>
#include <QTemporaryDir>
#include <functional>

namespace korvi::test {

// A fresh temporary folder used as the documents, application-support and
// temporary folders of the test, removed when the object goes.
class TempEnv
{
public:
    TempEnv();
    ~TempEnv();
    TempEnv(const TempEnv &) = delete;
    TempEnv &operator=(const TempEnv &) = delete;

    QString path() const { return m_dir.path(); }
    QString filePath(const QString &name) const { return m_dir.filePath(name); }

private:
    QTemporaryDir m_dir;
    QByteArray m_oldHome;
    QByteArray m_oldXdgData;
    QByteArray m_oldXdgConfig;
    QByteArray m_oldTmp;
};

// Runs the event loop until `done` returns true or `timeoutMs` passes; returns `done()`.
bool waitUntil(const std::function<bool()> &done, int timeoutMs = 5000);

} // namespace korvi::test
