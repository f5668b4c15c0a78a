#pragma once

#include "core/credit/unpaid_sale.h"
#include "core/live/live_source.h"
#include "core/loyalty/loyalty_tier.h"
#include "data/local/tables/cash_sessions_table.h"
#include "data/local/tables/customers_table.h"
#include "data/local/tables/sale_payments_table.h"
#include "data/local/tables/sales_table.h"

#include <QHash>
#include <QList>
#include <QWidget>
#include <memory>
#include <optional>

class QLabel;
class QPushButton;
class QStackedLayout;
class QVBoxLayout;

namespace korvi::app {
class AppContainer;
class Router;
} // namespace korvi::app

namespace korvi::ui {
class AppTopBar;
class IconTileButton;
} // namespace korvi::ui

namespace korvi::customers {

struct CollectedPayment;
class LoyaltyPassPage;

// "/customers/:id": one customer, every figure from live values. At the top: the name,
// the phone with a call button, "Carte de fidélité", the debt card and "Encaisser";
// below, scrolling: the loyalty standing (when tiers exist), the sales still to pay,
// the payments received and the latest purchases. "Encaisser" takes a payment on one
// credit sale, confirms it and offers its receipt. An id that names no active customer
// still shows the screen, titled "Clients", without call, card or collection.
class CustomerDetailScreen : public QWidget
{
    Q_OBJECT

public:
    CustomerDetailScreen(app::AppContainer &container, app::Router &router, QString customerId,
                         QWidget *parent = nullptr);
    ~CustomerDetailScreen() override;

    // The customer shown; none when the id names no active customer.
    const std::optional<data::Customer> &customer() const { return m_customer; }
    qint64 debt() const { return m_debt; }
    std::optional<QString> tierLabel() const { return m_tierLabel; }
    bool isBusy() const { return m_busy; }

    // The actions, callable as the controls call them.
    void collect();
    void openCard();
    void closeCard();
    // Records `payment`, then confirms it (the sheet's part done).
    void record(const CollectedPayment &payment, const QList<core::UnpaidSale> &sales);

    LoyaltyPassPage *cardPage() const { return m_card; }
    QPushButton *collectButton() const { return m_collect; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    QWidget *buildDetail();
    void rebuild();
    void rebuildSections();
    QWidget *loyaltySection(qint64 spent, const QList<core::LoyaltyTier> &tiers) const;
    QWidget *unpaidRow(const core::UnpaidSale &sale) const;
    QWidget *paymentRow(const data::SalePayment &payment) const;
    QWidget *purchaseRow(const data::Sale &sale) const;
    void confirm(const QList<data::SalePayment> &rows, const CollectedPayment &payment,
                 const QList<core::UnpaidSale> &sales);
    void shareReceipt(const QList<QString> &lines, const CollectedPayment &payment, qint64 remaining);
    void setBusy(bool busy);
    void goBack();

    app::AppContainer &m_container;
    app::Router &m_router;
    QString m_customerId;
    std::shared_ptr<core::LiveSource<QList<data::Customer>>> m_customers;
    std::shared_ptr<core::LiveSource<QList<core::UnpaidSale>>> m_unpaid;
    std::shared_ptr<core::LiveSource<QList<data::SalePayment>>> m_payments;
    std::shared_ptr<core::LiveSource<QList<core::LoyaltyTier>>> m_tiers;
    std::shared_ptr<core::LiveSource<QHash<QString, qint64>>> m_spend;
    std::shared_ptr<core::LiveSource<QList<data::Sale>>> m_sales;
    // Held so that a collection finds the open cash session already read.
    std::shared_ptr<core::LiveSource<std::optional<data::CashSession>>> m_openSession;

    std::optional<data::Customer> m_customer;
    qint64 m_debt = 0;
    std::optional<QString> m_tierLabel;
    bool m_busy = false;

    QStackedLayout *m_pages;
    QWidget *m_detail;
    LoyaltyPassPage *m_card = nullptr;
    ui::AppTopBar *m_topBar;
    ui::IconTileButton *m_callButton;
    QPushButton *m_cardButton;
    QWidget *m_debtCard;
    QLabel *m_debtCaption;
    QLabel *m_debtAmount;
    QPushButton *m_collect;
    QVBoxLayout *m_sections;
};

} // namespace korvi::customers
