#pragma once

#include "ui/number_field_check.h"

#include <QString>
#include <functional>

namespace korvi::products {

// Checks one field's text at save: the French message to show under the field, or an
// empty text when the value is accepted.
using FieldValidator = std::function<QString(const QString &)>;

// The name: not blank once trimmed.
QString requiredFieldError(const QString &text);

// The prices read as every amount box of the program, the stock and the threshold as
// every quantity box (ui/number_field_check.h).
using ui::amountFieldError;
using ui::quantityFieldError;
using ui::readWholeNumber;

} // namespace korvi::products
