#pragma once

#include <QWidget>

namespace korvi::app {

// What the window shows while the start-up steps run: the name of the program over a
// turning spinner, on the page background.
class SplashScreen : public QWidget
{
    Q_OBJECT

public:
    explicit SplashScreen(QWidget *parent = nullptr);
};

} // namespace korvi::app
