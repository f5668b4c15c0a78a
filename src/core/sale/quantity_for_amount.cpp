#include "core/sale/quantity_for_amount.h"

#include "core/numeric/wide_math.h"

namespace korvi::core {

std::optional<qint64> quantityForAmount(qint64 amount, qint64 unitPrice)
{
    if (amount < 1 || unitPrice < 1)
        return std::nullopt;
    // In 128 bits: a typed amount of many digits must not wrap around.
    const qint64 quantity = internal::clampToInt64((internal::Wide(amount) * 1000 + unitPrice / 2) / unitPrice);
    if (quantity <= 0)
        return std::nullopt;
    return quantity;
}

} // namespace korvi::core
