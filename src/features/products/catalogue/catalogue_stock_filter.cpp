/*
 * Decides which stock statuses each catalogue stock filter keeps, and gives the localized label
 * each one shows.
 */
#include "features/products/catalogue/catalogue_stock_filter.h"

#include "l10n/app_localizations.h"

namespace korvi::products {

bool passesStockFilter(CatalogueStockFilter filter, core::StockStatus status)
{
    switch (filter) {
    case CatalogueStockFilter::all:
        return true;
    case CatalogueStockFilter::low:
        return core::isStockAlert(status);
    case CatalogueStockFilter::out:
        return status == core::StockStatus::rupture;
    }
    // Reached only for a value outside the enum, which then filters nothing, like all.
    return true;
}

QString catalogueStockFilterLabel(CatalogueStockFilter filter)
{
    const l10n::AppLocalizations &texts = l10n::AppLocalizations::of();
    switch (filter) {
    case CatalogueStockFilter::all:
        return texts.stockFilterAll();
    case CatalogueStockFilter::low:
        return texts.stockFilterLow();
    case CatalogueStockFilter::out:
        return texts.stockFilterOut();
    }
    // The same fallback as the filter: an unknown value is labelled as all.
    return texts.stockFilterAll();
}

} // namespace korvi::products
