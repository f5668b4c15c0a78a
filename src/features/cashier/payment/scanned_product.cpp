/*
 * Finds the product whose barcode matches a scanned code and adds it to the sale being paid. When
 * the sale holds services, or no product matches, a snack bar message explains instead.
 */
#include "features/cashier/payment/scanned_product.h"

#include "features/cashier/till/catalog_index.h"
#include "features/common/cart/cart_controller.h"
#include "l10n/app_localizations.h"
#include "ui/snack_bar.h"

namespace korvi::cashier {

std::optional<data::Product> scannedProduct(const core::AsyncValue<QList<data::Product>> &products,
                                            const QString &code)
{
    // While the products are loading there is nothing to search, so the scan matches nothing.
    if (!products.hasValue())
        return std::nullopt;
    // The row found indexes the same list read at the next step.
    const std::optional<qsizetype> row = rowWithBarcode(products.value(), code);
    if (!row)
        return std::nullopt;
    return products.value().at(*row);
}

void joinSale(QWidget *page, const core::AsyncValue<QList<data::Product>> &products, common::CartController &cart,
              const QString &code)
{
    // A service sale moves no stock: a product sold in it would leave its stock as it was.
    if (cart.state().kind() == core::CartKind::service) {
        ui::SnackBar::showMessage(page, l10n::AppLocalizations::of().scanNotForServiceSale());
        return;
    }
    if (const std::optional<data::Product> product = scannedProduct(products, code)) {
        cart.addProduct(*product);
        return;
    }
    // The message quotes the trimmed code, as it was matched.
    ui::SnackBar::showMessage(page, l10n::AppLocalizations::of().paymentNoProductForCode(code.trimmed()));
}

} // namespace korvi::cashier
