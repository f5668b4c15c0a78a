#pragma once

#include "data/local/tables/sale_items_table.h"
#include "data/local/tables/sales_table.h"

#include <QList>

namespace korvi::data {

// A recorded sale with its lines, in the order in which they were stored.
struct SaleWithItems
{
    Sale sale;
    QList<SaleItem> items;
};

} // namespace korvi::data
