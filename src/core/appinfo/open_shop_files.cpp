#include "core/appinfo/open_shop_files.h"

#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QStringList>

#include <optional>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

namespace korvi::core {

namespace {

QMutex &openFilesMutex()
{
    static QMutex mutex;
    return mutex;
}

// The open databases, a path once per add().
QStringList &openDatabases()
{
    static QStringList paths;
    return paths;
}

const char *const companionSuffixes[] = {"", "-wal", "-shm", "-journal"};

#ifdef Q_OS_UNIX
struct FileIdentity
{
    dev_t device;
    ino_t inode;
    bool operator==(const FileIdentity &) const = default;
};

// stat() follows symbolic links and opens nothing.
std::optional<FileIdentity> identityOf(const QString &path)
{
    struct stat info = {};
    if (path.isEmpty() || ::stat(QFile::encodeName(path).constData(), &info) != 0)
        return std::nullopt;
    return FileIdentity{info.st_dev, info.st_ino};
}
#else
// Without inodes at hand, the file's one true name stands for it (links resolved).
std::optional<QString> identityOf(const QString &path)
{
    const QString canonical = path.isEmpty() ? QString() : QFileInfo(path).canonicalFilePath();
    if (canonical.isEmpty())
        return std::nullopt;
    return canonical.toCaseFolded();
}
#endif

} // namespace

void OpenShopFiles::add(const QString &databasePath)
{
    if (databasePath.isEmpty())
        return;
    QMutexLocker lock(&openFilesMutex());
    openDatabases().append(databasePath);
}

void OpenShopFiles::remove(const QString &databasePath)
{
    QMutexLocker lock(&openFilesMutex());
    openDatabases().removeOne(databasePath);
}

bool OpenShopFiles::contains(const QString &path)
{
    const auto candidate = identityOf(path);
    if (!candidate)
        return false;
    QStringList databases;
    {
        QMutexLocker lock(&openFilesMutex());
        databases = openDatabases();
    }
    // Looked up at each question: the log and the journal come and go while the shop
    // is open.
    for (const QString &database : std::as_const(databases)) {
        for (const char *suffix : companionSuffixes) {
            if (identityOf(database + QLatin1String(suffix)) == candidate)
                return true;
        }
    }
    return false;
}

} // namespace korvi::core
