#pragma once

#include "core/error/coded_error.h"

#include <QString>
#include <stdexcept>

namespace korvi::data {

// A row or companion that fails the integrity check before it is written. The message
// names every column at fault; nothing was written.
class InvalidDataError : public std::invalid_argument, public core::CodedError
{
public:
    explicit InvalidDataError(const QString &message)
        : std::invalid_argument(message.toStdString())
        , core::CodedError(core::ErrorCode::invalidData)
    {
    }
};

} // namespace korvi::data
