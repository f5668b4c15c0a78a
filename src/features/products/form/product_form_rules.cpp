/*
 * Checks required text at save: blank after trimming yields the localized required message.
 */
#include "features/products/form/product_form_rules.h"

#include "l10n/app_localizations.h"

namespace korvi::products {

QString requiredFieldError(const QString &text)
{
    return text.trimmed().isEmpty() ? l10n::AppLocalizations::of().productFormRequired() : QString();
}

} // namespace korvi::products
