#pragma once

#include <QString>
#include <QStringView>

namespace korvi::common {

class CartController;

// The sale sources that the payment routes carry in their "source" query parameter:
// the product cart of the till and the cart of the services till.
inline constexpr QStringView saleSourceCashier = u"cashier";
inline constexpr QStringView saleSourceService = u"service";

// The service cart for the source "service"; the product cart for any other text,
// "cashier" and the empty text included.
CartController &cartProviderFor(QStringView source, CartController &productCart, CartController &serviceCart);

// "service" for a sale of kind "service", "cashier" for every other kind.
QString sourceForSaleKind(QStringView kind);

// Where a new sale starts after a sale of that kind: "/services" or "/cashier".
QString homeRouteForSaleKind(QStringView kind);

} // namespace korvi::common
