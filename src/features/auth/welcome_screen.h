#pragma once

#include <QWidget>

class QPushButton;

namespace korvi::app {
class Router;
}

namespace korvi::auth {

// The first screen of a new installation: the logo and the promise of the program,
// the demonstration request, the way to set up a new shop ("/setup") and the way to an
// existing cloud account ("/sign-in").
class WelcomeScreen : public QWidget
{
    Q_OBJECT

public:
    explicit WelcomeScreen(app::Router &router, QWidget *parent = nullptr);

    QPushButton *startButton() const { return m_start; }
    QPushButton *haveAccountButton() const { return m_haveAccount; }

private:
    QPushButton *m_start;
    QPushButton *m_haveAccount;
};

} // namespace korvi::auth
