#pragma once

#include "core/live/live_source.h"
#include "data/local/tables/settings_table.h"
#include "data/local/tables/users_table.h"

#include <QList>
#include <QString>
#include <QWidget>
#include <memory>
#include <optional>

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
// A barcode scanned here never reaches the digits: its keys are held back and dropped
// by the scanner's recogniser (ui::ScannerInput), so a code that starts with someone's
// PIN signs nobody in.
class LoginScreen : public QWidget
{
    Q_OBJECT

public:
    LoginScreen(app::AppContainer &container, app::Router &router, QWidget *parent = nullptr);
    ~LoginScreen() override;

    PinLoginView *view() const { return m_view; }
    bool isBusy() const { return m_busy; }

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
};

} // namespace korvi::auth
