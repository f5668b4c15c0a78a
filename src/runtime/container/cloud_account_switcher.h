#pragma once

#include <QFuture>
#include <QObject>
#include <QString>
#include <optional>

namespace korvi::app {

class AppContainer;

// Binds the device's account to the signed-in cloud user before anything is
// synchronised (resolveCloudAccount decides). When the device changes cloud account, the
// old account is kept in its owner's copy, the local user is signed out and the first-run
// check runs again on the newly active shop.
//
// One preparation at a time: a call for the user whose preparation is in flight shares
// it; a call for another user starts once that one has ended, so a result worked out for
// one user never answers another.
class CloudAccountSwitcher : public QObject
{
    Q_OBJECT

public:
    explicit CloudAccountSwitcher(AppContainer &container, QObject *parent = nullptr);

    // Completes with `switched`. Reading the data owner, the settings row or the user's
    // copy never fails it; writing the set-aside copy or the account does, and then
    // nothing after it happens. A user id that is not a UUID is refused: it would become
    // a file and a folder name.
    QFuture<bool> prepare(const QString &userId);

private:
    QFuture<bool> run(const QString &userId);

    struct InFlight
    {
        QString userId;
        QFuture<bool> future;
        quint64 ticket = 0;
    };

    AppContainer &m_container;
    std::optional<InFlight> m_inFlight;
    quint64 m_tickets = 0;
};

} // namespace korvi::app
