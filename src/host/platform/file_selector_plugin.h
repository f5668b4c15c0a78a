#pragma once

#include "host/platform/platform_plugin.h"

class QWidget;

namespace korvi::host {

// The open and save dialogs of the desktop, over the main window. An empty text means
// the user cancelled.
class FileSelectorPlugin : public PlatformPlugin
{
    Q_OBJECT

public:
    explicit FileSelectorPlugin(QWidget *window);

    Q_INVOKABLE QString openFile(const QString &title, const QString &filter) const;
    Q_INVOKABLE QString saveFile(const QString &title, const QString &suggestedPath, const QString &filter) const;

private:
    QWidget *m_window;
};

} // namespace korvi::host
