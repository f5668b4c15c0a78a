#include "core/appinfo/open_shop_files.h"

#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QStringList>

#include <optional>

#ifdef Q_OS_UNIX
#include <climits>
#include <sys/stat.h>
#include <unistd.h>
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

// What `path` finally names once every symbolic link of its last part is followed, as
// the system does when it opens or creates the file: through chains of links, a relative
// target read from the link's own folder, the last link possibly dangling. The folders
// along the way are left to the system (they are not written out here, since ".."
// after a linked folder leads from where the link points).
QString finalTarget(const QString &path)
{
    // The system gives up after 40 links; so does this.
    QString current = path;
    for (int hop = 0; hop < 40; ++hop) {
        char target[PATH_MAX];
        const ssize_t length = ::readlink(QFile::encodeName(current).constData(), target, sizeof target);
        if (length <= 0)
            return current;
        const QString next = QFile::decodeName(QByteArray(target, length));
        if (next.startsWith(u'/')) {
            current = next;
        } else {
            const qsizetype slash = current.lastIndexOf(u'/');
            current = (slash < 0 ? QString() : current.left(slash + 1)) + next;
        }
    }
    return current;
}

// Where a file is or would be: its folder (which exists) and its name in it.
struct FilePlace
{
    FileIdentity folder;
    QString name;
    bool operator==(const FilePlace &) const = default;
};

std::optional<FilePlace> placeOf(const QString &path)
{
    const qsizetype slash = path.lastIndexOf(u'/');
    const QString name = path.mid(slash + 1);
    if (name.isEmpty() || name == u"." || name == u"..")
        return std::nullopt;
    const QString folder = slash < 0 ? QStringLiteral(".") : slash == 0 ? QStringLiteral("/") : path.left(slash);
    const auto identity = identityOf(folder);
    if (!identity)
        return std::nullopt;
    return FilePlace{*identity, name};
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
    if (path.isEmpty())
        return false;
    QStringList databases;
    {
        QMutexLocker lock(&openFilesMutex());
        databases = openDatabases();
    }
    if (databases.isEmpty())
        return false;
    // Looked up at each question: the log and the journal come and go while the shop
    // is open.
    const auto candidate = identityOf(path);
#ifdef Q_OS_UNIX
    // A file that does not exist yet is created where the links lead: beside the shop,
    // under a companion's name, it would be taken for the shop's log.
    const auto place = placeOf(finalTarget(path));
#endif
    for (const QString &database : std::as_const(databases)) {
#ifdef Q_OS_UNIX
        const QString shop = finalTarget(database);
#endif
        for (const char *suffix : companionSuffixes) {
            if (candidate && identityOf(database + QLatin1String(suffix)) == candidate)
                return true;
#ifdef Q_OS_UNIX
            if (place && placeOf(shop + QLatin1String(suffix)) == place)
                return true;
#endif
        }
    }
    return false;
}

} // namespace korvi::core
