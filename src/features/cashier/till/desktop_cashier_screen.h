#pragma once

#include "core/live/live_source.h"
#include "core/loyalty/loyalty_tier.h"
#include "core/sale/cart_line.h"
#include "core/time/clock.h"
#include "data/local/tables/cash_sessions_table.h"
#include "data/local/tables/categories_table.h"
#include "data/local/tables/customers_table.h"
#include "data/local/tables/products_table.h"
#include "features/cashier/till/catalog_index.h"

#include <QFuture>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

class QStackedWidget;
class QTimer;

namespace korvi::data {
class CustomersRepository;
class KeySound;
class ProductsRepository;
} // namespace korvi::data

namespace korvi::common {
class CartController;
class ParkedSalesController;
} // namespace korvi::common

namespace korvi::cashier {

class CartPanel;
class CatalogPane;

// What the till works with, each taken from the container: the live values it
// watches (or reads when needed), the repositories behind the code entry and the
// customer's spending, the product cart and the parked sales of the active shop.
struct CashierScreenSources
{
    std::shared_ptr<core::LiveSource<QList<data::Product>>> activeProducts{};
    std::shared_ptr<core::LiveSource<QList<data::Category>>> categories{};
    std::shared_ptr<core::LiveSource<std::optional<data::CashSession>>> openSession{};
    std::shared_ptr<core::LiveSource<QList<core::LoyaltyTier>>> loyaltyTiers{};
    std::shared_ptr<core::LiveSource<QList<data::Customer>>> activeCustomers{};
    std::shared_ptr<data::ProductsRepository> products{};
    std::shared_ptr<data::CustomersRepository> customers{};
    common::CartController *cart = nullptr;
    common::ParkedSalesController *parked = nullptr;
    data::KeySound *keySound = nullptr;
    core::Clock clock = core::systemClock();
};

// Where the till leads, given by the program's navigation.
struct CashierNavigation
{
    // Pushes the payment screen of the product cart ("/checkout").
    std::function<void()> openCheckout{};
    // The sheet that opens a cash session; yields true once a session is open.
    std::function<QFuture<bool>(QWidget *screen)> openCashSession{};
    // The cash closing screen in its mandatory mode, made to stand in for the till.
    std::function<QWidget *()> mandatoryClosure{};
    // The business type sheet that seeds a starter catalogue.
    std::function<void(QWidget *screen)> fillCatalogue{};
};

// The till ("/cashier"): the catalogue on the left (search, category chips, product
// tiles) and the cart panel on the right. It owns every action of a sale being rung
// up: adding by click, Enter or code entry, quantities, discounts, the customer,
// parking, emptying and checking out; F12 checks out, F7 parks, F8 discounts a line.
//
// The search field holds the keyboard whenever the till shows (first opened, back from
// the payment, another section or a surface), so that a scanner's code always lands in
// it; text typed while a button or the product grid has the keyboard goes there too.
//
// While the open cash session dates from an earlier day, the mandatory closing stands
// in for the whole till. That is checked whenever the open session changes, at local
// midnight and when the window comes back to the foreground, so a till left open
// overnight is not used for the next day's sales.
class DesktopCashierScreen : public QWidget
{
    Q_OBJECT

public:
    DesktopCashierScreen(CashierScreenSources sources, CashierNavigation navigation, QWidget *parent = nullptr);
    ~DesktopCashierScreen() override;

    // An administrator gets the scan button and the invitation to fill an empty catalogue.
    void setAdministrator(bool administrator);

    // The screen's operations, also reached from its controls and keys.
    void addProduct(const data::Product &product);
    void submitSearch();
    void scanBarcode();
    void validate();
    void park();
    void clear();
    void editDiscount();
    void editLineDiscount(const QString &productId);
    void editLineQty(const QString &productId);
    void editLastLineQty();
    void pickCustomer();
    // The name of the first loyalty tier with that rate; none for a rate of 0 or a
    // rate that no tier has.
    std::optional<QString> tierNameFor(qint64 rate) const;

    CatalogPane *catalog() const { return m_catalog; }
    CartPanel *cartPanel() const { return m_panel; }
    // True while the mandatory closing stands in for the till.
    bool showsMandatoryClosure() const;

protected:
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    QWidget *buildTill();
    void takeProducts();
    void refreshPanel();
    void checkClosure();
    void armMidnight();
    void click();
    bool stillShown() const;
    bool tillShown() const;
    void takeKeyboard();
    std::optional<core::CartLine> lineOf(const QString &productId) const;

    CashierScreenSources m_sources;
    CashierNavigation m_navigation;
    QPointer<common::CartController> m_cart;
    QPointer<common::ParkedSalesController> m_parked;
    std::shared_ptr<const CatalogIndex> m_index;
    QStackedWidget *m_stack;
    QWidget *m_till;
    CatalogPane *m_catalog;
    CartPanel *m_panel;
    QPointer<QWidget> m_closure;
    QPointer<QWidget> m_scanner;
    QTimer *m_midnight;
    bool m_submitWhenLoaded = false;
    // The search last refused, kept to be read until something else is typed.
    QString m_refusedQuery;
};

} // namespace korvi::cashier
