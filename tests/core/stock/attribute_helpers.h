#pragma once

#include "core/stock/product_attributes.h"

namespace korvi::core {

// A name/value attribute from UTF-8 literals.
inline ProductAttribute attr(const char *name, const char *value)
{
    return {QString::fromUtf8(name), QString::fromUtf8(value)};
}

} // namespace korvi::core
