/*
 * Test helpers that reach the sales repository through the container: the sale whose success
 * screen the router reached, and the payments recorded for a sale.
 */
#pragma once

#include "data/repositories/sales/sale_with_items.h"
#include "data/repositories/sales/sales_repository.h"
#include "runtime/container/app_container.h"
#include "runtime/router/router.h"
#include "support/shop_db.h"
#include "support/temp_env.h"

#include <optional>

namespace korvi::cashier::test {

// The sale the success screen was reached for, once it is.
inline std::optional<data::SaleWithItems> saleOfTheSuccessScreen(app::Router &router, app::AppContainer &container)
{
    const QString prefix = QStringLiteral("/sale-success/");
    // Waits up to 5 000 ms for the success route. If it never comes, the helper returns nothing.
    if (!korvi::test::waitUntil([&] { return router.location().startsWith(prefix); }, 5000))
        return std::nullopt;
    // Takes the id after the prefix: "/sale-success/abc" has a 14-character prefix, so mid(14)
    // gives "abc".
    return korvi::test::await(
        container.salesRepositoryProvider()->getSaleWithItems(router.location().mid(prefix.size())));
}

inline QList<data::SalePayment> paymentsOfSale(app::AppContainer &container, const QString &saleId)
{
    // Blocks until the repository returns every payment row of the sale.
    return korvi::test::await(container.salesRepositoryProvider()->paymentsForSale(saleId));
}

} // namespace korvi::cashier::test
