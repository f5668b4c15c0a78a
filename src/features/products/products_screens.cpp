/*
 * Factory functions that create the product screens and return each one only as a QWidget, passing
 * the container and router on, so callers need no screen headers.
 */
#include "features/products/products_screens.h"

#include "features/products/desktop/desktop_products_screen.h"
#include "features/products/form/product_form_screen.h"
#include "features/products/catalogue/products_list_screen.h"

namespace korvi::products {

QWidget *desktopProductsScreen(app::AppContainer &container, app::Router &router)
{
    return new DesktopProductsScreen(container, router);
}

QWidget *productsListScreen(app::AppContainer &container, app::Router &router)
{
    return new ProductsListScreen(container, router);
}

// The optional product id reaches the form screen unchanged.
QWidget *productFormScreen(app::AppContainer &container, app::Router &router, const std::optional<QString> &productId)
{
    return new ProductFormScreen(container, router, productId);
}

} // namespace korvi::products
