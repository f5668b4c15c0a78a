#pragma once

#include "core/loyalty/loyalty_tier.h"

#include <QString>
#include <optional>

namespace korvi::loyalty {

// What the tier dialog makes of its three fields: a valid tier, or the French reason
// it is refused (the first field at fault, in the dialog's order).
struct TierReading
{
    std::optional<core::LoyaltyTier> tier{};
    QString refusal{};
};

// The name is trimmed and must not be blank; the threshold is a whole number of
// Ariary, 0 or more; the rate is a percentage above 0 and at most 100 ("2,5",
// "2.5 %"), kept in basis points.
TierReading readTierInput(const QString &name, const QString &threshold, const QString &percent);

// What is wrong with each field on its own, or an empty text when it reads.
QString tierNameRefusal(const QString &name);
QString tierThresholdRefusal(const QString &threshold);
QString tierPercentRefusal(const QString &percent);

} // namespace korvi::loyalty
