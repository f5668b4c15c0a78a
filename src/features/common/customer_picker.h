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

namespace korvi::common {

// The one way a sale gets a customer, inline in a form. With a customer it shows only
// that customer's SelectedCustomerTile, whose cross hands back none. Without one: the
// search field ("customer-search"), from two letters up to five active customers whose
// name contains the text, one of them highlighted (Down and Up move it, Enter picks
// it); the scan of a loyalty card; "+ Nouveau client" ("customer-new"), which turns to
// the short form of a new customer.
//
// The picker never changes its customer by itself: every choice (a listed customer, a
// card's customer, a customer just created, none) goes to `onChanged`, and the owner
// hands the new choice back with setCustomer().
class CustomerPicker : public QWidget
{
    Q_OBJECT

public:
    static constexpr qsizetype maxMatches = 5;

    CustomerPicker(std::optional<data::Customer> customer,
                   std::shared_ptr<core::LiveSource<QList<data::Customer>>> customers,
                   std::shared_ptr<data::CustomersRepository> repository,
                   std::function<void(std::optional<data::Customer>)> onChanged, QWidget *parent = nullptr);

    // The customer shown, as the owner chose it.
    void setCustomer(std::optional<data::Customer> customer);
    const std::optional<data::Customer> &customer() const { return m_customer; }

    QLineEdit *searchField() const { return m_search; }
    // The customers listed now, in order, and the position of the one Enter in the
    // search picks (the first at each new list; -1 when none is listed).
    const QList<data::Customer> &listed() const { return m_listed; }
    int highlighted() const { return m_highlighted; }
    bool isCreating() const { return m_creating; }
    // The last scan's error, empty when none.
    QString scanError() const { return m_scanError; }

    // Takes the code a loyalty card gave (typed, or from a scanner acting as a keyboard).
    void takeCardCode(const QString &code);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *buildSearchPart();
    void highlight(int position);
    void pick(const data::Customer &customer);
    QWidget *buildNewCustomerForm();
    void showState();
    void refreshMatches();
    void scanCard();
    void matchCardCode(const QString &code);
    void setScanError(const QString &text);
    void createCustomer();
    void report(std::optional<data::Customer> customer);

    std::shared_ptr<core::LiveSource<QList<data::Customer>>> m_customers;
    std::shared_ptr<data::CustomersRepository> m_repository;
    std::function<void(std::optional<data::Customer>)> m_onChanged;
    std::optional<data::Customer> m_customer;
    QList<data::Customer> m_listed;
    int m_highlighted = -1;
    QString m_listedFor;
    bool m_creating = false;
    QString m_scanError;
    QVBoxLayout *m_column;
    QWidget *m_tile = nullptr;
    QWidget *m_searchPart;
    QLineEdit *m_search;
    QVBoxLayout *m_rows;
    QWidget *m_links;
    QLabel *m_scanErrorLabel;
    QWidget *m_newForm;
    QLineEdit *m_newName;
    QLineEdit *m_newPhone;
    QPushButton *m_newSave;
    bool m_saving = false;
};

} // namespace korvi::common
