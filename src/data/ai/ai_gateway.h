#pragma once

#include "data/ai/column_sample.h"

#include <QFuture>
#include <nlohmann/json.hpp>

namespace korvi::data {

// The backend function that reads the layout of a product spreadsheet.
class AiGateway
{
public:
    virtual ~AiGateway() = default;

    // The function's decoded answer for `sample` (the import reads its mapping from it).
    virtual QFuture<nlohmann::ordered_json> mapColumns(const ColumnSample &sample) = 0;
};

} // namespace korvi::data
