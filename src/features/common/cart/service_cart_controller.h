#pragma once

#include "features/common/cart/cart_controller.h"

namespace korvi::common {

// The cart of the services till: every operation of CartController, starting from
// (and reset to) an empty cart of kind service, which records a sale that moves no
// stock.
class ServiceCartController : public CartController
{
    Q_OBJECT

public:
    explicit ServiceCartController(QObject *parent = nullptr);

    core::Cart build() const override;
};

} // namespace korvi::common
