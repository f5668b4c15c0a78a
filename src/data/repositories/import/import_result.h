#pragma once

#include <QtGlobal>

namespace korvi::data {

// What an import wrote.
struct ImportResult
{
    qint64 productsCreated = 0;
    qint64 productsUpdated = 0;
    qint64 categoriesCreated = 0;
    friend bool operator==(const ImportResult &, const ImportResult &) = default;
};

// What an import does with the products of the file that exist already.
enum class DuplicateStrategy { skip, update };

} // namespace korvi::data
