#pragma once

#include <QString>
#include <stdexcept>

namespace korvi::data {

// A refusal answered by the backend's authentication service: its message (shown to the
// user as it is) and its error code ("user_already_exists", "invalid_credentials", ...).
class CloudAuthError : public std::runtime_error
{
public:
    CloudAuthError(const QString &message, const QString &code = {})
        : std::runtime_error(message.toStdString())
        , m_code(code)
    {
    }

    const QString &code() const { return m_code; }

private:
    QString m_code;
};

} // namespace korvi::data
