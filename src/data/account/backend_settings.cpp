/*
 * Builds the backend configuration from an optional JSON settings file. Environment variables may
 * then replace any of its three values, and the result is checked: the endpoint must be https or
 * loopback http, the public key is trimmed, and the phone-login domain must be a dotted host name.
 * loadBackendSettings is the entry point; it turns any BackendSettingsError into a logged warning
 * and an empty configuration, which isConfigured reads as no backend.
 */
#include "data/account/backend_settings.h"

#include "core/json/bounded_json.h"

#include <QDir>
#include <QFile>
#include <QHostAddress>
#include <QLoggingCategory>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QUrl>

namespace korvi::data {

namespace {

Q_LOGGING_CATEGORY(backendSettingsLog, "korvi.backend")

// Far above any real settings file; a bigger one is not ours.
constexpr qint64 kMaxSettingsFileBytes = 64 * 1024;

bool isLoopbackHost(const QString &host)
{
    if (host.compare(QStringLiteral("localhost"), Qt::CaseInsensitive) == 0)
        return true;
    const QHostAddress address(host);
    return !address.isNull() && address.isLoopback();
}

// An empty value after trimming is allowed and means no phone login. Anything else is lower-cased
// and must have at least two dot-separated labels of letters, digits and inner hyphens: "
// Phone.Example.COM " gives "phone.example.com", while "localhost" or "-a.com" throws.
QString checkedPhoneLoginDomain(const QString &domain)
{
    const QString lowered = domain.trimmed().toLower();
    if (lowered.isEmpty())
        return lowered;
    static const QRegularExpression name(
        QStringLiteral("^[a-z0-9]([a-z0-9-]*[a-z0-9])?(\\.[a-z0-9]([a-z0-9-]*[a-z0-9])?)+$"));
    if (!name.match(lowered).hasMatch())
        throw BackendSettingsError("the phone-login domain is not a domain name");
    return lowered;
}

BackendConfig readSettingsFile(const QString &filePath)
{
    QFile file(filePath);
    // A missing file is not an error: all three fields stay empty, so the environment alone
    // decides.
    if (!file.exists())
        return {};
    // The size is checked before reading, so an oversized file is never loaded into memory.
    if (file.size() > kMaxSettingsFileBytes || !file.open(QIODevice::ReadOnly))
        throw BackendSettingsError("the backend settings file cannot be read");
    const std::optional<nlohmann::ordered_json> json = core::parseBoundedJson(file.readAll());
    if (!json || !json->is_object())
        throw BackendSettingsError("the backend settings file is not a JSON object");
    // An absent or null key gives an empty text; any other non-string value, such as a number,
    // throws with the key's name but not its value.
    auto text = [&json](const char *key) {
        const auto found = json->find(key);
        if (found == json->end() || found->is_null())
            return QString();
        if (!found->is_string())
            throw BackendSettingsError(std::string("the backend setting \"") + key + "\" is not a text");
        return QString::fromStdString(found->get<std::string>());
    };
    return BackendConfig{text("endpoint"), text("publicKey"), text("phoneLoginDomain")};
}

// contains tests presence, not content, so a variable set to an empty value still replaces the
// file's value and can blank a setting out.
void override(QString &value, const QProcessEnvironment &environment, const QString &name)
{
    if (environment.contains(name))
        value = environment.value(name);
}

} // namespace

QString checkedBackendEndpoint(const QString &endpoint)
{
    QString trimmed = endpoint.trimmed();
    while (trimmed.endsWith(u'/'))
        trimmed.chop(1);
    const QUrl url(trimmed, QUrl::StrictMode);
    if (!url.isValid() || url.host().isEmpty())
        throw BackendSettingsError("the backend endpoint is not a web address");
    if (!url.userInfo().isEmpty() || url.hasQuery() || url.hasFragment())
        throw BackendSettingsError("the backend endpoint must not carry a user, a query or a fragment");
    const QString scheme = url.scheme().toLower();
    if (scheme == QStringLiteral("https"))
        return trimmed;
    if (scheme == QStringLiteral("http") && isLoopbackHost(url.host()))
        return trimmed;
    throw BackendSettingsError("the backend endpoint must use https (plain http only to this computer)");
}

BackendConfig readBackendSettings(const QString &filePath, const QProcessEnvironment &environment)
{
    BackendConfig config = readSettingsFile(filePath);
    override(config.endpoint, environment, QStringLiteral("KORVI_BACKEND_URL"));
    override(config.publicKey, environment, QStringLiteral("KORVI_BACKEND_KEY"));
    override(config.phoneLoginDomain, environment, QStringLiteral("KORVI_PHONE_LOGIN_DOMAIN"));
    // The endpoint is checked only when it is non-empty, so an empty one stays "no backend"
    // instead of throwing; the phone-login domain is checked either way, and an empty domain
    // passes through.
    config.publicKey = config.publicKey.trimmed();
    if (!config.endpoint.trimmed().isEmpty())
        config.endpoint = checkedBackendEndpoint(config.endpoint);
    config.phoneLoginDomain = checkedPhoneLoginDomain(config.phoneLoginDomain);
    return config;
}

BackendConfig loadBackendSettings()
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    const QString file = QDir(folder).filePath(QString::fromUtf16(kBackendSettingsFileName));
    // Only BackendSettingsError is caught here; any other exception type reaches the caller.
    try {
        return readBackendSettings(file, QProcessEnvironment::systemEnvironment());
    } catch (const BackendSettingsError &error) {
        qCWarning(backendSettingsLog) << "backend settings refused, running without cloud:" << error.what();
        return {};
    }
}

} // namespace korvi::data
