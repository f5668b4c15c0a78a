/*
 * Maps a database name to its data-owner file and keeps the shop id there as plain text through
 * the shared text-file helpers.
 */
#include "data/account/file_data_owner_store.h"

#include "core/account/account_state.h"
#include "data/local/prefs/local_text_file.h"


namespace korvi::data {

FileDataOwnerStore::FileDataOwnerStore(QString dbName)
    : m_dbName(std::move(dbName))
{
}

QString FileDataOwnerStore::fileNameFor(const QString &dbName)
{
    const QString base = QStringLiteral("data_owner");
    // For example "shop2" gives "data_owner-shop2", while an empty name or core::kDefaultDbName
    // gives "data_owner".
    if (dbName.isEmpty() || dbName == QStringView(core::kDefaultDbName))
        return base;
    return base + u'-' + dbName;
}

QString FileDataOwnerStore::path() const
{
    // localTextFile refuses a database name that would lead out of the folder.
    return localTextFile(fileNameFor(m_dbName));
}

std::optional<QString> FileDataOwnerStore::getOwner()
{
    const std::optional<QString> text = readTextFile(path());
    if (!text)
        return std::nullopt;
    // Trimming drops a line end added by hand, so "id\n" reads as "id" and a blank file reads as
    // no owner.
    const QString owner = text->trimmed();
    if (owner.isEmpty())
        return std::nullopt;
    return owner;
}

void FileDataOwnerStore::setOwner(const QString &owner)
{
    writeTextFile(path(), owner);
}

} // namespace korvi::data
