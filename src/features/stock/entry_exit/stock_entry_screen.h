#pragma once

#include "features/stock/entry_exit/stock_move_screen.h"

namespace korvi::stock {

// "/stock/entry": goods received, with an optional supplier and unit cost; the cost,
// when given, becomes the product's purchase price.
class StockEntryScreen : public StockMoveScreen
{
    Q_OBJECT

public:
    StockEntryScreen(app::AppContainer &container, app::Router &router, std::optional<QString> productId,
                     QWidget *parent = nullptr);

    void save() override;
};

// The unit cost typed on the entry form: none for a blank text, the whole number of
// Ariary it reads (grouping spaces allowed), or an error for anything else, a negative
// cost included, or a cost past the largest amount (tooLarge).
struct TypedUnitCost
{
    bool valid = true;
    std::optional<qint64> cost;
    bool tooLarge = false;
};
TypedUnitCost readUnitCost(const QString &text);

} // namespace korvi::stock
