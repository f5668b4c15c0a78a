#pragma once

#include <QString>
#include <QtGlobal>
#include <optional>

// How every amount and quantity box of the program reads its text: a whole number,
// typed or pasted, written with or without its thousands spaces, nothing filtered
// while typing. What is not one is refused at once
// with a message, never read as another number.
namespace korvi::ui {

// The number typed in an amount or quantity box: the text, trimmed and with the spaces
// that group its digits by thousands dropped (core::joinDigitGroups: "20 000" with a
// plain, no-break or narrow no-break space), must be an optional sign followed by
// decimal digits that fits 64 bits. An empty text, a decimal separator, other spaces
// or letters give none.
std::optional<qint64> readWholeNumber(const QString &text);

// An amount: a whole number of Ariary, at least 0 and at most core::maxAmount. The
// French message to show for `text`, or an empty text when it is accepted.
QString amountFieldError(const QString &text);
// amountFieldError for a box that may stay blank (no amount, or 0): empty for a blank
// text too.
QString optionalAmountFieldError(const QString &text);
// A quantity or a threshold: a whole number of units, at least 0 and at most
// core::maxQuantityUnits. The message to show, or an empty text when accepted.
QString quantityFieldError(const QString &text);

// A quantity of goods sold by weight or length, read by core::parseQty (thousandths,
// a comma or a point as the decimal mark, the same thousands spaces): the message to show,
// or an empty text when it reads. Zero is refused unless `allowZero`.
QString decimalQuantityFieldError(const QString &text, bool allowZero = false);

// The amount `text` holds when amountFieldError accepts it, else none.
std::optional<qint64> readAmount(const QString &text);
// The number of units `text` holds when quantityFieldError accepts it, else none.
std::optional<qint64> readQuantity(const QString &text);

} // namespace korvi::ui
