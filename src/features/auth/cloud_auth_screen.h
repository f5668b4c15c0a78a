#pragma once

#include <QString>
#include <QWidget>
#include <optional>

class QLabel;
class QPushButton;

namespace korvi::app {
class AppContainer;
class Router;
} // namespace korvi::app

namespace korvi::ui {
class AuthField;
}

namespace korvi::auth {

// Whether the cloud screen signs in to an existing account or creates one; the route
// decides ("/sign-in" or "/sign-up").
enum class AuthMode { signIn, signUp };

// The screen on which a shop owner signs in to the cloud account, creates one or
// recovers a forgotten password, inside the sign-in frame. The login is an e-mail
// address or a telephone number. After a sign-in the device's account is bound to the
// cloud user and synchronised once; then the PIN sign-in opens when the shop's users
// have arrived, the set-up when the account has no shop yet, and otherwise the screen
// stays with a message. After a sign-up, the set-up opens over it.
//
// Nothing changes on the device before the backend has accepted the login: a refused
// login or a missing network leaves the account, the shop files and the session as
// they were.
class CloudAuthScreen : public QWidget
{
    Q_OBJECT

public:
    CloudAuthScreen(app::AppContainer &container, app::Router &router, AuthMode mode,
                    const QString &email = {}, QWidget *parent = nullptr);

    AuthMode mode() const { return m_mode; }
    bool isBusy() const { return m_busy; }
    ui::AuthField *identifierField() const { return m_identifier; }
    ui::AuthField *passwordField() const { return m_password; }
    QPushButton *mainButton() const { return m_main; }
    QPushButton *modeLink() const { return m_modeLink; }
    // "Mot de passe oublié ?"; null in sign-up mode.
    QPushButton *forgotLink() const { return m_forgot; }

private:
    QWidget *buildForm();
    QString phoneLoginDomain() const;
    void setBusy(bool busy);
    void fail(const QString &message);
    void submit();
    void afterSignUp();
    void postSignIn();
    void afterBinding();
    void afterSync(bool syncFailed);
    void decide(bool syncFailed, std::optional<qsizetype> shopCount);
    void switchMode();
    void forgotPassword();
    void sendResetCode(const QString &address);
    void askResetCode(const QString &address);

    app::AppContainer &m_container;
    app::Router &m_router;
    AuthMode m_mode;
    ui::AuthField *m_identifier;
    ui::AuthField *m_password;
    QPushButton *m_main;
    QPushButton *m_modeLink;
    QPushButton *m_forgot = nullptr;
    bool m_busy = false;
};

} // namespace korvi::auth
