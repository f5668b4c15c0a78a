/*
 * Turns a stock status into the badge a screen draws for it: a localised text and three colours,
 * chosen per status.
 */
#include "features/stock/stock_status_look.h"

#include "l10n/app_localizations.h"
#include "ui/app_colors.h"

namespace korvi::stock {

StockStatusLook stockStatusLook(core::StockStatus status)
{
    const l10n::AppLocalizations &texts = l10n::AppLocalizations::of();
    switch (status) {
    case core::StockStatus::rupture:
        return {texts.stockBadgeOut(), ui::colors::dangerRed, QColor(0xFD, 0xE8, 0xEC), QColor(0xF6, 0xB9, 0xC4)};
    case core::StockStatus::faible:
        return {texts.stockBadgeLow(), ui::colors::warningOrange, QColor(0xFD, 0xF0, 0xE0), QColor(0xF5, 0xCF, 0x9C)};
    case core::StockStatus::bas:
    case core::StockStatus::ok: break;
    }
    // The bas and ok statuses both fall through to here and get the same badge: the ok text with
    // the success colours.
    return {texts.stockBadgeOk(), ui::colors::successText, QColor(0xE7, 0xF4, 0xEC), ui::colors::line};
}

} // namespace korvi::stock
