/*
 * Lists the machine's printers on the "printing" channel by passing straight through to
 * QPrinterInfo's printer names.
 */
#include "host/platform/printing_plugin.h"

#include <QPrinterInfo>

namespace korvi::host {

PrintingPlugin::PrintingPlugin(QObject *parent)
    : PlatformPlugin(QStringLiteral("printing"), parent)
{
}

QStringList PrintingPlugin::printers() const
{
    return QPrinterInfo::availablePrinterNames();
}

QString PrintingPlugin::defaultPrinter() const
{
    return QPrinterInfo::defaultPrinterName();
}

} // namespace korvi::host
