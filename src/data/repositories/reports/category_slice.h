#pragma once

#include <QString>
#include <optional>

namespace korvi::data {

// The line totals sold in one category, before sale discounts and without fees.
struct CategorySlice
{
    // None for the products without a known category.
    std::optional<QString> categoryId;
    qint64 revenue = 0;

    bool operator==(const CategorySlice &other) const = default;
};

} // namespace korvi::data
