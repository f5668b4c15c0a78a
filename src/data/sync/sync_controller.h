#pragma once

#include "data/sync/sync_status.h"

#include <QFuture>
#include <QObject>

namespace korvi::data {

class CloudAuthService;

// The synchronisation status and the way to ask for a run. Without a cloud session
// (always, while the program has no backend) it stays idle and a run does nothing.
class SyncController : public QObject
{
    Q_OBJECT

public:
    explicit SyncController(CloudAuthService &auth, QObject *parent = nullptr);

    const SyncStatus &state() const { return m_state; }

    // Asks for a run; never fails: errors of a run end in the status.
    QFuture<void> syncNow();

signals:
    void stateChanged();

private:
    CloudAuthService &m_auth;
    SyncStatus m_state;
};

} // namespace korvi::data
