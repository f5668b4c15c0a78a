#pragma once

#include "core/error/coded_error.h"

#include <QString>
#include <stdexcept>

namespace korvi::data {

// An error reported by SQLite, with its own message and result code. Its error code
// tells a screen whether the file was busy, unreadable, refused for want of room on the
// disk or failed otherwise.
class SqlError : public std::runtime_error, public core::CodedError
{
public:
    // `systemErrno` is the system's error behind an I/O failure (sqlite3_system_errno),
    // 0 when unknown: a write the disk or the user's quota refused is a full disk too.
    SqlError(const QString &message, int code, int systemErrno = 0);
    int code() const { return m_code; }
    core::ErrorCode errorCode() const { return core::CodedError::code(); }

private:
    int m_code;
};

} // namespace korvi::data
