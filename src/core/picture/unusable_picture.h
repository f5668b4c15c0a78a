#pragma once

#include "core/error/coded_error.h"

#include <stdexcept>

namespace korvi::core {

// A picture that a decoder recognises but the program cannot use: too many pixels to
// hold in memory (ErrorCode::pictureTooLarge), or data that is damaged or stops before
// its end (ErrorCode::pictureDamaged). An std::invalid_argument, like the refusal of
// bytes that are no picture at all, so that callers which only tell pictures from the
// rest keep working; a picker catches it first to refuse the file with its own text.
class UnusablePicture : public CodedFailure<std::invalid_argument>
{
public:
    using CodedFailure::CodedFailure;
};

} // namespace korvi::core
