/*
 * Builds the shops screen for the route table and hands it the hooks; the caller owns the new
 * widget.
 */
#include "features/shops/shops_screens.h"

#include "features/shops/shops_screen.h"

namespace korvi::shops {

QWidget *shopsScreen(app::AppContainer &container, app::Router &router, ShopsHooks hooks)
{
    return new ShopsScreen(container, router, std::move(hooks));
}

} // namespace korvi::shops
