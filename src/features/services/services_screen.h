#pragma once

#include "core/live/live_source.h"
#include "data/local/tables/services_table.h"

#include <QFuture>
#include <QList>
#include <QWidget>
#include <memory>

class QLabel;
class QPushButton;
class QVBoxLayout;

namespace korvi::app {
class AppContainer;
class Router;
} // namespace korvi::app

namespace korvi::common {
class CartController;
}

namespace korvi::ui {
class AmountText;
}

namespace korvi::services {

// The services till: the active services as tiles, free lines, and the ticket, which
// is the container's service cart (so it outlives the screen) handed to the payment
// screen by "Encaisser". Administrators also create services and, from a tile's
// context menu, edit or delete them; the role is followed live.
class ServicesScreen : public QWidget
{
    Q_OBJECT

public:
    ServicesScreen(app::AppContainer &container, app::Router &router, QWidget *parent = nullptr);

    // What a tile, the chips and the ticket do, callable as the controls call them.
    void tapService(const data::Service &service);
    void addFreeLine();
    void editLine(const QString &lineId);
    void createService();
    void manageService(const data::Service &service);
    void chooseDiscount();
    void chooseCustomer();
    void checkout();

private:
    // Says at the bottom of the window how a write of the screen ended: `doneMessage`
    // when it is given and the write succeeded, the French failure otherwise.
    template<class T>
    void reportFailure(QFuture<T> write, const QString &doneMessage = {});
    bool isAdmin() const;
    bool stillShown() const { return isVisible(); }
    void showCatalogue();
    void showTicket();
    QWidget *tile(const data::Service &service);

    app::AppContainer &m_container;
    app::Router &m_router;
    common::CartController &m_cart;
    std::shared_ptr<core::LiveSource<QList<data::Service>>> m_services;
    QWidget *m_catalogue;
    QVBoxLayout *m_catalogueLayout;
    QWidget *m_customerRow;
    QVBoxLayout *m_lines;
    QLabel *m_subtotal;
    QLabel *m_discount;
    QLabel *m_total;
    QPushButton *m_checkout;
};

} // namespace korvi::services
