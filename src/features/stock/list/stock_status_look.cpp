/*
 * Maps a stock status to its badge text and three colours (text, pill ground, card border).
 * Rupture reads red, faible orange, and bas falls through with ok to the green look.
 */
#include "features/stock/list/stock_status_look.h"

#include "l10n/app_localizations.h"
#include "ui/app_colors.h"

namespace korvi::stock {

StockStatusLook stockStatusLook(core::StockStatus status)
{
    const l10n::AppLocalizations &texts = l10n::AppLocalizations::of();
    switch (status) {
    case core::StockStatus::rupture:
        return {texts.stockBadgeOut(), ui::colors::dangerRed, ui::colors::stockOutGround, ui::colors::stockOutLine};
    case core::StockStatus::faible:
        return {texts.stockBadgeLow(), ui::colors::warningOrange, ui::colors::watchTint, ui::colors::stockLowLine};
    // Bas gets no warning of its own: only rupture and faible leave the healthy colours.
    case core::StockStatus::bas:
    case core::StockStatus::ok: break;
    }
    return {texts.stockBadgeOk(), ui::colors::successText, ui::colors::goodTint, ui::colors::line};
}

} // namespace korvi::stock
