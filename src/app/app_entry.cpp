#include "app/app_entry.h"

#include <QMainWindow>

extern "C" int korvi_app_start(QMainWindow *window)
{
    if (!window)
        return 1;
    window->setWindowTitle(QStringLiteral("Korvi+"));
    return 0;
}
