#include "l10n/app_localizations.h"

#include "l10n/app_localizations_fr.h"

#include <stdexcept>

namespace korvi::l10n {

const AppLocalizations &AppLocalizations::of()
{
    // French is the only language: one object serves every screen.
    static const AppLocalizationsFr texts;
    return texts;
}

bool isSupportedLocale(const QLocale &locale)
{
    // QLocale already maps deprecated language codes to their current form.
    return locale.language() == QLocale::French;
}

std::unique_ptr<AppLocalizations> lookupAppLocalizations(const QLocale &locale)
{
    if (!isSupportedLocale(locale))
        throw std::invalid_argument("unsupported locale \"" + locale.name().toStdString() + '"');
    return std::make_unique<AppLocalizationsFr>();
}

} // namespace korvi::l10n
