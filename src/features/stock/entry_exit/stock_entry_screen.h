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

} // namespace korvi::stock
