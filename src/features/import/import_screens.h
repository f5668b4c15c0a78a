#pragma once

class QWidget;

namespace korvi::app {
class AppContainer;
class Router;
} // namespace korvi::app

namespace korvi::importing {

// What the route table builds of this area: the screens of the import of a catalogue
// from a spreadsheet, each new and owned by whoever shows it.

// "/products/import".
QWidget *desktopImportScreen(app::AppContainer &container, app::Router &router);

} // namespace korvi::importing
