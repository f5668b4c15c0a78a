/*
 * Shared set-up for the sign-in screen tests. It builds the program's router on a ContainerFixture
 * container, shows it in a window, and gives helpers that click, type and wait for screens,
 * messages and dialogs. FakeCloudAuth is an in-memory cloud account: a test sets its session flag,
 * credentials and sign-up outcome before acting on the screens. AuthScreensTest reads online and
 * cloud in configure, so derived fixtures set online before calling the base SetUp, as
 * CloudAuthFormTest does. startRouter must run before any helper that reads
 * router().currentScreen(). The waiting helpers don't fail the test themselves: shownButton and
 * dialog return null when nothing shows in time.
 */
#pragma once

#include "runtime/container/app_container.h"
#include "runtime/router/go_router_provider.h"
#include "runtime/router/router.h"
#include "app/routes/route_table_builder.h"
#include "data/account/cloud_auth_error.h"
#include "data/account/cloud_auth_service.h"
#include "data/account/not_configured_cloud_auth_service.h"
#include "data/account/not_signed_in.h"
#include "features/auth/login_screen.h"
#include "features/auth/pin_login_view.h"
#include "l10n/app_localizations.h"
#include "support/container_fixture.h"
#include "support/ui_test_support.h"
#include "ui/auth_field.h"
#include "ui/confirm_dialog.h"
#include "ui/snack_bar.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPromise>
#include <QPushButton>
#include <QTest>

namespace korvi::auth::test {

using korvi::test::await;
using korvi::test::waitUntil;

// A cloud account the test drives: whether a session is open, its e-mail and id, and
// what signing up or in does.
class FakeCloudAuth final : public data::CloudAuthService
{
public:
    // hasSession, userId and email all follow this flag. signIn and signUp set it, and signOut
    // clears it.
    bool session = false;
    QString accountId = QStringLiteral("acct-1");
    QString accountEmail = QStringLiteral("patron@boutique.mg");
    // signIn accepts only accountEmail, compared without regard to case, together with exactly
    // this password.
    QString password = QStringLiteral("secret1");
    // Signing up: opens a session unless told not to, or fails with this.
    bool signUpOpensSession = true;
    // When set, signUp fails its future with this exception and leaves session as it was.
    std::exception_ptr signUpFailure;
    // Counts every signUp call, failing or not. A test can then check that the form stopped before
    // reaching the service, because the count stays 0.
    int signUps = 0;

    bool hasSession() const override { return session; }
    // Without a session, both userId and email give nullopt rather than the stored values.
    std::optional<QString> userId() const override { return session ? std::optional(accountId) : std::nullopt; }
    std::optional<QString> email() const override { return session ? std::optional(accountEmail) : std::nullopt; }
    // Change notifications come from the held m_events service. None of the session changes below
    // make a call on it.
    std::shared_ptr<core::LiveSource<data::CloudAuthEvent>> onAuthChange() override { return m_events.onAuthChange(); }
    QFuture<void> signIn(const QString &email, const QString &typed) override
    {
        if (email.compare(accountEmail, Qt::CaseInsensitive) != 0 || typed != password)
            return failed(data::CloudAuthError(QStringLiteral("Invalid login credentials"),
                                               QStringLiteral("invalid_credentials")));
        session = true;
        return data::doneAtOnce();
    }
    QFuture<void> signUp(const QString &, const QString &) override
    {
        ++signUps;
        if (signUpFailure) {
            // The promise is started, given the exception and finished before its future is
            // returned. Callers therefore get a finished future that rethrows when waited on.
            QPromise<void> promise;
            promise.start();
            promise.setException(signUpFailure);
            promise.finish();
            return promise.future();
        }
        // With signUpOpensSession false, the call still counts as a sign-up but leaves no session
        // open; a test uses this to reach the "must be confirmed" message.
        session = signUpOpensSession;
        return data::doneAtOnce();
    }
    QFuture<void> signOut() override
    {
        session = false;
        return data::doneAtOnce();
    }

private:
    // Same steps as signUp's failure path. It is a template so the stored exception keeps the
    // concrete type of the error passed in.
    template<class E>
    static QFuture<void> failed(E error)
    {
        QPromise<void> promise;
        promise.start();
        promise.setException(std::make_exception_ptr(error));
        promise.finish();
        return promise.future();
    }

    data::NotConfiguredCloudAuthService m_events;
};

// The program's router over a container of real shop files ("a" active), shown in a
// window, with the sign-in screens in place. Online variants configure a backend and
// a cloud account of the test's own.
class AuthScreensTest : public korvi::test::ContainerFixture
{
protected:
    void SetUp() override
    {
        // The base set-up runs first, then the theme is applied before any screen is built.
        ContainerFixture::SetUp();
        ui::test::ensureTheme();
    }

    void configure(app::AppContainer::Options &options) override
    {
        // Offline, nothing is added to the options.
        if (!online)
            return;
        options.backend = {QStringLiteral("https://backend.invalid"), QStringLiteral("public-key")};
        // The container gets the same shared_ptr the test holds, so fields the test changes on
        // cloud reach the screens.
        options.cloudAuth = cloud;
    }

    app::Router &router() { return app::goRouterProvider(container()); }

    void startRouter()
    {
        // The first-run provider is awaited before the routes are set and the router starts, so
        // start() sees a computed value.
        korvi::test::awaitValue(*container().firstRunProvider());
        router().setRoutes(app::buildRouteTable());
        router().view()->resize(1100, 760);
        router().view()->show();
        // An ASSERT inside this void helper ends only the helper, not the calling test.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(router().view()));
        router().start();
    }

    template<class T>
    T *current()
    {
        // Gives null when the current screen is of another type.
        return qobject_cast<T *>(router().currentScreen());
    }

    template<class T>
    T *child(const char *name)
    {
        return router().currentScreen()->findChild<T *>(QString::fromLatin1(name));
    }

    bool reach(const QString &location)
    {
        // Polls for up to 5 s and returns false on timeout instead of failing; callers wrap it in
        // ASSERT_TRUE.
        return waitUntil([&] { return router().location() == location; }, 5000);
    }

    data::User addUser(const QString &name, const QString &pin, const QString &role)
    {
        // Writes the user through the repository directly, without going through any screen.
        return await(container().usersRepositoryProvider()->createUser(name, pin, role));
    }

    static void click(QAbstractButton *button)
    {
        ASSERT_NE(button, nullptr);
        QTest::mouseClick(button, Qt::LeftButton);
    }

    static void fill(ui::AuthField *field, const QString &text)
    {
        // Clearing first makes the text replace what was there. Typing key by key lets the line
        // edit's filters apply; the PIN test relies on this when "12a34567" comes out as "123456".
        field->lineEdit()->clear();
        QTest::keyClicks(field->lineEdit(), text);
    }

    // The message at the bottom of the window, once one shows.
    QString snack()
    {
        ui::SnackBar *bar = nullptr;
        // The assignment inside the lambda keeps the last bar seen. After the 3 s timeout, bar may
        // be set but hidden, and its message is still returned.
        waitUntil([&] { return (bar = ui::SnackBar::current(router().view())) != nullptr && bar->isVisible(); }, 3000);
        return bar ? bar->message() : QString();
    }

    // The button of that name on a sheet or dialog over the window, once one shows.
    QPushButton *shownButton(const char *name)
    {
        QPushButton *found = nullptr;
        waitUntil(
            [&] {
                // Every top-level widget is searched, and the last visible match wins.
                for (QWidget *top : QApplication::topLevelWidgets()) {
                    auto *button = top->findChild<QPushButton *>(QString::fromLatin1(name));
                    if (button && button->isVisible())
                        found = button;
                }
                return found != nullptr;
            },
            3000);
        return found;
    }

    // The dialog open over the window, once one shows.
    ui::ConfirmDialog *dialog()
    {
        ui::ConfirmDialog *found = nullptr;
        waitUntil(
            [&] {
                for (QWidget *top : QApplication::topLevelWidgets()) {
                    if (auto *candidate = qobject_cast<ui::ConfirmDialog *>(top); candidate && candidate->isVisible())
                        found = candidate;
                }
                return found != nullptr;
            },
            3000);
        return found;
    }

    void grab(const QString &name) { ui::test::grabForLooking(router().view(), name); }

    // The PIN sign-in: tapping keys and reading what it shows.
    PinLoginView *pinView() { return current<LoginScreen>() ? current<LoginScreen>()->view() : nullptr; }
    void typeDigits(const QString &digits)
    {
        for (QChar digit : digits) {
            // digitValue turns the character '9' into the key index 9. After each tap, the next
            // key waits until the screen is no longer busy or has left the sign-in, as happens
            // after the correct PIN.
            click(pinView()->digitKey(digit.digitValue()));
            ASSERT_TRUE(waitUntil([this] { return !current<LoginScreen>() || !current<LoginScreen>()->isBusy(); }));
        }
    }

    // Derived fixtures set this before SetUp to have configure install the backend and cloud.
    bool online = false;
    std::shared_ptr<FakeCloudAuth> cloud = std::make_shared<FakeCloudAuth>();
};

} // namespace korvi::auth::test
