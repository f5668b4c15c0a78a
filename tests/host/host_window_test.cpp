/*
 * Runs the host window and its platform plugins inside the test process. The tests check the
 * application's version and name, the order and lookup of the plugins, which links the launcher
 * accepts, how MainWindow fails without the library and runs with it, and the guards placed on
 * file dialogs once the application is open.
 */
#include "host/main_window.h"
#include "host/platform/platform_plugin.h"
#include "host/platform/register_platform_plugins.h"
#include "host/platform/url_launcher_plugin.h"
#include "host/platform/window_manager_plugin.h"
#include "host/run_host.h"
#include "support/temp_env.h"
#include "ui/files/name_only_icon_provider.h"

#include <QAbstractProxyModel>
#include <QApplication>
#include <QFileDialog>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>

#include <typeinfo>

namespace korvi::host {
namespace {

TEST(HostApplicationTest, CarriesTheProductsVersion)
{
    // Saved because describeApplication overwrites these process-wide values.
    const QString name = QApplication::applicationName();
    const QString displayName = QApplication::applicationDisplayName();
    describeApplication();
    EXPECT_EQ(QApplication::applicationVersion(), QStringLiteral("1.80.5+127"));
    EXPECT_EQ(QApplication::applicationName(), QStringLiteral("pallimora"));
    // The test program's own folders stay its own for the tests that follow.
    QApplication::setApplicationName(name);
    QApplication::setApplicationDisplayName(displayName);
}

TEST(PlatformPluginsTest, AreRegisteredOnTheWindowInTheirOrder)
{
    QWidget window;
    registerPlatformPlugins(window);
    QStringList channels;
    // Only children that cast to PlatformPlugin are kept; Qt lists children in creation order,
    // which is the order of registration.
    for (QObject *child : window.children()) {
        if (auto *plugin = qobject_cast<PlatformPlugin *>(child))
            channels.append(plugin->channel());
    }
    EXPECT_EQ(channels, platformChannels());
    EXPECT_EQ(channels.size(), 9);
    EXPECT_EQ(channels.constFirst(), QStringLiteral("app_links"));
    EXPECT_EQ(channels.constLast(), QStringLiteral("window_manager"));

    // The application reaches a plugin by its name alone.
    QObject *manager = window.findChild<QObject *>(QStringLiteral("korvi.window_manager"));
    ASSERT_NE(manager, nullptr);
    // Called by method name through the meta-object, so setTitle must be a slot or invokable on
    // the plugin.
    QMetaObject::invokeMethod(manager, "setTitle", Q_ARG(QString, QStringLiteral("Korvi+")));
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Korvi+"));
}

TEST(PlatformPluginsTest, OnlyContactAndWebLinksAreLaunched)
{
    QObject parent;
    const UrlLauncherPlugin launcher(&parent);
    struct Case
    {
        const char *url;
        bool launchable;
    };
    // Phone, SMS, web and mail links are accepted; file URLs, bare paths, script URLs and the
    // empty string are refused.
    for (const Case &c : {Case{"tel:+261340000000", true}, Case{"sms:+261340000000?body=Bonjour", true},
                          Case{"https://example.org", true}, Case{"mailto:a@b.mg", true},
                          Case{"file:///etc/passwd", false}, Case{"/usr/bin/xterm", false},
                          Case{"javascript:alert(1)", false}, Case{"", false}})
        EXPECT_EQ(launcher.canLaunch(QString::fromLatin1(c.url)), c.launchable) << c.url;
}

TEST(MainWindowTest, OpensHiddenAtItsPlaceAndFailsClearlyWithoutTheLibrary)
{
    QTemporaryDir empty;
    MainWindow window;
    // An empty folder has no application library, so open fails, and the window must stay hidden
    // with its default title and geometry.
    EXPECT_FALSE(window.open(empty.path()));
    EXPECT_TRUE(window.errorString().startsWith(QStringLiteral("the application library cannot be loaded")))
        << window.errorString().toStdString();
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Korvi+"));
    EXPECT_EQ(window.geometry(), QRect(10, 10, 1280, 720));
    // The connectivity object exists even when open fails.
    EXPECT_NE(window.findChild<QObject *>(QStringLiteral("korvi.connectivity")), nullptr);
}

TEST(MainWindowTest, ShowsTheApplicationAndTheLoopEndsWithZeroWhenItIsClosed)
{
    korvi::test::TempEnv env;
    int code = -1;
    {
        MainWindow window;
        ASSERT_TRUE(window.open(QStringLiteral(KORVI_APP_DATA))) << window.errorString().toStdString();
        // The zero-delay timer fires once the loop starts, by which time open must have shown the
        // window; the 200 ms timer closes the window, which ends exec with code 0.
        QTimer::singleShot(0, &window, [&window] { EXPECT_TRUE(window.isVisible()); });
        QTimer::singleShot(200, &window, &QWidget::close);
        code = QApplication::exec();
        // Checked after the loop, while the window still exists inside this scope.
        EXPECT_NE(window.centralWidget(), nullptr);
        EXPECT_EQ(window.windowTitle(), QStringLiteral("Korvi+"));
    }
    EXPECT_EQ(code, 0);
}

// Once the application has started, a file dialog that Qt builds itself (as the print
// dialog's chooser) types files by name and leaves the shop's files out, like the
// program's own.
TEST(MainWindowTest, AfterTheStartEveryFileDialogIsGuarded)
{
    korvi::test::TempEnv env;
    MainWindow window;
    ASSERT_TRUE(window.open(QStringLiteral(KORVI_APP_DATA))) << window.errorString().toStdString();
    // Opening must turn native dialogs off, so a QFileDialog shown afterwards is Qt's own widget
    // dialog.
    EXPECT_TRUE(QCoreApplication::testAttribute(Qt::AA_DontUseNativeDialogs));
    QFileDialog dialog(&window);
    dialog.show();
    ASSERT_NE(dialog.iconProvider(), nullptr);
    // The library holds its own copy of the provider's class: compared by name.
    EXPECT_STREQ(typeid(*dialog.iconProvider()).name(), typeid(korvi::ui::NameOnlyIconProvider).name());
    ASSERT_NE(dialog.proxyModel(), nullptr);
    // The proxy model is recognised by its object name.
    EXPECT_EQ(dialog.proxyModel()->objectName(), QStringLiteral("fileDialogListing"));
    dialog.close();
}

} // namespace
} // namespace korvi::host
