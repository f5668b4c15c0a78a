/*
 * Maps each import failure to the localized text the import screen shows, taken from the app's
 * localization object at call time. The switch has one case per enumerator and returns from each;
 * the generic action-failed text is used only when the value matches none of them.
 */
#include "features/import/import_failure.h"

#include "l10n/app_localizations.h"

namespace korvi::importing {

QString importFailureMessage(ImportFailure failure)
{
    const l10n::AppLocalizations &texts = l10n::AppLocalizations::of();
    switch (failure) {
    case ImportFailure::offline:
        return texts.importFailureOffline();
    case ImportFailure::notSignedIn:
        return texts.importFailureNotSignedIn();
    case ImportFailure::cloudNotConfigured:
        return texts.importFailureNoCloud();
    case ImportFailure::quotaExceeded:
        return texts.importFailureQuotaExceeded();
    case ImportFailure::legacyXls:
        return texts.importFailureLegacyXls();
    case ImportFailure::unsupportedFile:
        return texts.importFailureUnsupportedFile();
    case ImportFailure::unreadableFile:
        return texts.importFailureUnreadableFile();
    case ImportFailure::noNameColumn:
        return texts.importFailureNoNameColumn();
    case ImportFailure::tooManyRows:
        return texts.importFailureTooManyRows();
    case ImportFailure::emptyResult:
        return texts.importFailureEmptyResult();
    case ImportFailure::badAiResponse:
        return texts.importFailureBadAiResponse();
    }
    // Reached only by a value outside the listed enumerators, such as one cast from an integer,
    // which then gets the generic text.
    return texts.actionFailed();
}

} // namespace korvi::importing
