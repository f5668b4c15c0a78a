#pragma once

#include "core/live/async_value.h"
#include "data/local/tables/products_table.h"

#include <QList>
#include <QString>
#include <optional>

class QWidget;

namespace korvi::common {
class CartController;
}

namespace korvi::cashier {

// The active product whose barcode is `code` (trimmed); none when no barcode matches,
// and while the products are still loading.
std::optional<data::Product> scannedProduct(const core::AsyncValue<QList<data::Product>> &products,
                                            const QString &code);

// A scan made while a sale is being paid: the article scanned joins the sale held by
// `cart` (whose new total the page shows) and nothing is paid; a code of no product is
// refused with its code at the bottom of the window of `page`, as at the till. A sale of
// services takes no product: the scan adds nothing and the message says why.
void joinSale(QWidget *page, const core::AsyncValue<QList<data::Product>> &products, common::CartController &cart,
              const QString &code);

} // namespace korvi::cashier
