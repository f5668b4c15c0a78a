#pragma once

#include "data/account/data_owner_store.h"

namespace korvi::data {

// The data-owner file of one database in the application-support folder: "data_owner"
// for the default database "pallimora" (and when no name is given),
// "data_owner-<database name>" for every other one. It holds the shop id as plain text
// without a line end.
class FileDataOwnerStore final : public DataOwnerStore
{
public:
    explicit FileDataOwnerStore(QString dbName = {});

    // The file's content trimmed; none when the file is missing or holds only blanks.
    std::optional<QString> getOwner() override;
    void setOwner(const QString &owner) override;

    // "data_owner" or "data_owner-" + the database name.
    static QString fileNameFor(const QString &dbName);

private:
    QString path() const;

    QString m_dbName;
};

} // namespace korvi::data
