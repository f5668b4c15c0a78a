/*
 * Starts the application in the host's window; a null window, or a standard exception thrown while
 * starting, is printed to standard error and returns exit code 1.
 */
#include "app/app_entry.h"

#include "app/root/app_start.h"

#include <QMainWindow>
#include <cstdio>
#include <exception>

extern "C" int korvi_app_start(QMainWindow *window)
{
    if (!window)
        return 1;
    try {
        korvi::app::startApplication(*window);
    } catch (const std::exception &error) {
        std::fprintf(stderr, "korvi: the program cannot start: %s\n", error.what());
        return 1;
    }
    return 0;
}
