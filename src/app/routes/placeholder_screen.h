#pragma once

#include <QVariantMap>
#include <QWidget>
#include <functional>

namespace korvi::app {

struct RouteContext;

// Stands for a screen that is not built yet. The user sees only `message` ("Cet écran
// arrive bientôt." by default) and, when `back` is given, the way back: the back
// arrow, Escape and Alt+Left. Its objectName is the screen's name; it keeps its
// location and the arguments the real screen will be given, never shown.
class PlaceholderScreen : public QWidget
{
    Q_OBJECT

public:
    PlaceholderScreen(const QString &screenName, const QString &location, QVariantMap arguments,
                      std::function<void()> back, const QString &message = {}, QWidget *parent = nullptr);

    const QString &location() const { return m_location; }
    const QVariantMap &arguments() const { return m_arguments; }

private:
    QString m_location;
    QVariantMap m_arguments;
};

} // namespace korvi::app
