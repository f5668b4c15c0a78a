#pragma once

#include "data/account/backend_config.h"

#include <QProcessEnvironment>
#include <QString>
#include <stdexcept>

namespace korvi::data {

// Backend settings that cannot be used; the text says which setting and why, and never
// holds the public key.
class BackendSettingsError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// The settings file in the application-support folder:
//   {"endpoint": "https://...", "publicKey": "...", "phoneLoginDomain": "..."}
// Each key may be left out. The environment variables KORVI_BACKEND_URL,
// KORVI_BACKEND_KEY and KORVI_PHONE_LOGIN_DOMAIN, when set, replace the file's
// values (tests and deployments without the file use them).
inline constexpr char16_t kBackendSettingsFileName[] = u"backend.json";

// The endpoint without its trailing slashes. Refuses (BackendSettingsError) anything but
// an https address, or an http one whose host is a loopback address; an address that
// carries a user name, a password, a query or a fragment is refused too.
QString checkedBackendEndpoint(const QString &endpoint);

// The settings of `filePath` (no file: nothing set) overridden by `environment`, checked.
// Throws BackendSettingsError for a file that is not a JSON object of texts, a refused
// endpoint or a phone-login domain that is not a domain name.
BackendConfig readBackendSettings(const QString &filePath, const QProcessEnvironment &environment);

// What the program starts with: the settings of the application-support folder and the
// process environment. Refused settings are logged (without the key) and give no
// backend, so the program runs as without cloud.
BackendConfig loadBackendSettings();

} // namespace korvi::data
