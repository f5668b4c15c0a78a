#pragma once

#include "core/stock/stock_status.h"

#include <QString>
#include <array>

namespace korvi::products {

// The stock filter of the product lists, in the order they offer it.
enum class CatalogueStockFilter { all, low, out };

inline constexpr std::array<CatalogueStockFilter, 3> catalogueStockFilters{
    CatalogueStockFilter::all, CatalogueStockFilter::low, CatalogueStockFilter::out};

// Whether a product of `status` passes `filter`: `low` keeps the alerts (rupture and
// faible), `out` only rupture; `bas` and `ok` pass `all` only.
bool passesStockFilter(CatalogueStockFilter filter, core::StockStatus status);

// "Tous", "Stock faible", "Rupture".
QString catalogueStockFilterLabel(CatalogueStockFilter filter);

} // namespace korvi::products
