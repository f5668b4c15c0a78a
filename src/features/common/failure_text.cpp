#include "features/common/failure_text.h"

#include "l10n/app_localizations.h"

#include <QDebug>

namespace korvi::common {

QString failureText(std::exception_ptr error)
{
    // Storage messages are English and technical: they are for the log only.
    try {
        if (error)
            std::rethrow_exception(error);
    } catch (const std::exception &e) {
        qWarning() << "screen action failed:" << e.what();
    } catch (...) {
        qWarning() << "screen action failed";
    }
    return l10n::AppLocalizations::of().actionFailed();
}

} // namespace korvi::common
