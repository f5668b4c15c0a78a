#include "features/cashier/payment/scanned_product.h"

#include "features/cashier/till/catalog_index.h"

namespace korvi::cashier {

std::optional<data::Product> scannedProduct(const core::AsyncValue<QList<data::Product>> &products,
                                            const QString &typed)
{
    if (!products.hasValue())
        return std::nullopt;
    const std::optional<qsizetype> row = rowWithBarcode(products.value(), typed);
    if (!row)
        return std::nullopt;
    return products.value().at(*row);
}

} // namespace korvi::cashier
