#pragma once

#include <QString>
#include <optional>

class QWidget;

namespace korvi::common {
class CartController;
class ParkedSalesController;
} // namespace korvi::common

namespace korvi::cashier {

// Puts the cart on hold from the till: parks it with the note (none when blank),
// empties the cart and confirms with "Vente mise en attente (n°…)" at the bottom of
// the window of `screen`. Returns the number given, or none (and does nothing) when
// the cart is empty.
std::optional<qint64> parkCart(QWidget *screen, common::CartController &cart, common::ParkedSalesController &parked,
                               const std::optional<QString> &note);

// While `screen` lives, a parked-cart save or delete that fails is told at the bottom
// of its window.
void showParkedStorageFailures(QWidget *screen, common::ParkedSalesController &parked);

} // namespace korvi::cashier
