#pragma once

#include "core/error/coded_error.h"

#include <QString>
#include <optional>
#include <stdexcept>

namespace korvi::core {

// The one error for an invalid argument of a call: which argument (`name`, as in the
// code: "quantityMilli", "pin"), why, and a code for the screens.
// - Without the value, what() is the message: "PIN invalide". Use it for values that
//   must not be repeated (a PIN).
// - With the value, what() reads "Invalid argument (quantityMilli): must be positive: 0".
class ArgumentError : public std::invalid_argument, public CodedError
{
public:
    ArgumentError(QString name, QString message, ErrorCode code = ErrorCode::invalidArgument);
    ArgumentError(QString name, QString invalidValue, QString message, ErrorCode code);

    const QString &name() const { return m_name; }
    const std::optional<QString> &invalidValue() const { return m_invalidValue; }
    const QString &message() const { return m_message; }

private:
    QString m_name;
    std::optional<QString> m_invalidValue;
    QString m_message;
};

} // namespace korvi::core
