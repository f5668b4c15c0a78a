#pragma once

#include "core/live/live_source.h"
#include "core/stock/stock_attribute_catalogue.h"
#include "data/local/tables/products_table.h"

#include <QList>
#include <memory>

namespace korvi::app {
class AppContainer;
}

namespace korvi::stock {

// The catalogue input of each active product: its decoded attributes, its category,
// its name as the model and its stock in thousandths.
core::StockAttributeCatalogue stockAttributeCatalogue(const QList<data::Product> &active);

// The stock by attribute's own entry of the container: the catalogue of the live
// active products, loading while they are and failing when they fail. Shared while
// held, released with its last holder.
std::shared_ptr<core::LiveSource<core::StockAttributeCatalogue>> catalogueProvider(app::AppContainer &container);

} // namespace korvi::stock
