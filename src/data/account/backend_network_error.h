#pragma once

#include <QString>
#include <stdexcept>

namespace korvi::data {

// The backend could not be reached or gave no usable answer: no network, host not found,
// connection refused or cut, time-out, TLS failure. Its text names the network error
// ("network error: Connection refused") and never a token or a request body.
class BackendNetworkError : public std::runtime_error
{
public:
    explicit BackendNetworkError(const QString &reason)
        : std::runtime_error(QStringLiteral("network error: %1").arg(reason).toStdString())
    {
    }
};

} // namespace korvi::data
