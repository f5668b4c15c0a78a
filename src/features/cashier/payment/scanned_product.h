#pragma once

#include "core/live/async_value.h"
#include "data/local/tables/products_table.h"

#include <QList>
#include <QString>
#include <optional>

namespace korvi::cashier {

// A scanner used while a payment page shows types the next article's code, then Enter,
// into whatever field has the keyboard. The active product whose barcode is `typed`
// (trimmed) is the article scanned, which joins the sale rather than paying for it;
// none when no barcode matches, and while the products are still loading.
std::optional<data::Product> scannedProduct(const core::AsyncValue<QList<data::Product>> &products,
                                            const QString &typed);

} // namespace korvi::cashier
