#pragma once

#include <QString>

namespace korvi::data {

// Where the hosted backend is: its endpoint and public key are deployment settings,
// never written in the code (see loadBackendSettings). Both empty (the default) means no
// backend.
struct BackendConfig
{
    QString endpoint;
    QString publicKey;
    // The domain of the addresses that stand for phone-number logins ("<digits>@<domain>");
    // empty when the deployment offers no phone login.
    QString phoneLoginDomain = {};

    bool isConfigured() const { return !endpoint.trimmed().isEmpty() && !publicKey.trimmed().isEmpty(); }
};

} // namespace korvi::data
