/*
 * Manages the shop's users in the users table. Reads, PIN checks, inserts and updates each run as
 * one job on AppDatabase, and a PIN is stored only as its PinHasher hash, or empty for an empty
 * PIN at creation. Checks that can fail run before any database job, and their error comes back as
 * an already failed future. The exception is secureLegacyAdmin, which checks the user's role and
 * state inside the same transaction that writes the PIN. newUserRow builds the insert, so
 * createUser and a caller's own transaction apply one rule for administrator PINs.
 */
#include "data/repositories/settings/users_repository.h"

#include "data/local/sql/name_collation.h"
#include "core/security/pin_hasher.h"
#include "core/security/pin_rules.h"
#include "core/error/argument_error.h"
#include "core/live/failed_future.h"

#include <QPromise>
#include <stdexcept>

namespace korvi::data {

namespace {

const QString kById = QStringLiteral("\"id\" = ?");
// A user may sign in only when both hold; verifyPin applies the same test to the fetched row in
// code.
const QString kMaySignIn = QStringLiteral("\"deleted_at\" IS NULL AND \"active\" = 1");
const QString kAdminRole = QStringLiteral("admin");

bool isValidNewPin(const QString &trimmedPin)
{
    // The same text is passed as the PIN and as its confirmation, so only the PIN's form is
    // judged; any reported problem makes it invalid.
    return !core::validateNewPin(trimmedPin, trimmedPin).has_value();
}

std::optional<User> userById(SqlConnection &connection, const QString &id)
{
    return UsersTable::selectSingleOrNull(connection, kById, {id});
}

UsersCompanion newPinHash(const QString &pin)
{
    UsersCompanion change;
    // No trimming here: the hash is taken of the text exactly as passed.
    change.pinHash = core::PinHasher::hash(pin);
    return change;
}

} // namespace

UsersRepository::UsersRepository(AppDatabase &database, core::Clock clock)
    : m_database(database)
    , m_clock(std::move(clock))
{
}

QFuture<std::optional<User>> UsersRepository::getById(const QString &id) const
{
    return m_database.run([id](SqlConnection &connection) { return userById(connection, id); });
}

QFuture<std::optional<User>> UsersRepository::verifyPin(const QString &userId, const QString &pin) const
{
    return m_database.run([userId, pin](SqlConnection &connection) -> std::optional<User> {
        std::optional<User> user = userById(connection, userId);
        // Every failing condition gives the same none, so the caller cannot tell an unknown user
        // from a wrong PIN. The hash is verified only for a user who may sign in.
        if (!user || !user->active || user->deletedAt || !core::PinHasher::verify(pin, user->pinHash))
            return std::nullopt;
        return user;
    });
}

QFuture<bool> UsersRepository::hasAnyUser() const
{
    return m_database.run([](SqlConnection &connection) {
        // Only whether a value came back matters; the selected 1 itself is never read.
        return connection.selectValue(QStringLiteral("SELECT 1 FROM \"users\" WHERE \"deleted_at\" IS NULL LIMIT 1"))
            .isValid();
    });
}

std::shared_ptr<LiveQuery<QList<User>>> UsersRepository::watchActiveUsers() const
{
    return m_database.watch({UsersTable::actualTableName()}, [](SqlConnection &connection) {
        // Ordered by name with the id as tie-breaker, so users with equal names keep a stable
        // order between reruns.
        return UsersTable::select(connection, kMaySignIn, {}, kByNameThenId);
    });
}

QFuture<QList<User>> UsersRepository::getActiveUsers() const
{
    return m_database.run([](SqlConnection &connection) { return UsersTable::select(connection, kMaySignIn); });
}

QFuture<User> UsersRepository::createUser(const QString &name, const QString &pin, const QString &role,
                                          const std::optional<QString> &id, const std::optional<QString> &phone)
{
    UsersCompanion row;
    try {
        // Only ArgumentError is turned into a failed future here; the row is fully built, hash
        // included, before the database is touched.
        row = newUserRow(name, pin, role, id, phone, m_clock());
    } catch (const core::ArgumentError &) {
        return core::failedFuture<User>(std::current_exception());
    }
    return m_database.run([row](SqlConnection &connection) { return UsersTable::insertReturning(connection, row); });
}

UsersCompanion UsersRepository::newUserRow(const QString &name, const QString &pin, const QString &role,
                                           const std::optional<QString> &id, const std::optional<QString> &phone,
                                           const QDateTime &now)
{
    const QString trimmedPin = pin.trimmed();
    // Only the admin role is checked: a cashier may have any PIN, even an empty one. The PIN is
    // trimmed first, so surrounding spaces never count against the rule.
    if (role == kAdminRole && !isValidNewPin(trimmedPin))
        throw core::ArgumentError(QStringLiteral("pin"), QStringLiteral("PIN administrateur invalide"),
                                  core::ErrorCode::invalidPin);
    UsersCompanion row =
        UsersCompanion::insert(name, role, trimmedPin.isEmpty() ? QString() : core::PinHasher::hash(trimmedPin));
    if (id)
        row.id = *id;
    row.phone = phone;
    row.createdAt = now;
    row.updatedAt = now;
    return row;
}

QFuture<qint64> UsersRepository::updateUser(const QString &id, const QString &name,
                                            const std::optional<QString> &phone)
{
    UsersCompanion change;
    change.name = name;
    change.phone = phone;
    // The time is captured when the call is made, not when the job runs.
    return m_database.run([id, change, now = m_clock()](SqlConnection &connection) {
        return UsersTable::update(connection, change, kById, {id}, now);
    });
}

QFuture<qint64> UsersRepository::resetPin(const QString &id, const QString &newPin)
{
    // Hashed on the caller's thread before the job is queued.
    const UsersCompanion change = newPinHash(newPin);
    return m_database.run([id, change, now = m_clock()](SqlConnection &connection) {
        return UsersTable::update(connection, change, kById, {id}, now);
    });
}

QFuture<qint64> UsersRepository::softDelete(const QString &id)
{
    // The deletion values are built from the call time; unlike the other two updates, no separate
    // time is passed to update.
    const UsersCompanion change = UsersCompanion::deletion(m_clock());
    return m_database.run(
        [id, change](SqlConnection &connection) { return UsersTable::update(connection, change, kById, {id}); });
}

QFuture<LegacyAdminRepairResult> UsersRepository::secureLegacyAdmin(const QString &userId, const QString &newPin)
{
    const QString trimmedPin = newPin.trimmed();
    // Checked before any database work.
    if (!isValidNewPin(trimmedPin))
        return core::failedFuture<LegacyAdminRepairResult>(
            std::make_exception_ptr(core::ArgumentError(QStringLiteral("newPin"), QStringLiteral("PIN invalide"),
                                                     core::ErrorCode::invalidPin)));

    const UsersCompanion change = newPinHash(trimmedPin);
    // The role and state checked are the ones in force when the PIN is written.
    return m_database.transaction([userId, change, now = m_clock()](SqlConnection &connection) {
        const std::optional<User> user = userById(connection, userId);
        // Each failing condition throws before the update, so nothing is written and the
        // transaction fails with NotFoundError.
        if (!user || user->role != kAdminRole || !user->active || user->deletedAt)
            throw core::NotFoundError(core::ErrorCode::activeAdminNotFound, "Administrateur actif introuvable");
        // Written by the id read from the row, in the same transaction as the check.
        UsersTable::update(connection, change, kById, {user->id}, now);
        return LegacyAdminRepairResult{user->id};
    });
}

} // namespace korvi::data
