#include "data/sync/sync_controller.h"

#include "data/account/cloud_auth_service.h"
#include "data/account/not_signed_in.h"

namespace korvi::data {

SyncController::SyncController(CloudAuthService &auth, QObject *parent)
    : QObject(parent)
    , m_auth(auth)
{
}

QFuture<void> SyncController::syncNow()
{
    // Nothing runs without a cloud session, and no synchronisation engine is wired
    // yet: the controller stays idle either way.
    return doneAtOnce();
}

} // namespace korvi::data
