#pragma once

#include <QtCore/qglobal.h>

class QMainWindow;

#if defined(KORVI_APP_BUILD)
#define KORVI_APP_EXPORT Q_DECL_EXPORT
#else
#define KORVI_APP_EXPORT Q_DECL_IMPORT
#endif

extern "C" {
// The one entry point of the application library: the host hands it the main
// window, and the application fills it. Returns 0 on success.
KORVI_APP_EXPORT int korvi_app_start(QMainWindow *window);
}
