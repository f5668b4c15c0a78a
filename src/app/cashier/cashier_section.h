#pragma once

#include "features/cashier/desktop_cashier_screen.h"

#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>

namespace korvi::cashier {
class ParkedSalesController;
} // namespace korvi::cashier

namespace korvi::app {

class AppContainer;
class Router;

// The "/cashier" section: the till over the container's live values, cart and parked
// sales. It builds the till again when the active shop changes (every repository and
// parked sale then belongs to the new shop) and tells it whether an administrator is
// signed in. Its objectName is the screen's name, as for every route.
class CashierSection : public QWidget
{
    Q_OBJECT

public:
    // `closingScreen` makes the screen that stands in for the till while a session of an
    // earlier day is still open.
    CashierSection(AppContainer &container, Router &router, std::function<QWidget *()> closingScreen,
                   QWidget *parent = nullptr);
    ~CashierSection() override;

    cashier::DesktopCashierScreen *screen() const { return m_screen; }

private:
    void build();

    AppContainer &m_container;
    Router &m_router;
    std::function<QWidget *()> m_closingScreen;
    std::shared_ptr<cashier::ParkedSalesController> m_parked;
    QPointer<cashier::DesktopCashierScreen> m_screen;
};

} // namespace korvi::app
