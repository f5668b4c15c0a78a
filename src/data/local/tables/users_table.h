#pragma once

#include "data/local/rows/table.h"

#include <QDateTime>
#include <QString>
#include <optional>

namespace korvi::data {

class UsersTable;

// One person who signs in to the till with a PIN: the owner ("admin") or a cashier.
// Table `users`. The text forms show the PIN hash as "***": they reach error messages.
struct User
{
    using Table = UsersTable;
    QString id;
    QDateTime createdAt;
    QDateTime updatedAt;
    bool isSynced = false;
    std::optional<QDateTime> deletedAt;
    QString name;
    QString role;
    QString pinHash;
    std::optional<QString> phone;
    bool active = true;
};

// Values of an insert or of a partial update of `users`: absent values are not written.
struct UsersCompanion
{
    using Table = UsersTable;
    Value<QString> id;
    Value<QDateTime> createdAt;
    Value<QDateTime> updatedAt;
    Value<bool> isSynced;
    Value<QDateTime> deletedAt;
    Value<QString> name;
    Value<QString> role;
    Value<QString> pinHash;
    Value<QString> phone;
    Value<bool> active;
    Value<qint64> rowid;

    // The required values present, every other value absent.
    static UsersCompanion insert(QString name, QString role, QString pinHash);
    // The update that deletes a user: deleted_at and updated_at `now`, no longer active,
    // not synchronised. The row stays.
    static UsersCompanion deletion(const QDateTime &now);
};

class UsersTable : public Table<UsersTable, User, UsersCompanion>
{
public:
    static const TableInfo &info();
};

} // namespace korvi::data
