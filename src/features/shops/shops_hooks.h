#pragma once

#include "core/catalog/business_type.h"

#include <QFuture>
#include <functional>
#include <optional>

class QWidget;

namespace korvi::shops {

// What the shops screens need of other areas, handed in by the one who opens them.
struct ShopsHooks
{
    // Whether a sale is being rung up (a till's cart holds lines); none: never.
    std::function<bool()> saleInProgress{};
    // Asks what the new shop sells; none when the question is dismissed. Absent: no
    // starter catalogue is offered.
    std::function<QFuture<std::optional<core::BusinessType>>(QWidget *context)> pickBusinessType{};
};

} // namespace korvi::shops
