#pragma once

#include "core/import/import_plan.h"
#include "features/import/import_failure.h"

#include <variant>

namespace korvi::importing {

// An analysis that gave a plan to preview.
struct ImportReady
{
    core::importing::ImportPlan plan;
};

// An analysis that ended with one of the named failures.
struct ImportFailed
{
    ImportFailure failure;
};

// The outcome of an analysis.
using ImportState = std::variant<ImportReady, ImportFailed>;

} // namespace korvi::importing
