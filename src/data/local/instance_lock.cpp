#include "data/local/instance_lock.h"

#include "core/error/coded_error.h"

#include <QDir>
#include <QStandardPaths>
#include <stdexcept>

namespace korvi::data {

std::unique_ptr<QLockFile> acquireInstanceLock(const QString &folder)
{
    const QString dir = folder.isEmpty() ? QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) : folder;
    if (dir.isEmpty() || !QDir().mkpath(dir))
        throw std::runtime_error("no folder for the lock file of the program");
    auto lock = std::make_unique<QLockFile>(QDir(dir).filePath(QStringLiteral("korvi.lock")));
    // Never stale by age: a copy may run for weeks. A lock whose process has ended is
    // recognised as stale by QLockFile all the same.
    lock->setStaleLockTime(0);
    if (lock->tryLock(0))
        return lock;
    if (lock->error() == QLockFile::LockFailedError)
        throw core::StateError(core::ErrorCode::alreadyRunning, "another copy of the program is running");
    throw std::runtime_error("the lock file of the program cannot be written in " + dir.toStdString());
}

} // namespace korvi::data
