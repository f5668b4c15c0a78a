#pragma once

#include <QString>
#include <QtGlobal>

namespace korvi::data {

// What stands at a path, as the file system says without opening anything: one stat.
struct FileAtPath
{
    enum class State {
        Missing, // nothing there, or its folder is gone
        Present,
        Unknown, // the system could not tell (no right to look, a device error)
    };

    State state = State::Unknown;
    // Which file it is: the device and the inode (on systems without inodes, its full
    // name), comparable only between two Present states.
    quint64 device = 0;
    quint64 inode = 0;
    QString canonicalName;
    qint64 size = 0;

    bool isPresent() const { return state == State::Present; }
    // Whether both name the same file.
    bool sameFileAs(const FileAtPath &other) const
    {
        return isPresent() && other.isPresent() && device == other.device && inode == other.inode
            && canonicalName == other.canonicalName;
    }
};

// Follows symbolic links, as opening the path would.
FileAtPath fileAt(const QString &path);

} // namespace korvi::data
