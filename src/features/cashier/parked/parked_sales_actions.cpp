/*
 * Till actions for parked sales: parking the current cart, and showing the parked-sales
 * controller's storage failures in a snack bar over a screen.
 */
#include "features/cashier/parked/parked_sales_actions.h"

#include "features/common/cart/cart_controller.h"
#include "features/common/cart/parked_sales_controller.h"
#include "l10n/app_localizations.h"
#include "ui/snack_bar.h"

namespace korvi::cashier {

std::optional<qint64> parkCart(QWidget *screen, common::CartController &cart, common::ParkedSalesController &parked,
                               const std::optional<QString> &note)
{
    if (!cart.state().isNotEmpty())
        return std::nullopt;
    // The cart is parked before it is cleared, so the stored copy keeps its lines; the number park
    // returns is both shown and returned.
    const qint64 number = parked.park(cart.state(), note);
    cart.clear();
    ui::SnackBar::showMessage(screen, l10n::AppLocalizations::of().cashierParkedSnack(number));
    return number;
}

void showParkedStorageFailures(QWidget *screen, common::ParkedSalesController &parked)
{
    QObject::connect(&parked, &common::ParkedSalesController::storageFailed, screen,
                     [screen](const QString &message) { ui::SnackBar::showMessage(screen, message); });
}

} // namespace korvi::cashier
