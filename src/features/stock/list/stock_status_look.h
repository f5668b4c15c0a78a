#pragma once

#include "core/stock/stock_status.h"

#include <QColor>
#include <QString>

namespace korvi::stock {

// How a stock status reads on a card: red "Rupture", orange "Faible", green "OK" for
// the healthy states, with the pill's ground and the card's border.
struct StockStatusLook
{
    QString badge;
    QColor color;
    QColor ground;
    QColor border;
};

StockStatusLook stockStatusLook(core::StockStatus status);

} // namespace korvi::stock
