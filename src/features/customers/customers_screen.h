#pragma once

#include "core/live/live_source.h"
#include "data/local/tables/customers_table.h"
#include "data/repositories/sales/customer_debt.h"

#include <QList>
#include <QWidget>
#include <memory>

class QLabel;
class QLineEdit;
class QListView;
class QPushButton;
class QStackedLayout;

namespace korvi::app {
class AppContainer;
class Router;
} // namespace korvi::app

namespace korvi::ui {
class AmountText;
class AppTopBar;
} // namespace korvi::ui

namespace korvi::customers {

class CustomerListModel;
class DebtListModel;

// "/customers": the shop's customer book and its debts. Tab "À recouvrer" lists who
// owes money, oldest debt first, under the total; tab "Tous" lists every customer with
// a name search. A customer opens on a click, or on Enter on the row the keyboard is
// on; the "+" creates one; the "⋯" of a card, a right click (the long press) or the
// Menu key in "Tous" edits or deletes one, a deletion being refused while the customer
// owes money.
class CustomersScreen : public QWidget
{
    Q_OBJECT

public:
    CustomersScreen(app::AppContainer &container, app::Router &router, QWidget *parent = nullptr);

    // 0 = "À recouvrer", 1 = "Tous".
    int tab() const { return m_tab; }
    void setTab(int tab);

    // The actions, callable as the controls call them.
    void openCustomer(const QString &customerId);
    void createCustomer();
    void editOrDelete(const data::Customer &customer);
    void call(const std::optional<QString> &phone);

    DebtListModel *debtModel() const { return m_debtModel; }
    CustomerListModel *customerModel() const { return m_customerModel; }
    QListView *debtList() const { return m_debtList; }
    QListView *customerList() const { return m_customerList; }
    QLineEdit *searchField() const { return m_search; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    QWidget *buildToCollect();
    QWidget *buildAll();
    void showDebts();
    void showCustomers();
    void deleteCustomer(const QString &customerId);
    bool eventFilter(QObject *watched, QEvent *event) override;

    app::AppContainer &m_container;
    app::Router &m_router;
    std::shared_ptr<core::LiveSource<QList<data::Customer>>> m_customers;
    std::shared_ptr<core::LiveSource<QList<data::CustomerDebt>>> m_debts;
    int m_tab = 0;
    ui::AppTopBar *m_topBar;
    QPushButton *m_tabButtons[2] = {};
    QStackedLayout *m_pages = nullptr;
    QStackedLayout *m_debtPages = nullptr;
    QStackedLayout *m_customerPages = nullptr;
    ui::AmountText *m_totalDue = nullptr;
    QLabel *m_debtorCount = nullptr;
    DebtListModel *m_debtModel;
    CustomerListModel *m_customerModel;
    QListView *m_debtList = nullptr;
    QListView *m_customerList = nullptr;
    QLineEdit *m_search = nullptr;
};

} // namespace korvi::customers
