#pragma once

#include "core/time/clock.h"
#include "data/local/app_database.h"
#include "data/local/live_query.h"
#include "data/local/tables/users_table.h"

#include <QFuture>
#include <QList>
#include <QString>
#include <memory>
#include <optional>

namespace korvi::data {

// The result of secureLegacyAdmin: the administrator whose PIN was set.
struct LegacyAdminRepairResult
{
    QString userId;
};

// The users of one shop: the administrator ("admin") and the cashiers (any other role),
// each with a hashed PIN. No PIN and no PIN hash ever appears in an error or in the log.
class UsersRepository
{
public:
    explicit UsersRepository(AppDatabase &database, core::Clock clock = core::systemClock());

    // The database these users belong to: callers that must not mix shops compare it.
    const AppDatabase &database() const { return m_database; }

    // The user with that id, whatever its state.
    QFuture<std::optional<User>> getById(const QString &id) const;
    // The user when it exists, is active, is not deleted and the PIN, exactly as given,
    // matches its hash (compared in constant time); none otherwise.
    QFuture<std::optional<User>> verifyPin(const QString &userId, const QString &pin) const;
    // Whether a user that is not deleted exists, active or not (the first-run check).
    QFuture<bool> hasAnyUser() const;
    // Users who may sign in (active, not deleted), by name.
    std::shared_ptr<LiveQuery<QList<User>>> watchActiveUsers() const;
    // The same users read once, in no particular order.
    QFuture<QList<User>> getActiveUsers() const;

    // Inserts a user with the hash of the trimmed PIN (an empty PIN gives an empty hash).
    // An administrator's PIN must be 4 to 6 digits, otherwise ArgumentError "pin"
    // "PIN administrateur invalide" and nothing is written. Without an id, a new random
    // one; the name is stored as given.
    QFuture<User> createUser(const QString &name, const QString &pin, const QString &role,
                             const std::optional<QString> &id = std::nullopt,
                             const std::optional<QString> &phone = std::nullopt);
    // The row that createUser inserts, for a caller that inserts it inside a transaction
    // of its own; throws the same ArgumentError for an administrator's invalid PIN.
    static UsersCompanion newUserRow(const QString &name, const QString &pin, const QString &role,
                                     const std::optional<QString> &id, const std::optional<QString> &phone,
                                     const QDateTime &now);
    // The next three touch only the row with that id, deleted or not, and give the number
    // of rows changed (0 for an unknown id).
    QFuture<qint64> updateUser(const QString &id, const QString &name, const std::optional<QString> &phone);
    // Stores the hash of the PIN exactly as given: callers trim and check it first.
    QFuture<qint64> resetPin(const QString &id, const QString &newPin);
    // Deleted now and no longer active; the row stays.
    QFuture<qint64> softDelete(const QString &id);

    // Sets a new PIN (trimmed, 4 to 6 digits, otherwise ArgumentError "newPin" "PIN invalide"
    // before any database work) on an active administrator, in one transaction; fails with
    // std::runtime_error "Administrateur actif introuvable" when the user is missing,
    // deleted, inactive or not an administrator, and then writes nothing.
    QFuture<LegacyAdminRepairResult> secureLegacyAdmin(const QString &userId, const QString &newPin);

private:
    AppDatabase &m_database;
    core::Clock m_clock;
};

} // namespace korvi::data
