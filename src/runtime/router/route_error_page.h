#pragma once

#include <QWidget>
#include <functional>

class QLabel;
class QPushButton;

namespace korvi::app {

// What a location that no route fits shows: "Page introuvable", the location, and a
// way back to the start.
class RouteErrorPage : public QWidget
{
    Q_OBJECT

public:
    RouteErrorPage(const QString &location, std::function<void()> onHome, QWidget *parent = nullptr);

    QLabel *locationLabel() const { return m_location; }
    QPushButton *homeButton() const { return m_home; }

private:
    QLabel *m_location;
    QPushButton *m_home;
    std::function<void()> m_onHome;
};

} // namespace korvi::app
