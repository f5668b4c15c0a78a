#pragma once

#include "core/live/live_source.h"
#include "data/local/tables/settings_table.h"
#include "data/local/tables/users_table.h"

#include <QList>
#include <QString>
#include <QWidget>
#include <memory>
#include <optional>

class QTimer;

namespace korvi::app {
class AppContainer;
class Router;
} // namespace korvi::app

namespace korvi::auth {

class PinLoginView;

// The screen at "/login" where the people of the shop sign in: a tap on one's tile,
// then the PIN on the keypad, tried as soon as it is complete (no confirm button). A
// PIN whose hash records its length is tried once, at that length; an older hash that
// does not is tried at 4, 5 and 6 digits. The keyboard works as the keypad does. Once
// signed in, the router's rules move on.
//
// A complete PIN is tried a moment after its last digit, once no other key follows:
// a barcode scanned here types its digits far faster than a hand, and a code that
// starts with someone's PIN must sign nobody in. Digits that come that fast, and the
// scan's Enter, leave the PIN empty and the sign-in untried (ui::ScannerInput).
class LoginScreen : public QWidget
{
    Q_OBJECT

public:
    LoginScreen(app::AppContainer &container, app::Router &router, QWidget *parent = nullptr);
    ~LoginScreen() override;

    PinLoginView *view() const { return m_view; }
    // Also while a complete PIN waits to be tried.
    bool isBusy() const { return m_busy || m_typing != Typing::byHand; }

protected:
    // The PIN typed on the keyboard: digits (also of the numeric keypad), Backspace
    // to take the last one back, Enter to try what is typed (at least 4 digits).
    void keyPressEvent(QKeyEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void rebuild();
    void selectUser(const QString &userId);
    void typeDigit(int digit);
    void erase();
    // The moment after the last digit has passed without another key.
    void settled();
    // A scan ended here: what it typed is no PIN.
    void dropScan();
    // `asTyped`: the user confirmed the PIN as it stands (Enter), so a refusal is
    // final even before the longest length is reached.
    void attemptSignIn(bool asTyped = false);
    void forgotPin();
    void cloudAction();

    QList<data::User> users() const;
    std::optional<data::User> userById(const std::optional<QString> &userId) const;
    // The PIN length recorded by the user's hash, when it records one.
    std::optional<int> expectedLength(const std::optional<QString> &userId) const;

    app::AppContainer &m_container;
    app::Router &m_router;
    std::shared_ptr<core::LiveSource<QList<data::User>>> m_users;
    std::shared_ptr<core::LiveSource<std::optional<data::Setting>>> m_settings;
    PinLoginView *m_view;
    std::optional<QString> m_selectedId;
    QString m_typed;
    bool m_error = false;
    bool m_busy = false;
    // How the digits come: by hand; a complete PIN waiting for the moment after its
    // last digit; or a scanner's, ignored until it stops.
    enum class Typing { byHand, completeWaiting, scanner };
    Typing m_typing = Typing::byHand;
    QTimer *m_settle;
};

} // namespace korvi::auth
