#pragma once

#include "runtime/container/auth_state.h"

#include <QFuture>
#include <QObject>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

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
//
// The signed-in user always belongs to the open shop: when the open shop changes
// (shopChanged), nobody stays signed in but the user handed over for that very shop.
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

    // Signs `user` in when the open shop next becomes the database `dbName`, instead of
    // signing out. Only for the shop switch, which has just checked that user's PIN in
    // that shop's file. Forgotten at the next change of shop, whichever shop it opens.
    void handOver(const QString &dbName, const data::User &user);
    // Forgets a hand-over that no change of shop took.
    void dropHandOver() { m_handOver.reset(); }
    // The open shop is now the database `dbName`: the user handed over for it is signed
    // in, otherwise nobody, since the user of the shop left is not one of this shop's.
    void shopChanged(const QString &dbName);

signals:
    void stateChanged();

private:
    void apply(AuthState state);

    std::function<std::shared_ptr<data::UsersRepository>()> m_users;
    AuthState m_state;
    quint64 m_generation = 0;
    struct HandOver
    {
        QString dbName;
        data::User user;
    };
    std::optional<HandOver> m_handOver;
};

} // namespace korvi::app
