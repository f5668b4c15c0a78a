#pragma once

#include <QString>

namespace korvi::core {

// The shop databases that this process holds open through SQLite, and the test of
// whether a path reaches one of their files.
//
// On Linux, closing any descriptor of a file drops every lock the process holds on it:
// a reader or a writer of plain files that opened the open shop's file, its log or its
// log index (through a link with an ordinary name, say) would take SQLite's locks away.
// The database side records each shop file here while its connection may be open; the
// file pickers and the readers and writers of files that the user names ask before they
// open anything. Safe to use from any thread.
class OpenShopFiles
{
public:
    // `databasePath` is open, or about to be, until the matching remove(). A path added
    // twice counts twice.
    static void add(const QString &databasePath);
    static void remove(const QString &databasePath);

    // True when `path` is, under any name, through symbolic and hard links alike, the
    // file of an open shop database or its "-wal", "-shm" or "-journal" companion, or
    // would create one: a path whose links, followed to the end (a dangling one
    // included), lead to a companion's name in the shop's folder, whether that
    // companion exists at the time or not. The test compares what the file system says
    // of each file or folder (device and inode) and reads links, which opens no file.
    static bool contains(const QString &path);
};

} // namespace korvi::core
