/*
 * Builds the exception's what() text from the argument's name, value and reason, and keeps the
 * three parts apart for callers.
 */
#include "data/repositories/sales/argument_value_error.h"

namespace korvi::data {

namespace {

std::string describe(const QString &name, const QString &invalidValue, const QString &message)
{
    return QStringLiteral("Invalid argument (%1): %2: %3").arg(name, message, invalidValue).toStdString();
}

} // namespace

// describe runs in the base initializer, before the members take the arguments by move, so it
// still reads them intact.
ArgumentValueError::ArgumentValueError(QString name, QString invalidValue, QString message)
    : std::invalid_argument(describe(name, invalidValue, message))
    , m_name(std::move(name))
    , m_invalidValue(std::move(invalidValue))
    , m_message(std::move(message))
{
}

} // namespace korvi::data
