#include "features/loyalty/tier_input.h"

#include "core/format/percent_format.h"
#include "core/numeric/value_bounds.h"
#include "l10n/app_localizations.h"

#include <limits>

namespace korvi::loyalty {

using namespace Qt::StringLiterals;

namespace {

std::optional<qint64> wholeAriary(const QString &text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;
    for (const QChar c : trimmed) {
        if (c < u'0' || c > u'9')
            return std::nullopt;
    }
    bool ok = false;
    const qint64 value = trimmed.toLongLong(&ok);
    // Digits too many for 64 bits are still a number, only past every bound.
    return ok ? value : std::numeric_limits<qint64>::max();
}

} // namespace

TierReading readTierInput(const QString &name, const QString &threshold, const QString &percent)
{
    const QString trimmedName = name.trimmed();
    if (trimmedName.isEmpty())
        return {.tier = std::nullopt, .refusal = u"Donnez un nom au niveau."_s};
    const std::optional<qint64> from = wholeAriary(threshold);
    // A threshold past the largest amount could never be reached by summed purchases.
    if (from && *from > core::maxAmount)
        return {.tier = std::nullopt, .refusal = l10n::AppLocalizations::of().amountTooLarge()};
    if (!from)
        return {.tier = std::nullopt, .refusal = u"Indiquez le montant en Ariary, un nombre entier (0 ou plus)."_s};
    const std::optional<qint64> bp = core::parsePercentBp(percent);
    const core::LoyaltyTier tier{.name = trimmedName, .threshold = *from, .percentBp = bp.value_or(0)};
    if (!bp || !tier.isValid())
        return {.tier = std::nullopt, .refusal = u"La remise doit être comprise entre 0,01 et 100 %."_s};
    return {.tier = tier, .refusal = {}};
}

} // namespace korvi::loyalty
