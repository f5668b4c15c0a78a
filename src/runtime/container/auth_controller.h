#pragma once

#include "runtime/container/auth_state.h"

#include <QFuture>
#include <QObject>
#include <functional>
#include <memory>

namespace korvi::data {
class UsersRepository;
}

namespace korvi::app {

// Signs the local user in and out.
//
// A generation counter settles every interleaving: each login, logout and setUser
// starts a new generation, and a login applies its result only when no other one
// started meanwhile and the shop did not change under it. So of two logins in flight
// only the last can sign in, a logout during a login wins, and a PIN checked against
// one shop's users never signs that user into another shop.
class AuthController : public QObject
{
    Q_OBJECT

public:
    // `users` gives the users repository of the active shop at the time of the call.
    explicit AuthController(std::function<std::shared_ptr<data::UsersRepository>()> users, QObject *parent = nullptr);

    const AuthState &state() const { return m_state; }

    // Tries the PIN of the user with that id; true when that user is now signed in.
    // A wrong PIN, an unknown, inactive or deleted user and a stale result all give
    // false and leave the state as it was; a failure to read the database reaches the
    // future.
    QFuture<bool> login(const QString &userId, const QString &pin);
    // Signs out at once.
    void logout();
    // Signs `user` in at once, without a PIN. Only for a user that was just proven:
    // the first-run set-up (which has just created the administrator) and the shop
    // switch (which has just checked the administrator's code).
    void setUser(const data::User &user);

signals:
    void stateChanged();

private:
    void apply(AuthState state);

    std::function<std::shared_ptr<data::UsersRepository>()> m_users;
    AuthState m_state;
    quint64 m_generation = 0;
};

} // namespace korvi::app
