#pragma once

#include "host/platform/platform_plugin.h"

#include <QRect>
#include <QSize>

class QWidget;

namespace korvi::host {

// The main window: its title, bounds, minimum size, showing and focus, and its moves
// and resizes.
class WindowManagerPlugin : public PlatformPlugin
{
    Q_OBJECT

public:
    explicit WindowManagerPlugin(QWidget *window);

    Q_INVOKABLE void setTitle(const QString &title);
    Q_INVOKABLE QRect bounds() const;
    Q_INVOKABLE void setBounds(const QRect &bounds);
    Q_INVOKABLE void setMinimumSize(const QSize &size);
    Q_INVOKABLE void center();
    Q_INVOKABLE void show();
    Q_INVOKABLE void focus();

signals:
    void moved();
    void resized();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *m_window;
};

} // namespace korvi::host
