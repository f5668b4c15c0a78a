#pragma once

#include "core/live/live_source.h"
#include "core/payment/payment_part.h"
#include "core/time/clock.h"
#include "data/local/tables/customers_table.h"
#include "features/cashier/payment/credit_sale_price.h"

#include <QDateTime>
#include <QFuture>
#include <QList>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

class QLabel;
class QPushButton;

namespace korvi::data {
class CustomersRepository;
}

namespace korvi::common {
class CartController;
class CustomerPicker;
} // namespace korvi::common

namespace korvi::cashier {

// What the pay-later sheet gathers for a credit sale.
struct PayLaterResult
{
    data::Customer customer;
    // None when nothing is paid now.
    std::optional<core::PaymentPart> downPayment;
    std::optional<QDateTime> dueDate;
    // The loyalty rate the sheet's total was figured at, which the sale takes (0 when
    // the sheet was given no way to price the sale).
    qint64 loyaltyPercentBp = 0;
};

// What the sheet works with, from the container.
struct PayLaterSources
{
    std::shared_ptr<core::LiveSource<QList<data::Customer>>> activeCustomers{};
    std::shared_ptr<data::CustomersRepository> customers{};
    core::Clock clock = core::systemClock();
    // What the sale comes to once the customer picked owes it; when empty the amount
    // due stays the one the sheet was opened with.
    std::function<QFuture<CreditSalePrice>(const data::Customer &customer)> priceFor{};
};

// The content of the sheet that turns a sale into a credit sale: the customer who
// owes the money (CustomerPicker), an optional down payment with its method (chips
// "pay-later-method-<key>" while it is above 0) and an optional due date chosen in a
// calendar from today to ten years ahead. The TOTAL follows the customer: as soon as
// one is picked it is the amount due at the loyalty rate the sale takes with them.
// "VALIDER LA VENTE" is active only with a customer whose total is known and a down
// payment below that total, blank or a whole amount: any other text is refused with
// its message under the field.
class PayLaterSheet : public QWidget
{
    Q_OBJECT

public:
    PayLaterSheet(qint64 amountDue, std::optional<data::Customer> customer, PayLaterSources sources,
                  QWidget *parent = nullptr);

    // The down-payment methods offered, in order.
    static QList<QString> downPaymentMethods();

    // The sale's amount due once an article joined it while the sheet shows: priced
    // again for the customer picked.
    void setAmountGiven(qint64 amountDue);

    bool canValidate() const
    {
        return m_customer.has_value() && m_priced && !m_downPaymentRefused && m_downPayment < m_amountDue;
    }
    bool isFullyPaid() const { return m_downPayment >= m_amountDue; }
    PayLaterResult result() const;
    // The total the customer owes now, before any down payment.
    qint64 amountDue() const { return m_amountDue; }
    const std::optional<QDateTime> &dueDate() const { return m_dueDate; }
    void setDueDate(const QDate &day);
    common::CustomerPicker *picker() const { return m_picker; }

signals:
    void validated(const korvi::cashier::PayLaterResult &result);

private:
    QWidget *buildMethodChips();
    void pickDueDate();
    // Asks what the sale comes to with the sheet's customer.
    void priceSale();
    void refresh();

    // The amount due the sheet was opened with, and the one that holds now.
    qint64 m_amountGiven;
    qint64 m_amountDue;
    qint64 m_loyaltyPercentBp = 0;
    // Whether m_amountDue is the price for the sheet's customer (false while it is asked).
    bool m_priced = true;
    int m_pricesAsked = 0;
    PayLaterSources m_sources;
    std::optional<data::Customer> m_customer;
    qint64 m_downPayment = 0;
    bool m_downPaymentRefused = false;
    QString m_method;
    std::optional<QDateTime> m_dueDate;
    common::CustomerPicker *m_picker;
    QLabel *m_total = nullptr;
    QWidget *m_methods = nullptr;
    QList<QPushButton *> m_methodChips;
    QLabel *m_notice = nullptr;
    QPushButton *m_dueDateButton = nullptr;
    QPushButton *m_validate = nullptr;
};

// Opens the pay-later sheet over the window of `screen`; yields the result, or none
// when the sheet is dismissed. With `sale`, its amount follows that sale's total (an
// article scanned meanwhile).
QFuture<std::optional<PayLaterResult>> showPayLaterSheet(QWidget *screen, qint64 amountDue,
                                                         std::optional<data::Customer> customer,
                                                         PayLaterSources sources,
                                                         const common::CartController *sale = nullptr);

// Opens the due-date calendar over the window of `screen`, from `first` to `last`, at
// `initial`; yields the date clicked, or none when it is closed.
QFuture<std::optional<QDate>> pickDate(QWidget *screen, const QDate &first, const QDate &initial, const QDate &last);

} // namespace korvi::cashier
