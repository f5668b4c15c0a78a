#pragma once

#include <QString>
#include <stdexcept>

namespace korvi::data {

// An error reported by SQLite, with its own message and result code.
class SqlError : public std::runtime_error
{
public:
    SqlError(const QString &message, int code)
        : std::runtime_error(message.toStdString())
        , m_code(code)
    {
    }
    int code() const { return m_code; }

private:
    int m_code;
};

} // namespace korvi::data
