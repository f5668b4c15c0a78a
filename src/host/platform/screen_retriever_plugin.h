#pragma once

#include "host/platform/platform_plugin.h"

#include <QVariantList>
#include <QVariantMap>

namespace korvi::host {

// The screens of the machine: for each, its "name", its "bounds" and "workArea"
// (QRect, in logical pixels) and its "scaleFactor".
class ScreenRetrieverPlugin : public PlatformPlugin
{
    Q_OBJECT

public:
    explicit ScreenRetrieverPlugin(QObject *parent);

    Q_INVOKABLE QVariantMap primaryDisplay() const;
    Q_INVOKABLE QVariantList allDisplays() const;
};

} // namespace korvi::host
