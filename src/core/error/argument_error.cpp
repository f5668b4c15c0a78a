/*
 * Builds the error in one of two forms. The first puts the bare message in what() and leaves the
 * value empty. The second puts the name, message and value together in what() and also keeps the
 * value on its own.
 */
#include "core/error/argument_error.h"

namespace korvi::core {

ArgumentError::ArgumentError(QString name, QString message, ErrorCode code)
    : std::invalid_argument(message.toStdString())
    , CodedError(code)
    , m_name(std::move(name))
    , m_message(std::move(message))
{
}

ArgumentError::ArgumentError(QString name, QString invalidValue, QString message, ErrorCode code)
    : std::invalid_argument(
          QStringLiteral("Invalid argument (%1): %2: %3").arg(name, message, invalidValue).toStdString())
    , CodedError(code)
    , m_name(std::move(name))
    , m_invalidValue(std::move(invalidValue))
    , m_message(std::move(message))
{
}

} // namespace korvi::core
