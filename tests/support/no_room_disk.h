#pragma once

#include <sqlite3.h>

#include <atomic>
#include <cerrno>
#include <stdexcept>

namespace korvi::test {

// A disk that can run out of room under SQLite: while it is in place, every database
// file opened goes through it, and while it is full every write of such a file is
// refused as the system refuses it when no room is left. SQLite's own file system is
// under it: what is not refused reads and writes the real files.
//
// Put it in place before the connections under test are opened (the default file
// system is the one a connection is opened with). The files stay usable after it is
// taken away: what it forwards to lives as long as the program.
class NoRoomDisk
{
public:
    // How a refused write comes back.
    enum class Refusal {
        // As SQLite reports a write that found no room: SQLITE_FULL.
        full,
        // As an I/O error whose system error is ENOSPC (a failed sync or a resize
        // of the file, on some file systems).
        ioErrorNoSpace,
    };

    NoRoomDisk()
    {
        State &s = state();
        if (!s.real) {
            s.real = sqlite3_vfs_find(nullptr);
            if (!s.real)
                throw std::runtime_error("no SQLite file system");
            s.vfs = *s.real;
            s.vfs.zName = "korvi-no-room";
            s.vfs.szOsFile = int(sizeof(File)) + s.real->szOsFile;
            s.vfs.xOpen = &NoRoomDisk::open;
            s.vfs.xGetLastError = &NoRoomDisk::lastError;
            s.vfs.pNext = nullptr;
        }
        s.full = false;
        s.refusal = Refusal::full;
        if (sqlite3_vfs_register(&s.vfs, 1) != SQLITE_OK)
            throw std::runtime_error("the disk cannot be put in place");
    }
    ~NoRoomDisk()
    {
        State &s = state();
        s.full = false;
        sqlite3_vfs_unregister(&s.vfs);
        sqlite3_vfs_register(s.real, 1);
    }
    NoRoomDisk(const NoRoomDisk &) = delete;
    NoRoomDisk &operator=(const NoRoomDisk &) = delete;

    void setFull(bool full, Refusal refusal = Refusal::full)
    {
        state().refusal = refusal;
        state().full = full;
    }
    // The writes refused so far.
    int refusedWrites() const { return state().refused; }

private:
    struct File
    {
        sqlite3_file base;
        sqlite3_file *real;
    };

    struct State
    {
        sqlite3_vfs *real = nullptr;
        sqlite3_vfs vfs{};
        std::atomic<bool> full = false;
        std::atomic<Refusal> refusal = Refusal::full;
        std::atomic<int> refused = 0;
        std::atomic<int> lastErrno = 0;
    };

    static State &state()
    {
        static State s;
        return s;
    }

    static sqlite3_file *realOf(sqlite3_file *file) { return reinterpret_cast<File *>(file)->real; }
    static const sqlite3_io_methods &realMethods(sqlite3_file *file) { return *realOf(file)->pMethods; }

    static int open(sqlite3_vfs *, const char *name, sqlite3_file *file, int flags, int *outFlags)
    {
        auto *wrapper = reinterpret_cast<File *>(file);
        wrapper->real = reinterpret_cast<sqlite3_file *>(wrapper + 1);
        sqlite3_vfs *real = state().real;
        const int rc = real->xOpen(real, name, wrapper->real, flags, outFlags);
        // SQLite closes what it was given methods for, even when the opening failed.
        file->pMethods = wrapper->real->pMethods ? &methods() : nullptr;
        return rc;
    }

    static int lastError(sqlite3_vfs *vfs, int size, char *text)
    {
        const int injected = state().lastErrno.exchange(0);
        if (injected)
            return injected;
        sqlite3_vfs *real = state().real;
        return real->xGetLastError ? real->xGetLastError(vfs, size, text) : 0;
    }

    static int write(sqlite3_file *file, const void *data, int amount, sqlite3_int64 offset)
    {
        State &s = state();
        if (s.full) {
            ++s.refused;
            if (s.refusal == Refusal::full)
                return SQLITE_FULL;
            s.lastErrno = ENOSPC;
            return SQLITE_IOERR_WRITE;
        }
        return realMethods(file).xWrite(realOf(file), data, amount, offset);
    }

    static const sqlite3_io_methods &methods()
    {
        static const sqlite3_io_methods forwarded = {
            3,
            [](sqlite3_file *f) { return realMethods(f).xClose(realOf(f)); },
            [](sqlite3_file *f, void *data, int amount, sqlite3_int64 offset) {
                return realMethods(f).xRead(realOf(f), data, amount, offset);
            },
            &NoRoomDisk::write,
            [](sqlite3_file *f, sqlite3_int64 size) { return realMethods(f).xTruncate(realOf(f), size); },
            [](sqlite3_file *f, int flags) { return realMethods(f).xSync(realOf(f), flags); },
            [](sqlite3_file *f, sqlite3_int64 *size) { return realMethods(f).xFileSize(realOf(f), size); },
            [](sqlite3_file *f, int lock) { return realMethods(f).xLock(realOf(f), lock); },
            [](sqlite3_file *f, int lock) { return realMethods(f).xUnlock(realOf(f), lock); },
            [](sqlite3_file *f, int *reserved) { return realMethods(f).xCheckReservedLock(realOf(f), reserved); },
            [](sqlite3_file *f, int op, void *arg) { return realMethods(f).xFileControl(realOf(f), op, arg); },
            [](sqlite3_file *f) { return realMethods(f).xSectorSize(realOf(f)); },
            [](sqlite3_file *f) { return realMethods(f).xDeviceCharacteristics(realOf(f)); },
            [](sqlite3_file *f, int region, int size, int extend, void volatile **at) {
                return realMethods(f).xShmMap(realOf(f), region, size, extend, at);
            },
            [](sqlite3_file *f, int offset, int n, int flags) {
                return realMethods(f).xShmLock(realOf(f), offset, n, flags);
            },
            [](sqlite3_file *f) { realMethods(f).xShmBarrier(realOf(f)); },
            [](sqlite3_file *f, int deleteFlag) { return realMethods(f).xShmUnmap(realOf(f), deleteFlag); },
            [](sqlite3_file *f, sqlite3_int64 offset, int amount, void **at) {
                return realMethods(f).xFetch(realOf(f), offset, amount, at);
            },
            [](sqlite3_file *f, sqlite3_int64 offset, void *at) {
                return realMethods(f).xUnfetch(realOf(f), offset, at);
            },
        };
        return forwarded;
    }
};

} // namespace korvi::test
