/*
 * Creates every platform plugin as a child of the main window, so Qt's parent ownership deletes
 * them with it, and lists their channel names. platformChannels must name the same nine channels,
 * in the same order, as the constructors called in registerPlatformPlugins.
 */
#include "host/platform/register_platform_plugins.h"

#include "host/platform/app_links_plugin.h"
#include "host/platform/connectivity_plugin.h"
#include "host/platform/file_selector_plugin.h"
#include "host/platform/permission_handler_plugin.h"
#include "host/platform/printing_plugin.h"
#include "host/platform/screen_retriever_plugin.h"
#include "host/platform/share_plugin.h"
#include "host/platform/url_launcher_plugin.h"
#include "host/platform/window_manager_plugin.h"

#include <QWidget>

namespace korvi::host {

QStringList platformChannels()
{
    return {QStringLiteral("app_links"),       QStringLiteral("connectivity"),     QStringLiteral("file_selector"),
            QStringLiteral("permission_handler"), QStringLiteral("printing"),      QStringLiteral("screen_retriever"),
            QStringLiteral("share"),           QStringLiteral("url_launcher"),     QStringLiteral("window_manager")};
}

void registerPlatformPlugins(QWidget &window)
{
    // The objects are not stored: each is reached later by its object name among the window's
    // children.
    new AppLinksPlugin(&window);
    new ConnectivityPlugin(&window);
    new FileSelectorPlugin(&window);
    new PermissionHandlerPlugin(&window);
    new PrintingPlugin(&window);
    new ScreenRetrieverPlugin(&window);
    new SharePlugin(&window);
    new UrlLauncherPlugin(&window);
    new WindowManagerPlugin(&window);
}

} // namespace korvi::host
