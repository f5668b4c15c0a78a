#pragma once

#include <QString>
#include <stdexcept>

namespace korvi::data {

// The one error of the shop registry's access. Its text is "ShopsException: " followed
// by the message.
//
// `refused()` tells a refusal from a failure to be heard: the backend refused when it
// answered with an error about the request or with an answer of the wrong shape; it did
// not when no answer came (no network), when the session was missing or had ended, or
// when it failed on its side (a server error, too many requests). Only a refusal puts a
// new shop to sleep.
class ShopsException : public std::runtime_error
{
public:
    explicit ShopsException(const QString &message, bool refused = true);

    const QString &message() const { return m_message; }
    bool refused() const { return m_refused; }

private:
    QString m_message;
    bool m_refused;
};

} // namespace korvi::data
