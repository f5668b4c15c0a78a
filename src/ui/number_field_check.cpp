#include "ui/number_field_check.h"

#include "core/numeric/value_bounds.h"
#include "core/sale/line_total.h"
#include "l10n/app_localizations.h"

#include <QRegularExpression>

namespace korvi::ui {

namespace {

enum class Typed { invalid, tooLarge, accepted };

// A whole number at least 0 and at most `bound`: larger ones would be stored, then
// overflow the totals, the stock value and the stock alerts that multiply them.
Typed checkWhole(const QString &text, qint64 bound)
{
    const std::optional<qint64> number = readWholeNumber(text);
    if (!number || *number < 0)
        return Typed::invalid;
    return *number > bound ? Typed::tooLarge : Typed::accepted;
}

} // namespace

std::optional<qint64> readWholeNumber(const QString &text)
{
    static const QRegularExpression whole(QStringLiteral("^[+-]?[0-9]+$"));
    const QString trimmed = text.trimmed();
    if (!whole.match(trimmed).hasMatch())
        return std::nullopt;
    bool ok = false;
    const qint64 value = trimmed.toLongLong(&ok, 10);
    return ok ? std::optional<qint64>(value) : std::nullopt;
}

QString amountFieldError(const QString &text)
{
    const l10n::AppLocalizations &texts = l10n::AppLocalizations::of();
    switch (checkWhole(text, core::maxAmount)) {
    case Typed::invalid:
        return texts.productFormInvalidAmount();
    case Typed::tooLarge:
        return texts.amountTooLarge();
    case Typed::accepted:
        break;
    }
    return {};
}

QString quantityFieldError(const QString &text)
{
    const l10n::AppLocalizations &texts = l10n::AppLocalizations::of();
    switch (checkWhole(text, core::maxQuantityUnits)) {
    case Typed::invalid:
        return texts.productFormInvalidQuantity();
    case Typed::tooLarge:
        return texts.quantityTooLarge();
    case Typed::accepted:
        break;
    }
    return {};
}

QString decimalQuantityFieldError(const QString &text, bool allowZero)
{
    if (core::parseQty(text, allowZero))
        return {};
    const l10n::AppLocalizations &texts = l10n::AppLocalizations::of();
    return core::isQtyPastBound(text) ? texts.quantityTooLarge() : texts.productFormInvalidQuantity();
}

std::optional<qint64> readAmount(const QString &text)
{
    return checkWhole(text, core::maxAmount) == Typed::accepted ? readWholeNumber(text) : std::nullopt;
}

std::optional<qint64> readQuantity(const QString &text)
{
    return checkWhole(text, core::maxQuantityUnits) == Typed::accepted ? readWholeNumber(text) : std::nullopt;
}

} // namespace korvi::ui
