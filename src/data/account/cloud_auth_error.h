#pragma once

#include <QString>
#include <stdexcept>

namespace korvi::data {

// A refusal answered by the backend's authentication: its HTTP status, its error code
// ("invalid_credentials", "user_already_exists", ...) and its message, as the backend
// wrote them. Neither ever holds a token, a password or a code sent by the caller.
class CloudAuthError : public std::runtime_error
{
public:
    CloudAuthError(int status, QString code, QString message)
        : std::runtime_error(message.toStdString())
        , m_status(status)
        , m_code(std::move(code))
        , m_message(std::move(message))
    {
    }

    int status() const { return m_status; }
    const QString &code() const { return m_code; }
    const QString &message() const { return m_message; }

private:
    int m_status;
    QString m_code;
    QString m_message;
};

} // namespace korvi::data
