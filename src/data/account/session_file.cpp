/*
 * Stores one BackendSession as a small JSON object at a fixed path. read accepts only a complete,
 * well-typed object and tightens the file's rights if others have any. write builds the file
 * through QSaveFile, restricted to the owner before any token goes in, and commits it in one
 * rename. remove treats an absent file as success.
 */
#include "data/account/session_file.h"

#include "core/json/bounded_json.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

namespace korvi::data {

namespace {

// A file above 64 KiB is taken as no session and is never read.
constexpr qint64 kMaxSessionFileBytes = 64 * 1024;
constexpr QFileDevice::Permissions kOwnerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

// A missing key or a non-string value, such as a number or null, gives none.
std::optional<QString> textAt(const nlohmann::ordered_json &json, const char *key)
{
    const auto found = json.find(key);
    if (found == json.end() || !found->is_string())
        return std::nullopt;
    return QString::fromStdString(found->get<std::string>());
}

} // namespace

SessionFile::SessionFile(QString path)
    : m_path(std::move(path))
{
}

QString SessionFile::defaultPath()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation))
        .filePath(QStringLiteral("cloud_session.json"));
}

std::optional<BackendSession> SessionFile::read() const
{
    QFile file(m_path);
    if (!file.exists() || file.size() > kMaxSessionFileBytes || !file.open(QIODevice::ReadOnly))
        return std::nullopt;
    // A file copied in with looser rights is closed to others before it is used.
    constexpr QFileDevice::Permissions others = QFileDevice::ReadGroup | QFileDevice::WriteGroup
        | QFileDevice::ExeGroup | QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;
    // Only when a group or other bit is set; the rights become read and write for the owner only.
    if (file.permissions() & others)
        file.setPermissions(kOwnerOnly);
    const std::optional<nlohmann::ordered_json> json = core::parseBoundedJson(file.readAll());
    if (!json || !json->is_object())
        return std::nullopt;
    BackendSession session;
    const std::optional<QString> access = textAt(*json, "access_token");
    const std::optional<QString> refresh = textAt(*json, "refresh_token");
    const std::optional<QString> user = textAt(*json, "user_id");
    const auto expiresAt = json->find("expires_at_ms");
    const auto lifetime = json->find("expires_in");
    // The refresh token and the user id must be non-empty; the access token may be empty, and both
    // expiry fields must be JSON integers.
    if (!access || !refresh || !user || refresh->isEmpty() || user->isEmpty() || expiresAt == json->end()
        || !expiresAt->is_number_integer() || lifetime == json->end() || !lifetime->is_number_integer())
        return std::nullopt;
    session.accessToken = *access;
    session.refreshToken = *refresh;
    session.userId = *user;
    // The email is optional: absent, null or non-string reads as none.
    session.email = textAt(*json, "email");
    session.expiresAtMs = expiresAt->get<qint64>();
    session.lifetimeSeconds = lifetime->get<qint64>();
    return session;
}

bool SessionFile::write(const BackendSession &session) const
{
    // A missing email is written as JSON null, which read turns back into none.
    nlohmann::ordered_json json = {
        {"access_token", session.accessToken.toStdString()},
        {"refresh_token", session.refreshToken.toStdString()},
        {"expires_at_ms", session.expiresAtMs},
        {"expires_in", session.lifetimeSeconds},
        {"user_id", session.userId.toStdString()},
        {"email", session.email ? nlohmann::ordered_json(session.email->toStdString()) : nlohmann::ordered_json()},
    };
    // Creates the parent folder, so a first write on a new installation can succeed.
    QDir().mkpath(QFileInfo(m_path).absolutePath());
    QSaveFile file(m_path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    // The new file is closed to others before the token is written into it.
    if (!file.setPermissions(kOwnerOnly)) {
        file.cancelWriting();
        return false;
    }
    const std::string text = json.dump();
    if (file.write(text.data(), qint64(text.size())) != qint64(text.size())) {
        file.cancelWriting();
        return false;
    }
    // commit renames the finished file over the old one; until then the old session stays in
    // place.
    return file.commit();
}

bool SessionFile::remove() const
{
    // A file already absent counts as removed.
    return !QFile::exists(m_path) || QFile::remove(m_path);
}

} // namespace korvi::data
