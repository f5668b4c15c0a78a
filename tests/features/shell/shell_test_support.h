#pragma once

#include "runtime/router/go_router_provider.h"
#include "app/routes/route_table_builder.h"
#include "features/shell/desktop_chrome.h"
#include "app/routes/shell_setup.h"
#include "support/container_fixture.h"
#include "support/ui_test_support.h"

#include <QApplication>
#include <QTest>

namespace korvi::shell::test {

using korvi::test::await;
using korvi::test::waitUntil;

// The program's router over a container of real shop files, with the desktop frame
// installed and its view shown as the active window; an administrator "Patron" and a
// cashier "Aina Rakoto" in shop "a".
class ShellTest : public korvi::test::ContainerFixture
{
protected:
    void SetUp() override
    {
        ContainerFixture::SetUp();
        ui::test::ensureTheme();
        auto users = container().usersRepositoryProvider();
        admin = await(users->createUser(QStringLiteral("Patron"), QStringLiteral("1234"), QStringLiteral("admin")));
        cashier =
            await(users->createUser(QStringLiteral("Aina Rakoto"), QStringLiteral("5678"), QStringLiteral("cashier")));
        korvi::test::awaitValue(*container().firstRunProvider());
        router().setRoutes(app::buildRouteTable());
        app::installShell(router(), container());
        ASSERT_TRUE(ui::test::showActive(router().view(), QSize(1180, 760)));
        router().start();
    }

    void TearDown() override { ui::test::closeWindowsBut(router().view()); }

    app::Router &router() { return app::goRouterProvider(container()); }

    void signIn(const data::User &user) { container().authControllerProvider().setUser(user); }

    // The frame around the current screen, or null when it has none.
    DesktopChrome *chrome()
    {
        for (QWidget *w = router().currentScreen(); w; w = w->parentWidget()) {
            if (auto *found = qobject_cast<DesktopChrome *>(w))
                return found;
        }
        return nullptr;
    }

    // Presses a key where the user's focus is, as the keyboard would.
    void press(Qt::Key key)
    {
        QWidget *target = QApplication::focusWidget() ? QApplication::focusWidget() : router().view();
        QTest::keyClick(target, key);
        QCoreApplication::processEvents();
    }

    // Waits for the tiles' change of ground (200 ms) to end before the picture.
    void grab(const QString &name)
    {
        if (qEnvironmentVariableIsEmpty("KORVI_UI_GRAB_DIR"))
            return;
        QTest::qWait(250);
        ui::test::grabForLooking(router().view(), name);
    }

    data::User admin;
    data::User cashier;
};

} // namespace korvi::shell::test
