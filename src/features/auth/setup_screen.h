#pragma once

#include <QWidget>

class QLabel;
class QPushButton;

namespace korvi::app {
class AppContainer;
class Router;
} // namespace korvi::app

namespace korvi::data {
struct User;
}

namespace korvi::ui {
class AuthField;
}

namespace korvi::auth {

// The screen at "/setup" that turns an empty installation into a working shop in one
// form: the shop's name and the owner's PIN, plus, when the hosted backend is
// configured and the device has no cloud account yet, the e-mail and password of the
// account to create. It writes the settings row and the administrator "Patron", signs
// that administrator in and opens the till.
//
// Without a backend the shop is made on this computer alone: no account fields, the
// device's first shop id stands for the shop id from which the two rows' ids derive,
// and the backend is not asked whether the shop already exists.
class SetupScreen : public QWidget
{
    Q_OBJECT

public:
    SetupScreen(app::AppContainer &container, app::Router &router, QWidget *parent = nullptr);

    ui::AuthField *emailField() const { return m_email; }
    ui::AuthField *passwordField() const { return m_password; }
    ui::AuthField *shopNameField() const { return m_shopName; }
    ui::AuthField *pinField() const { return m_pin; }
    QPushButton *startButton() const { return m_start; }
    bool isBusy() const { return m_busy; }
    // Whether the form asks for the e-mail and password of a new cloud account.
    bool asksForAccount() const;

private:
    void refreshIdentity();
    void submit();
    void afterSignUp();
    void createShop(const QString &shopId);
    // Gives the active shop's entry in the account the name typed here.
    void nameShop(const QString &shopName);
    void signInCreated(const data::User &admin);
    void setBusy(bool busy);
    void fail(const QString &message);
    void offerSignIn(const QString &email);

    app::AppContainer &m_container;
    app::Router &m_router;
    bool m_online;
    QWidget *m_accountFields;
    QWidget *m_signedInBox;
    QLabel *m_signedInAs;
    ui::AuthField *m_email;
    ui::AuthField *m_password;
    ui::AuthField *m_shopName;
    ui::AuthField *m_pin;
    QPushButton *m_start;
    bool m_busy = false;
};

} // namespace korvi::auth
