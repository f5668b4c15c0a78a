#pragma once

#include <QString>
#include <stdexcept>

namespace korvi::data {

// A refusal answered by the backend's authentication service: its message (what()), its
// error code ("user_already_exists", "invalid_credentials", ...) and its HTTP status (0
// when unknown), as the backend gave them. None of them ever holds a token, a password or
// a code sent by the caller.
class CloudAuthError : public std::runtime_error
{
public:
    CloudAuthError(const QString &message, const QString &code = {}, int status = 0)
        : std::runtime_error(message.toStdString())
        , m_code(code)
        , m_status(status)
    {
    }

    const QString &code() const { return m_code; }
    int status() const { return m_status; }

private:
    QString m_code;
    int m_status;
};

} // namespace korvi::data
