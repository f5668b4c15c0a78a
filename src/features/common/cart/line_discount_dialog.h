#pragma once

#include "core/sale/cart.h"
#include "ui/modal_surface.h"

#include <QFuture>
#include <optional>

namespace korvi::common {

// What the line discount gives: the amount chosen for the line of that product.
struct LineDiscount
{
    qint64 amount = 0;
    QString productId{};
};

// The list that lets the cashier choose the line to discount, 360 wide: one row per
// line in cart order with its name, its total and, when it has a discount, that
// discount taken off. Clicking a row closes the list with that line.
class LineChoiceDialog : public ui::ModalSurface
{
    Q_OBJECT

public:
    LineChoiceDialog(const core::Cart &cart, QWidget *parent);

    // The product id of the line chosen; empty until one is.
    const QString &chosen() const { return m_chosen; }

private:
    QString m_chosen;
};

// Chooses a line of the cart and its discount: nothing at once for an empty cart, the
// only line without asking, else the line list first; then the discount dialog for
// the line, while `screen` still lives. Yields the amount and the line, or none.
QFuture<std::optional<LineDiscount>> showLineDiscountDialog(QWidget *screen, const core::Cart &cart);

} // namespace korvi::common
