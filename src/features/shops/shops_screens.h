#pragma once

#include "features/shops/shop_switcher_sheet.h"
#include "features/shops/shops_hooks.h"

class QWidget;

namespace korvi::app {
class AppContainer;
class Router;
} // namespace korvi::app

namespace korvi::shops {

// What the route table builds of this area: the screens of the shops, each new and owned
// by whoever shows it.

// "/settings/shops".
QWidget *shopsScreen(app::AppContainer &container, app::Router &router, ShopsHooks hooks);

} // namespace korvi::shops
