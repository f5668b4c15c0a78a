#pragma once

#include <QString>
#include <functional>

namespace korvi::products {

// Checks one field's text at save: the French message to show under the field, or an
// empty text when the value is accepted.
using FieldValidator = std::function<QString(const QString &)>;

// The name: not blank once trimmed.
QString requiredFieldError(const QString &text);

} // namespace korvi::products
