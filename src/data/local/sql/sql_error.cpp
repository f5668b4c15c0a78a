#include "data/local/sql/sql_error.h"

#include <sqlite3.h>

#include <cerrno>

namespace korvi::data {

namespace {

// Whether the system refused a write for want of room: the disk, or the user's share of it.
bool isNoRoom(int systemErrno)
{
#ifdef _WIN32
    // GetLastError's ERROR_HANDLE_DISK_FULL and ERROR_DISK_FULL, which SQLite reports there.
    return systemErrno == 39 || systemErrno == 112;
#else
#ifdef EDQUOT
    if (systemErrno == EDQUOT)
        return true;
#endif
    return systemErrno == ENOSPC;
#endif
}

core::ErrorCode codeOf(int sqliteCode, int systemErrno)
{
    switch (sqliteCode & 0xff) {
    case SQLITE_FULL:
        return core::ErrorCode::diskFull;
    case SQLITE_IOERR:
        return isNoRoom(systemErrno) ? core::ErrorCode::diskFull : core::ErrorCode::databaseFailure;
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return core::ErrorCode::databaseBusy;
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT:
    case SQLITE_CANTOPEN:
        return core::ErrorCode::databaseUnreadable;
    default:
        return core::ErrorCode::databaseFailure;
    }
}

} // namespace

SqlError::SqlError(const QString &message, int code, int systemErrno)
    : std::runtime_error(message.toStdString())
    , core::CodedError(codeOf(code, systemErrno))
    , m_code(code)
{
}

} // namespace korvi::data
