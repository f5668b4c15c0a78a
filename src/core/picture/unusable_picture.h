#pragma once

#include "core/error/coded_error.h"

#include <stdexcept>

namespace korvi::core {

// A picture the program cannot use: too many pixels to hold in memory
// (ErrorCode::pictureTooLarge), or data that is damaged, stops before its end or is no
// picture at all (ErrorCode::pictureDamaged). An std::invalid_argument, so that callers
// which only ask whether the bytes gave a picture keep working; a picker catches it to
// refuse the file with the text of its code.
class UnusablePicture : public CodedFailure<std::invalid_argument>
{
public:
    using CodedFailure::CodedFailure;
};

} // namespace korvi::core
