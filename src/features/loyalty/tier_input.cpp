#include "features/loyalty/tier_input.h"

#include "core/format/percent_format.h"
#include "ui/number_field_check.h"

namespace korvi::loyalty {

using namespace Qt::StringLiterals;

TierReading readTierInput(const QString &name, const QString &threshold, const QString &percent)
{
    const QString trimmedName = name.trimmed();
    if (trimmedName.isEmpty())
        return {.tier = std::nullopt, .refusal = u"Donnez un nom au niveau."_s};
    // Read as every amount box: past the largest amount it could never be reached by
    // summed purchases.
    if (const QString refusal = ui::amountFieldError(threshold); !refusal.isEmpty())
        return {.tier = std::nullopt, .refusal = refusal};
    const qint64 from = ui::readAmount(threshold).value_or(0);
    const std::optional<qint64> bp = core::parsePercentBp(percent);
    const core::LoyaltyTier tier{.name = trimmedName, .threshold = from, .percentBp = bp.value_or(0)};
    if (!bp || !tier.isValid())
        return {.tier = std::nullopt, .refusal = u"La remise doit être comprise entre 0,01 et 100 %."_s};
    return {.tier = tier, .refusal = {}};
}

} // namespace korvi::loyalty
