#include "features/loyalty/tier_input.h"

#include "core/format/percent_format.h"
#include "ui/number_field_check.h"

namespace korvi::loyalty {

using namespace Qt::StringLiterals;

QString tierNameRefusal(const QString &name)
{
    return name.trimmed().isEmpty() ? u"Donnez un nom au niveau."_s : QString();
}

QString tierThresholdRefusal(const QString &threshold)
{
    // Read as every amount box: past the largest amount it could never be reached by
    // summed purchases.
    return ui::amountFieldError(threshold);
}

QString tierPercentRefusal(const QString &percent)
{
    // From 1 to 10 000 basis points, as core::LoyaltyTier::isValid asks.
    const std::optional<qint64> bp = core::parsePercentBp(percent);
    const bool inRange = bp && *bp >= 1 && *bp <= 10000;
    return inRange ? QString() : u"La remise doit être comprise entre 0,01 et 100 %."_s;
}

TierReading readTierInput(const QString &name, const QString &threshold, const QString &percent)
{
    for (const QString &refusal :
         {tierNameRefusal(name), tierThresholdRefusal(threshold), tierPercentRefusal(percent)}) {
        if (!refusal.isEmpty())
            return {.tier = std::nullopt, .refusal = refusal};
    }
    // Each field read, the tier is valid (core::LoyaltyTier::isValid).
    return {.tier = core::LoyaltyTier{.name = name.trimmed(),
                                      .threshold = ui::readAmount(threshold).value_or(0),
                                      .percentBp = core::parsePercentBp(percent).value_or(0)},
            .refusal = {}};
}

} // namespace korvi::loyalty
