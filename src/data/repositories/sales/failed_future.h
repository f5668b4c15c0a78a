#pragma once

#include "core/live/failed_future.h"

namespace korvi::data {

// The failed-future helper of core/live, under the names its first callers used.
using core::failedFuture;
using core::refusalOf;

} // namespace korvi::data
