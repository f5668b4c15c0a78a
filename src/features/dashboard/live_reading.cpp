/*
 * Turns a failed live read into the text its card shows: a database failure gets the dashboard's
 * own message, anything else the general user message.
 */
#include "features/dashboard/live_reading.h"

#include "core/error/coded_error.h"
#include "core/error/error_of.h"
#include "l10n/app_localizations.h"
#include "l10n/user_message.h"

namespace korvi::dashboard {

QString readFailureText(std::exception_ptr error)
{
    const auto *coded = core::errorAs<core::CodedError>(error);
    if (coded && coded->code() == core::ErrorCode::databaseFailure)
        return l10n::AppLocalizations::of().dashboardReadFailed();
    // Only uncoded standard exceptions are logged.
    if (!coded && core::errorAs<std::exception>(error))
        core::logError("dashboard value failed:", error);
    return l10n::userMessage(error);
}

} // namespace korvi::dashboard
