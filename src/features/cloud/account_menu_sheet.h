#pragma once

#include <QFuture>
#include <QList>
#include <QWidget>

class QVBoxLayout;

namespace korvi::app {
class AppContainer;
class Router;
} // namespace korvi::app

namespace korvi::cloud {

class AccountTile;

// The content of the "Mon compte" sheet: "Changer d'utilisateur", "Réglages" (greyed
// for a cashier, with "Réservé à l'administrateur" below) and, while
// the device is signed in to the cloud account, "Se déconnecter du compte" in red with
// the account's address below. It is drawn again when the local user or the cloud
// identity changes. Each entry asks for the sheet to close before it acts.
class AccountMenuSheet : public QWidget
{
    Q_OBJECT

public:
    AccountMenuSheet(app::AppContainer &container, app::Router &router, QWidget *parent = nullptr);

    QList<AccountTile *> tiles() const;

signals:
    void closeRequested();

private:
    void rebuild();

    app::AppContainer &m_container;
    app::Router &m_router;
    QVBoxLayout *m_entries;
};

// Opens the account menu as a bottom sheet over the window of `from`; the future ends
// when the sheet has closed.
QFuture<void> showAccountMenuSheet(QWidget *from, app::AppContainer &container, app::Router &router);

} // namespace korvi::cloud
