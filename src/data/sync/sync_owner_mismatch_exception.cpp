/*
 * Puts both owner ids into the what() text and also keeps each one apart, so callers can read them
 * without parsing the message.
 */
#include "data/sync/sync_owner_mismatch_exception.h"

namespace korvi::data {

SyncOwnerMismatchException::SyncOwnerMismatchException(QString currentOwner, QString requestedOwner)
    : std::runtime_error(QStringLiteral("SyncOwnerMismatchException(currentOwner: %1, requestedOwner: %2)")
                             .arg(currentOwner, requestedOwner)
                             .toStdString())
    , m_currentOwner(std::move(currentOwner))
    , m_requestedOwner(std::move(requestedOwner))
{
}

} // namespace korvi::data
