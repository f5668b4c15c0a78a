#include "features/dashboard/live_reading.h"

#include "core/error/coded_error.h"
#include "l10n/app_localizations.h"
#include "l10n/user_message.h"

#include <QDebug>

namespace korvi::dashboard {

QString readFailureText(std::exception_ptr error)
{
    try {
        std::rethrow_exception(error);
    } catch (const core::CodedError &coded) {
        if (coded.code() == core::ErrorCode::databaseFailure)
            return l10n::AppLocalizations::of().dashboardReadFailed();
    } catch (const std::exception &e) {
        qWarning() << "dashboard value failed:" << e.what();
    } catch (...) {
    }
    return l10n::userMessage(error);
}

} // namespace korvi::dashboard
