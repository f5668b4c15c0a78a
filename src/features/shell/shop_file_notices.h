#pragma once

class QWidget;

namespace korvi::app {
class AppContainer;
}

namespace korvi::shell {

// Tells the user, at the bottom of the window of `anchor`, each time the active shop's
// file was taken from its place while open (AppContainer::shopFileIncident): that it was
// put back and nothing is lost, or that another file had taken its place, where the
// shop's data was saved and how to go on. For as long as `anchor` lives.
void showShopFileIncidents(QWidget *anchor, app::AppContainer &container);

} // namespace korvi::shell
