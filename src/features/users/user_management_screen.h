#pragma once

#include "core/live/live_source.h"
#include "data/local/tables/users_table.h"

#include <QList>
#include <QWidget>
#include <memory>
#include <optional>

class QLabel;
class QMenu;
class QPushButton;
class QStackedLayout;
class QVBoxLayout;

namespace korvi::app {
class AppContainer;
class Router;
} // namespace korvi::app
namespace korvi::ui {
class AppTopBar;
}

namespace korvi::users {

class UserRow;

// "/settings/users": the active users of the shop, by name, for the administrator to
// add cashiers, change a user's name and phone, give a new PIN (an administrator's
// reaches every shop of the device) and delete cashiers. Administrators and the
// signed-in user have no "Supprimer", so the shop always keeps its administrators.
// Anyone else sees only "Réservé à l'administrateur", whatever led here.
class UserManagementScreen : public QWidget
{
    Q_OBJECT

public:
    UserManagementScreen(app::AppContainer &container, app::Router &router, QWidget *parent = nullptr);
    ~UserManagementScreen() override;

    // The flows, each ending when its dialogs are closed and its write is done.
    void addCashier();
    void editUser(const data::User &user);
    void resetPin(const data::User &user);
    void deleteUser(const data::User &user);

    // The row menu of `user` as it opens: "Modifier l'utilisateur", "Réinitialiser le
    // PIN" and, for a cashier who is not the signed-in user, "Supprimer".
    QMenu *openMenu(const data::User &user, const QPoint &globalPos);

    ui::AppTopBar *topBar() const { return m_top; }
    QPushButton *addButton() const { return m_add; }
    QList<UserRow *> rows() const { return m_rows; }
    bool isBusy() const { return m_busy; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    void showAccess();
    void rebuild();
    void showPinRequiredFirst(const data::User &me);
    // The signed-in user as stored now: the list's row, else the sign-in's copy.
    std::optional<data::User> me() const;
    void setBusy(bool busy);
    void say(const QString &message);
    void leave();

    app::AppContainer &m_container;
    app::Router &m_router;
    std::shared_ptr<core::LiveSource<QList<data::User>>> m_users;
    bool m_busy = false;

    ui::AppTopBar *m_top = nullptr;
    QStackedLayout *m_pages = nullptr;
    QWidget *m_adminOnly = nullptr;
    QWidget *m_loading = nullptr;
    QLabel *m_error = nullptr;
    QWidget *m_listPage = nullptr;
    QVBoxLayout *m_list = nullptr;
    QList<UserRow *> m_rows;
    QPushButton *m_add = nullptr;
};

} // namespace korvi::users
