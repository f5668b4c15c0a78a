#pragma once

#include "core/live/live_source.h"
#include "data/local/tables/customers_table.h"

#include <QFuture>
#include <QList>
#include <QWidget>
#include <memory>
#include <optional>

class QLabel;
class QLineEdit;
class QVBoxLayout;

namespace korvi::cashier {

// The content of the sheet that chooses the customer of a sale: the title, a search
// field and, from two characters typed (trimmed), up to five of the active customers,
// in the order of the live list (by name), whose name contains the text, case
// ignored; each row shows the name and the phone when there is one. Clicking a row
// picks that customer.
class CustomerPickerSheet : public QWidget
{
    Q_OBJECT

public:
    static constexpr qsizetype maxMatches = 5;

    explicit CustomerPickerSheet(std::shared_ptr<core::LiveSource<QList<data::Customer>>> customers,
                                 QWidget *parent = nullptr);

    QLineEdit *searchField() const { return m_search; }
    // The customers listed now, in order.
    const QList<data::Customer> &listed() const { return m_listed; }

signals:
    void picked(const data::Customer &customer);

private:
    void refresh();

    std::shared_ptr<core::LiveSource<QList<data::Customer>>> m_customers;
    QLineEdit *m_search;
    QVBoxLayout *m_rows;
    QList<data::Customer> m_listed;
};

// Up to `most` of `customers`, in order, whose name contains the trimmed `typed` text,
// case ignored; none until two characters are typed.
QList<data::Customer> customersMatching(const QList<data::Customer> &customers, const QString &typed, qsizetype most);

// Removes the rows of a list that is drawn again (deleted later: a click may be running
// in one of them).
void clearRows(QVBoxLayout *rows);

// Opens the customer sheet over the window of `screen`; yields the customer picked,
// or none when the sheet is dismissed.
QFuture<std::optional<data::Customer>> pickCustomer(QWidget *screen,
                                                    std::shared_ptr<core::LiveSource<QList<data::Customer>>> customers);

} // namespace korvi::cashier
