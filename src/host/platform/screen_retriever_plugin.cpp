/*
 * Describes the machine's screens on the "screen_retriever" channel as maps of name, geometry,
 * work area and device pixel ratio. One helper builds the map for both the primary screen and the
 * list of all screens.
 */
#include "host/platform/screen_retriever_plugin.h"

#include <QGuiApplication>
#include <QScreen>

namespace korvi::host {

namespace {

QVariantMap describe(const QScreen *screen)
{
    // With no primary screen the result is an empty map rather than one with missing keys.
    if (!screen)
        return {};
    // The work area is the screen's available geometry, which leaves out space the desktop
    // reserves, such as a task bar.
    return QVariantMap{{QStringLiteral("name"), screen->name()},
                       {QStringLiteral("bounds"), screen->geometry()},
                       {QStringLiteral("workArea"), screen->availableGeometry()},
                       {QStringLiteral("scaleFactor"), screen->devicePixelRatio()}};
}

} // namespace

ScreenRetrieverPlugin::ScreenRetrieverPlugin(QObject *parent)
    : PlatformPlugin(QStringLiteral("screen_retriever"), parent)
{
}

QVariantMap ScreenRetrieverPlugin::primaryDisplay() const
{
    return describe(QGuiApplication::primaryScreen());
}

QVariantList ScreenRetrieverPlugin::allDisplays() const
{
    QVariantList displays;
    for (const QScreen *screen : QGuiApplication::screens())
        displays.append(describe(screen));
    return displays;
}

} // namespace korvi::host
