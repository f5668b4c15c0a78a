#pragma once

#include "core/error/argument_error.h"

namespace korvi::data {

// The argument error of every repository, under the name its first callers used.
using ArgumentError = core::ArgumentError;

} // namespace korvi::data
