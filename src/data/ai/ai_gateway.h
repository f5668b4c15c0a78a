#pragma once

#include "core/import/import_mapping.h"
#include "data/ai/column_sample.h"

#include <QFuture>

namespace korvi::data {

// The backend function that reads the layout of a product spreadsheet: which sheet,
// which heading row, and where each column goes.
class AiGateway
{
public:
    virtual ~AiGateway() = default;

    // The mapping of `sample`; fails with AiNotSignedInException, AiQuotaExceededException,
    // AiUnavailableException or AiBadResponseException.
    virtual QFuture<core::importing::ImportMapping> mapColumns(const ColumnSample &sample) = 0;
};

} // namespace korvi::data
