#pragma once

#include "host/platform/platform_plugin.h"

namespace korvi::host {

// Opens telephone, messaging and web links with the system's programs. Only those
// schemes are launched: a link built from shop data never starts a local file or
// program.
class UrlLauncherPlugin : public PlatformPlugin
{
    Q_OBJECT

public:
    explicit UrlLauncherPlugin(QObject *parent);

    // True for a valid link of the schemes "tel", "sms", "mailto", "http" or "https".
    Q_INVOKABLE bool canLaunch(const QString &url) const;
    Q_INVOKABLE bool launch(const QString &url) const;
};

} // namespace korvi::host
