/*
 * Turns a coaching tip into its display sentence by picking the localized text that matches the
 * tip's kind and passing it the tip's value, its product name, a weekday name or an amount in
 * ariary.
 */
#include "features/dashboard/coaching_tip_text.h"

#include "core/format/ariary.h"
#include "core/format/french_dates.h"
#include "l10n/app_localizations.h"

namespace korvi::dashboard {

QString coachingTipText(const core::CoachingTip &tip)
{
    const l10n::AppLocalizations &texts = l10n::AppLocalizations::of();
    // An absent product name becomes an empty string; only the two product tips below use it.
    const QString product = tip.productName.value_or(QString());
    using enum core::CoachingTipKind;
    switch (tip.kind) {
    case noSales:
        return texts.coachNoSales();
    case revenueUp:
        return texts.coachRevenueUp(tip.value);
    case revenueDown:
        return texts.coachRevenueDown(tip.value);
    case rising:
        return texts.coachRising(tip.value);
    case restock:
        return texts.coachRestock(tip.value);
    case lowStock:
        return texts.coachLowStock(tip.value);
    case topRestock:
        return texts.coachTopRestock(product);
    case pushTop:
        return texts.coachPushTop(product);
    case dormant:
        return texts.coachDormant(tip.value);
    case bestDay:
        // For this kind the value holds the weekday number, cast to int to get the French weekday
        // name.
        return texts.coachBestDay(core::frWeekdayName(int(tip.value)));
    case raiseTicket:
        return texts.coachRaiseTicket(core::Ariary::format(tip.value));
    case missingCost:
        return texts.coachMissingCost(tip.value);
    // This kind has no sentence, so it falls through to the empty string returned below.
    case allGood:
        break;
    }
    return {};
}

} // namespace korvi::dashboard
