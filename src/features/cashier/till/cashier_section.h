#pragma once

#include "features/cashier/till/desktop_cashier_screen.h"

#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>

namespace korvi::app {
class AppContainer;
class Router;
} // namespace korvi::app

namespace korvi::common {
class ParkedSalesController;
} // namespace korvi::common

namespace korvi::cashier {

// The "/cashier" section: the till over the container's live values, cart and parked
// sales. It builds the till again when the active shop changes (every repository and
// parked sale then belongs to the new shop), each time once that shop's parked carts
// have been read, and tells it whether an administrator is signed in. Its objectName
// is the screen's name, as for every route.
class CashierSection : public QWidget
{
    Q_OBJECT

public:
    // `closingScreen` makes the screen that stands in for the till while a session of an
    // earlier day is still open; `fillCatalogue` offers a starter catalogue to a shop
    // with no products (the first-run questions own it).
    CashierSection(app::AppContainer &container, app::Router &router, std::function<QWidget *()> closingScreen,
                   std::function<void(QWidget *screen)> fillCatalogue, QWidget *parent = nullptr);
    ~CashierSection() override;

    DesktopCashierScreen *screen() const { return m_screen; }

private:
    void build();

    app::AppContainer &m_container;
    app::Router &m_router;
    std::function<QWidget *()> m_closingScreen;
    std::function<void(QWidget *screen)> m_fillCatalogue;
    std::shared_ptr<common::ParkedSalesController> m_parked;
    QPointer<DesktopCashierScreen> m_screen;
};

} // namespace korvi::cashier
