#pragma once

#include "core/live/live_source.h"
#include "data/local/tables/users_table.h"

#include <QList>
#include <QString>
#include <QWidget>
#include <memory>
#include <optional>

class QLabel;
class QPushButton;

namespace korvi::app {
class AppContainer;
class Router;
} // namespace korvi::app

namespace korvi::data {
class UsersRepository;
}

namespace korvi::ui {
class AppIcon;
class AuthField;
} // namespace korvi::ui

namespace korvi::auth {

// The screen at "/pin-recovery/:userId" where an administrator who forgot the PIN
// proves who they are with the e-mail and password of the shop's cloud account, then
// chooses a new PIN and is signed in with it. Two stages in one place: identity, then
// new PIN. The proof holds only for the shop and the cloud account it was made on:
// after a switch of either, the screen asks again.
//
// Without a backend there is no cloud account to prove anything with: the screen says
// so at once and offers nothing to fill in.
class PinRecoveryScreen : public QWidget
{
    Q_OBJECT

public:
    PinRecoveryScreen(app::AppContainer &container, app::Router &router, const QString &userId,
                      QWidget *parent = nullptr);
    ~PinRecoveryScreen() override;

    ui::AuthField *emailField() const { return m_email; }
    ui::AuthField *passwordField() const { return m_password; }
    ui::AuthField *newPinField() const { return m_newPin; }
    ui::AuthField *repeatPinField() const { return m_repeatPin; }
    QPushButton *mainButton() const { return m_main; }
    QLabel *titleLabel() const { return m_title; }
    QLabel *subtitleLabel() const { return m_subtitle; }
    QLabel *errorLabel() const { return m_error; }
    bool isVerified() const { return m_verified; }
    bool isBusy() const { return m_busy; }

private:
    void showStage();
    void verify();
    void save();
    void setBusy(bool busy);
    void setError(const QString &message);
    QString userName() const;
    bool sameShop(const std::shared_ptr<data::UsersRepository> &kept);

    app::AppContainer &m_container;
    app::Router &m_router;
    QString m_userId;
    bool m_online;
    std::shared_ptr<core::LiveSource<QList<data::User>>> m_users;
    ui::AppIcon *m_icon;
    QLabel *m_title;
    QLabel *m_subtitle;
    QWidget *m_identityFields;
    QWidget *m_pinFields;
    ui::AuthField *m_email;
    ui::AuthField *m_password;
    ui::AuthField *m_newPin;
    ui::AuthField *m_repeatPin;
    QLabel *m_error;
    QPushButton *m_main;
    QLabel *m_note;
    bool m_verified = false;
    bool m_busy = false;
    std::shared_ptr<data::UsersRepository> m_keptUsers;
    std::optional<QString> m_keptAccount;
};

} // namespace korvi::auth
