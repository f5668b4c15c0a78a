#pragma once

#include <QStringList>

class QWidget;

namespace korvi::host {

// The channels of the platform plugins, in the order they are registered: app links,
// network connectivity, file selector, permission handler, printing, screen
// retriever, share, URL launcher, window manager.
QStringList platformChannels();

// Registers every platform plugin on the main window, in that order; they live as long
// as the window.
void registerPlatformPlugins(QWidget &window);

} // namespace korvi::host
