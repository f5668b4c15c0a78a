/*
 * Builds a new desktop import screen from the container and router.
 */
#include "features/import/import_screens.h"

#include "features/import/desktop_import_screen.h"

namespace korvi::importing {

// The caller owns the returned widget.
QWidget *desktopImportScreen(app::AppContainer &container, app::Router &router)
{
    return new DesktopImportScreen(container, router);
}

} // namespace korvi::importing
