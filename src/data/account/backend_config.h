#pragma once

#include <QString>

namespace korvi::data {

// Where the hosted backend is: its endpoint and public key are deployment settings,
// never written in the code. Both empty (the default) means no backend.
struct BackendConfig
{
    QString endpoint;
    QString publicKey;

    bool isConfigured() const { return !endpoint.trimmed().isEmpty() && !publicKey.trimmed().isEmpty(); }
};

} // namespace korvi::data
