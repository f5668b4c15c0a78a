#pragma once

#include "features/shops/shops_hooks.h"

#include <QList>
#include <QWidget>

class QMenu;
class QPushButton;
class QStackedLayout;
class QVBoxLayout;

namespace korvi::app {
class AppContainer;
class Router;
} // namespace korvi::app
namespace korvi::core {
struct ShopEntry;
}
namespace korvi::ui {
class AppTopBar;
}

namespace korvi::shops {

class ShopRow;

// "/settings/shops", "Mes boutiques": the account's shops in order, each with its menu
// ("Renommer", "Mettre en sommeil" or "Réveiller"); a click on another awake shop opens
// the switcher on it; "Ajouter une boutique" adds one. Follows the account and the
// signed-in user; anyone but an administrator sees only "Réservé à l'administrateur".
class ShopsScreen : public QWidget
{
    Q_OBJECT

public:
    ShopsScreen(app::AppContainer &container, app::Router &router, ShopsHooks hooks = {}, QWidget *parent = nullptr);

    void rename(const core::ShopEntry &shop);
    void toggleSleep(const core::ShopEntry &shop);
    void add();
    QMenu *openMenu(const core::ShopEntry &shop, const QPoint &globalPos);

    ui::AppTopBar *topBar() const { return m_top; }
    QPushButton *addButton() const { return m_add; }
    QList<ShopRow *> rows() const { return m_rows; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    void rebuild();
    void say(const QString &message);
    void leave();

    app::AppContainer &m_container;
    app::Router &m_router;
    ShopsHooks m_hooks;

    ui::AppTopBar *m_top = nullptr;
    QStackedLayout *m_pages = nullptr;
    QWidget *m_adminOnly = nullptr;
    QWidget *m_listPage = nullptr;
    QVBoxLayout *m_list = nullptr;
    QList<ShopRow *> m_rows;
    QPushButton *m_add = nullptr;
};

} // namespace korvi::shops
