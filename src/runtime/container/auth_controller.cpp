#include "runtime/container/auth_controller.h"

#include "runtime/container/continue_on.h"
#include "data/repositories/settings/users_repository.h"

#include <utility>

namespace korvi::app {

AuthController::AuthController(std::function<std::shared_ptr<data::UsersRepository>()> users, QObject *parent)
    : QObject(parent)
    , m_users(std::move(users))
{
}

QFuture<bool> AuthController::login(const QString &userId, const QString &pin)
{
    const quint64 generation = ++m_generation;
    // Held until the answer, so that its database can be compared with the one of
    // the repository the container gives then.
    std::shared_ptr<data::UsersRepository> asked = m_users();
    return continueOn(this, asked->verifyPin(userId, pin), [this, generation, asked](QFuture<std::optional<data::User>> done) {
        const std::optional<data::User> user = done.result(); // a failed read reaches the caller
        if (generation != m_generation || !user)
            return false;
        if (&m_users()->database() != &asked->database())
            return false; // the shop changed while the PIN was checked
        apply(AuthState{*user});
        return true;
    });
}

void AuthController::logout()
{
    ++m_generation;
    apply(AuthState{});
}

void AuthController::setUser(const data::User &user)
{
    ++m_generation;
    apply(AuthState{user});
}

void AuthController::handOver(const QString &dbName, const data::User &user)
{
    m_handOver = HandOver{dbName, user};
}

void AuthController::shopChanged(const QString &dbName)
{
    const std::optional<HandOver> handed = std::exchange(m_handOver, std::nullopt);
    if (handed && handed->dbName == dbName) {
        setUser(handed->user);
        return;
    }
    // A login still checking a PIN against the shop left must not land here either.
    ++m_generation;
    if (m_state.isSignedIn())
        apply(AuthState{});
}

void AuthController::apply(AuthState state)
{
    m_state = std::move(state);
    emit stateChanged();
}

} // namespace korvi::app
