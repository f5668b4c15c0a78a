#include "features/products/form/product_form_rules.h"

#include "l10n/app_localizations.h"

#include <QRegularExpression>

namespace korvi::products {

namespace {

bool isWholeAtLeastZero(const QString &text)
{
    const std::optional<qint64> number = readWholeNumber(text);
    return number && *number >= 0;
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

QString requiredFieldError(const QString &text)
{
    return text.trimmed().isEmpty() ? l10n::AppLocalizations::of().productFormRequired() : QString();
}

QString amountFieldError(const QString &text)
{
    return isWholeAtLeastZero(text) ? QString() : l10n::AppLocalizations::of().productFormInvalidAmount();
}

QString quantityFieldError(const QString &text)
{
    return isWholeAtLeastZero(text) ? QString() : l10n::AppLocalizations::of().productFormInvalidQuantity();
}

} // namespace korvi::products
