#pragma once

#include <QString>
#include <QtGlobal>

#include <optional>

namespace korvi::core::importing {

// What one number cell of an imported row holds: nothing (empty), a number that does
// not read (unreadable), or a value.
struct ParsedAmount
{
    std::optional<qint64> value;
    bool empty = false;

    static ParsedAmount none() { return {std::nullopt, true}; }
    static ParsedAmount unreadable() { return {std::nullopt, false}; }
    static ParsedAmount of(qint64 v) { return {v, false}; }
    bool isUnreadable() const { return !value && !empty; }
    friend bool operator==(const ParsedAmount &, const ParsedAmount &) = default;
};

// The text of a cell as a name: no-break spaces as spaces, every run of blanks as
// one space, trimmed.
QString cleanText(const QString &text);

// The key under which two names are the same product or category: cleanText, lower
// case, and the accented letters "àâäáãéèêëíìîïóòôöõúùûüçñ" without their accents.
QString normalizeName(const QString &text);

// A price or a threshold in whole units. Blanks, a trailing currency word ("Ar",
// "ariary", "MGA", "FMG", "FC", "€", "$") and the thousands separators "." and ","
// before exactly three digits are taken away; other decimals are dropped. Empty for a
// blank cell or a dash; unreadable for a negative amount, any other character, or a
// number past the 64-bit range. "1 500 Ar" and "1.500" give 1500, "12,50" 12.
ParsedAmount parseAmount(const QString &text);

// A stock quantity in thousandths. "." or "," before the last digits is the decimal
// point, except before exactly three digits after a whole part other than 0, where it
// separates thousands: "1,5" gives 1500, "0,250" 250, "1.500" 1500000; decimals past
// the third are dropped. Empty and unreadable as for parseAmount (no currency word).
ParsedAmount parseQuantity(const QString &text);

} // namespace korvi::core::importing
