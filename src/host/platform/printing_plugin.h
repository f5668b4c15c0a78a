#pragma once

#include "host/platform/platform_plugin.h"

#include <QStringList>

namespace korvi::host {

// The printers of the machine. Documents are painted on the printer by the
// application itself, through Qt's print dialog.
class PrintingPlugin : public PlatformPlugin
{
    Q_OBJECT

public:
    explicit PrintingPlugin(QObject *parent);

    Q_INVOKABLE QStringList printers() const;
    Q_INVOKABLE QString defaultPrinter() const;
};

} // namespace korvi::host
