/*
 * Keeps account states as JSON text in the local folder: one current file, plus one file per owner
 * id. readFile and writeFile resolve a name through localTextFile and use the shared text-file
 * helpers. Reading turns an unreachable, missing or unusable file into the empty AccountState, and
 * renames an unusable one aside first.
 */
#include "data/account/file_account_store.h"

#include "core/json/bounded_json.h"
#include "data/local/prefs/local_text_file.h"

#include <QDateTime>
#include <QDebug>
#include <QFile>
#include <exception>

namespace korvi::data {

namespace {

// A name beside `path` that no file holds yet.
QString asideName(const QString &path)
{
    // Times go to the second; a clash within the same second tries "-2", then "-3", and so on
    // until a name is free on disk.
    const QString base = path + QStringLiteral(".illisible-")
                         + QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    QString candidate = base;
    for (int n = 2; QFile::exists(candidate); ++n)
        candidate = base + u'-' + QString::number(n);
    return candidate;
}

void setAside(const QString &path, const char *why)
{
    const QString aside = asideName(path);
    if (QFile::rename(path, aside))
        qWarning().noquote() << "account file" << path << why << "- kept as" << aside;
    else
        qWarning().noquote() << "account file" << path << why << "and could not be renamed";
}

} // namespace

QString FileAccountStore::fileName()
{
    return QStringLiteral("account.json");
}

QString FileAccountStore::ownerFileName(const QString &ownerId)
{
    // Base64url uses '-' and '_' where plain base64 uses '+' and '/', so no owner id can bring a
    // path separator; "ab" encodes to "YWI=", which loses its padding and gives
    // "account-YWI.json".
    const QByteArray encoded =
        ownerId.toUtf8().toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals);
    return QStringLiteral("account-") + QString::fromLatin1(encoded) + QStringLiteral(".json");
}

core::AccountState FileAccountStore::readFile(const QString &name) const
{
    QString path;
    std::optional<QString> text;
    try {
        path = localTextFile(name);
        text = readTextFile(path);
    } catch (const std::exception &error) {
        // An empty path means localTextFile refused the name, and a file not on disk has nothing
        // to rename, so only a warning is logged.
        if (path.isEmpty() || !QFile::exists(path)) {
            qWarning() << "account file" << name << "cannot be reached:" << error.what();
            return {};
        }
        setAside(path, "cannot be read");
        return {};
    }
    // No text and no error gives the empty account and leaves the file as it is.
    if (!text)
        return {};
    const std::optional<nlohmann::ordered_json> json = core::parseBoundedJson(*text);
    if (!json || !json->is_object()) {
        setAside(path, "is not an account");
        return {};
    }
    return core::AccountState::fromJson(*json);
}

void FileAccountStore::writeFile(const QString &name, const core::AccountState &state) const
{
    writeTextFile(localTextFile(name), QString::fromStdString(state.toJson().dump()));
}

core::AccountState FileAccountStore::read()
{
    return readFile(fileName());
}

core::AccountState FileAccountStore::readForOwner(const QString &ownerId)
{
    return readFile(ownerFileName(ownerId));
}

void FileAccountStore::write(const core::AccountState &state)
{
    // The owner's copy is written first, and if that throws, account.json is not written. A
    // missing or empty owner id writes account.json only.
    if (state.ownerAccountId && !state.ownerAccountId->isEmpty())
        writeForOwner(*state.ownerAccountId, state);
    writeFile(fileName(), state);
}

void FileAccountStore::writeForOwner(const QString &ownerId, const core::AccountState &state)
{
    writeFile(ownerFileName(ownerId), state);
}

} // namespace korvi::data
