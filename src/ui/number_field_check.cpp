/*
 * Checks the text of amount and quantity boxes. readWholeNumber joins the thousands groups and
 * parses a signed whole number. checkWhole adds the range from 0 to a bound. The public checks
 * turn that verdict into a localized message or an accepted value, and decimal quantities go
 * through core::parseQty instead.
 */
#include "ui/number_field_check.h"

#include "core/numeric/digit_groups.h"
#include "core/numeric/value_bounds.h"
#include "core/sale/line_total.h"
#include "l10n/app_localizations.h"

#include <QRegularExpression>

namespace korvi::ui {

namespace {

// The three verdicts of checkWhole; only accepted lets a value through.
enum class Typed { invalid, tooLarge, accepted };

// A whole number at least 0 and at most `bound`: larger ones would be stored, then
// overflow the totals, the stock value and the stock alerts that multiply them.
Typed checkWhole(const QString &text, qint64 bound)
{
    const std::optional<qint64> number = readWholeNumber(text);
    // A negative number reads fine but is refused as invalid, not as too large: "-5" gives
    // invalid.
    if (!number || *number < 0)
        return Typed::invalid;
    // The bound itself is accepted; one above it is tooLarge.
    return *number > bound ? Typed::tooLarge : Typed::accepted;
}

// The message for a text that checkWhole does not accept, or an empty text.
QString wholeNumberRefusal(const QString &text, qint64 bound, const QString &invalid, const QString &tooLarge)
{
    switch (checkWhole(text, bound)) {
    case Typed::invalid:
        return invalid;
    case Typed::tooLarge:
        return tooLarge;
    case Typed::accepted:
        break;
    }
    // Accepted text gives an empty message, which callers take as no error.
    return {};
}

} // namespace

std::optional<qint64> readWholeNumber(const QString &text)
{
    // The anchors make the whole joined text match; the pattern is built once and reused.
    static const QRegularExpression whole(QStringLiteral("^[+-]?[0-9]+$"));
    const QString joined = core::joinDigitGroups(text);
    if (!whole.match(joined).hasMatch())
        return std::nullopt;
    bool ok = false;
    // The pattern sets no length, so digits beyond 64 bits get this far; toLongLong then leaves ok
    // false and such text gives none rather than a clipped number.
    const qint64 value = joined.toLongLong(&ok, 10);
    return ok ? std::optional<qint64>(value) : std::nullopt;
}

QString amountFieldError(const QString &text)
{
    const l10n::AppLocalizations &texts = l10n::AppLocalizations::of();
    return wholeNumberRefusal(text, core::maxAmount, texts.productFormInvalidAmount(), texts.amountTooLarge());
}

QString optionalAmountFieldError(const QString &text)
{
    // A blank or spaces-only text is accepted here, while amountFieldError alone calls it invalid.
    return text.trimmed().isEmpty() ? QString() : amountFieldError(text);
}

QString quantityFieldError(const QString &text)
{
    const l10n::AppLocalizations &texts = l10n::AppLocalizations::of();
    return wholeNumberRefusal(text, core::maxQuantityUnits, texts.productFormInvalidQuantity(),
                              texts.quantityTooLarge());
}

QString decimalQuantityFieldError(const QString &text, bool allowZero)
{
    if (core::parseQty(text, allowZero))
        return {};
    const l10n::AppLocalizations &texts = l10n::AppLocalizations::of();
    // A refused text is reported as too large only when core::isQtyPastBound says so, otherwise as
    // invalid.
    return core::isQtyPastBound(text) ? texts.quantityTooLarge() : texts.productFormInvalidQuantity();
}

std::optional<qint64> readAmount(const QString &text)
{
    // The text is read twice, once to check it and once to return it; both reads give the same
    // number.
    return checkWhole(text, core::maxAmount) == Typed::accepted ? readWholeNumber(text) : std::nullopt;
}

std::optional<qint64> readQuantity(const QString &text)
{
    return checkWhole(text, core::maxQuantityUnits) == Typed::accepted ? readWholeNumber(text) : std::nullopt;
}

} // namespace korvi::ui
