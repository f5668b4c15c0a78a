#include "data/local/file_identity.h"

#include <QFile>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <sys/stat.h>
#else
#include <QFileInfo>
#endif

namespace korvi::data {

FileAtPath fileAt(const QString &path)
{
    FileAtPath found;
    if (path.isEmpty())
        return found;
#ifdef Q_OS_UNIX
    struct stat info = {};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0) {
        // A missing folder on the way says ENOENT too; ENOTDIR when a file took its name.
        if (errno == ENOENT || errno == ENOTDIR)
            found.state = FileAtPath::State::Missing;
        return found;
    }
    found.state = FileAtPath::State::Present;
    found.device = quint64(info.st_dev);
    found.inode = quint64(info.st_ino);
    found.size = qint64(info.st_size);
#else
    // Windows refuses to delete or move a file that SQLite holds open; its full name
    // stands for it.
    const QFileInfo info(path);
    if (!info.exists()) {
        found.state = FileAtPath::State::Missing;
        return found;
    }
    found.state = FileAtPath::State::Present;
    found.canonicalName = info.canonicalFilePath().toCaseFolded();
    found.size = info.size();
#endif
    return found;
}

} // namespace korvi::data
