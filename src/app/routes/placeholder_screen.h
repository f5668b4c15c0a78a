#pragma once

#include <QVariantMap>
#include <QWidget>

namespace korvi::app {

struct RouteContext;

// Stands for a screen that is not built yet: the screen's name as title, the location
// as subtitle, and the arguments the real screen will be given. Its objectName is the
// screen's name.
class PlaceholderScreen : public QWidget
{
    Q_OBJECT

public:
    PlaceholderScreen(const QString &screenName, const QString &location, QVariantMap arguments,
                      QWidget *parent = nullptr);

    const QVariantMap &arguments() const { return m_arguments; }

private:
    QVariantMap m_arguments;
};

} // namespace korvi::app
