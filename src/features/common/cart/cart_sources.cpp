/*
 * Maps sale kinds and payment sources to a cart or a home route. Only the exact text "service"
 * selects the service side; any other text, including the empty text, falls to the cashier side.
 */
#include "features/common/cart/cart_sources.h"

#include "features/common/cart/cart_controller.h"

namespace korvi::common {

namespace {

bool isServiceKind(QStringView kind)
{
    // The comparison is exact and case-sensitive, so "Service" counts as a product sale.
    return kind == u"service";
}

} // namespace

CartController &cartProviderFor(QStringView source, CartController &productCart, CartController &serviceCart)
{
    return source == saleSourceService ? serviceCart : productCart;
}

QString sourceForSaleKind(QStringView kind)
{
    return (isServiceKind(kind) ? saleSourceService : saleSourceCashier).toString();
}

QString homeRouteForSaleKind(QStringView kind)
{
    return isServiceKind(kind) ? QStringLiteral("/services") : QStringLiteral("/cashier");
}

} // namespace korvi::common
