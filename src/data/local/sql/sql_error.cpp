#include "data/local/sql/sql_error.h"

#include <sqlite3.h>

namespace korvi::data {

namespace {

core::ErrorCode codeOf(int sqliteCode)
{
    switch (sqliteCode & 0xff) {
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

SqlError::SqlError(const QString &message, int code)
    : std::runtime_error(message.toStdString())
    , core::CodedError(codeOf(code))
    , m_code(code)
{
}

} // namespace korvi::data
