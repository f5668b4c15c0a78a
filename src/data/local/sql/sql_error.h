#pragma once

#include "core/error/coded_error.h"

#include <QString>
#include <stdexcept>

namespace korvi::data {

// An error reported by SQLite, with its own message and result code. Its error code
// tells a screen whether the file was busy, unreadable or failed otherwise.
class SqlError : public std::runtime_error, public core::CodedError
{
public:
    SqlError(const QString &message, int code);
    int code() const { return m_code; }
    core::ErrorCode errorCode() const { return core::CodedError::code(); }

private:
    int m_code;
};

} // namespace korvi::data
