#pragma once

#include <QString>
#include <QtGlobal>
#include <functional>
#include <optional>

namespace korvi::products {

// The number typed in a price, stock or threshold box: the trimmed text must be an
// optional sign followed by decimal digits that fits 64 bits. An empty text, a
// decimal separator, inner spaces or letters give none.
std::optional<qint64> readWholeNumber(const QString &text);

// Checks one field's text at save: the French message to show under the field, or an
// empty text when the value is accepted.
using FieldValidator = std::function<QString(const QString &)>;

// The name: not blank once trimmed.
QString requiredFieldError(const QString &text);
// A price: a whole number of Ariary, at least 0 and at most core::maxAmount.
QString amountFieldError(const QString &text);
// A stock or a threshold: a whole number of units, at least 0 and at most
// core::maxQuantityUnits.
QString quantityFieldError(const QString &text);

} // namespace korvi::products
