#pragma once

#include "core/live/live_source.h"
#include "data/local/tables/customers_table.h"

#include <QList>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

namespace korvi::data {
class CustomersRepository;
}

namespace korvi::cashier {

// Chooses the customer of a form in place. With a customer it shows that customer as a
// selected tile whose cross hands back none; without one, a search field that lists,
// from two letters, up to five active customers whose name contains the text (case
// ignored), the loyalty-card entry and the short form of a new customer. Every choice
// (a listed customer, a card's customer, a customer just created, or none) is handed
// to `onChanged` and shown.
class CustomerPicker : public QWidget
{
    Q_OBJECT

public:
    static constexpr qsizetype maxMatches = 5;

    CustomerPicker(std::optional<data::Customer> customer,
                   std::shared_ptr<core::LiveSource<QList<data::Customer>>> customers,
                   std::shared_ptr<data::CustomersRepository> repository,
                   std::function<void(std::optional<data::Customer>)> onChanged, QWidget *parent = nullptr);

    const std::optional<data::Customer> &customer() const { return m_customer; }
    QLineEdit *searchField() const { return m_search; }
    // The customers listed now, in order.
    const QList<data::Customer> &listed() const { return m_listed; }

    // The customer whose loyalty card gives `code`; a message when there is none.
    void takeCardCode(const QString &code);

private:
    QWidget *buildSearch();
    QWidget *buildNewCustomerForm();
    void choose(std::optional<data::Customer> customer);
    void refreshMatches();
    void scanCard();
    void createCustomer();

    std::shared_ptr<core::LiveSource<QList<data::Customer>>> m_customers;
    std::shared_ptr<data::CustomersRepository> m_repository;
    std::function<void(std::optional<data::Customer>)> m_onChanged;
    std::optional<data::Customer> m_customer;
    QList<data::Customer> m_listed;
    QWidget *m_tile;
    QLabel *m_tileName;
    QWidget *m_searchPart;
    QLineEdit *m_search;
    QVBoxLayout *m_rows;
    QWidget *m_newForm;
    QLineEdit *m_newName;
    QLineEdit *m_newPhone;
    QPushButton *m_newSave;
    QLabel *m_message;
};

} // namespace korvi::cashier
