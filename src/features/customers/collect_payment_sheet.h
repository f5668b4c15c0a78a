#pragma once

#include "core/credit/unpaid_sale.h"

#include <QFuture>
#include <QList>
#include <QString>
#include <QWidget>
#include <optional>

class QAbstractButton;
class QButtonGroup;
class QLabel;
class QLineEdit;
class QPushButton;

namespace korvi::ui {
class FittingScrollArea;
}

namespace korvi::customers {

// What the collection sheet gives back: the whole amount goes to the one chosen sale.
// `paymentId` names this collection, so that it is recorded once however often it is
// handed in.
struct CollectedPayment
{
    qint64 amount = 0;
    QString method{};
    std::optional<QString> reference{};
    QString saleId{};
    QString paymentId{};

    friend bool operator==(const CollectedPayment &, const CollectedPayment &) = default;
};

// "Encaisser un versement": the debt of the customer's credit sales, the sales still
// owing (a radio row each), the amount received, the method (cash, MVola, Orange Money,
// Airtel Money, card) with a reference field for mobile money, and "Encaisser". A sale
// must be chosen, and the amount must be at least 1 Ar and at most what that sale still
// owes; a refusal shows in one red box just above "Encaisser", scrolled into view, and
// the sheet keeps what was typed. Choosing a sale, or any change of the amount, clears
// it: it would blame what was just mended; choosing a method leaves it. Enter in the
// amount or the reference submits, as "Encaisser" does.
class CollectPaymentSheet : public QWidget
{
    Q_OBJECT

public:
    explicit CollectPaymentSheet(QList<core::UnpaidSale> sales, QWidget *parent = nullptr);

    // The methods offered, in order.
    static QList<QString> methods();

    QLineEdit *amountField() const { return m_amount; }
    QLineEdit *referenceField() const { return m_reference; }
    // The refusal of the last submission, hidden while there is none.
    QLabel *errorLabel() const { return m_error; }
    QPushButton *submitButton() const { return m_submit; }
    // The radio of the sale with that id; null when the sale is not offered.
    QPushButton *saleButton(const QString &saleId) const;
    QAbstractButton *methodButton(const QString &method) const;

    void chooseSale(const QString &saleId);
    void chooseMethod(const QString &method);
    // Checks the entry; emits collected() when it stands, shows the refusal otherwise.
    void submit();

signals:
    void collected(const korvi::customers::CollectedPayment &payment);

private:
    // Shows `text` as the refusal and scrolls it into view.
    void refuse(const QString &text);

    QList<core::UnpaidSale> m_sales;
    std::optional<QString> m_saleId;
    QString m_method;
    QString m_paymentId;
    bool m_submitted = false;
    QButtonGroup *m_saleGroup;
    QButtonGroup *m_methodGroup;
    QLineEdit *m_amount;
    QWidget *m_referenceRow;
    QLineEdit *m_reference;
    QLabel *m_error;
    ui::FittingScrollArea *m_scroll;
    QPushButton *m_submit;
};

// Opens the sheet over the window of `context`; yields the payment, or none when the
// sheet is dismissed.
QFuture<std::optional<CollectedPayment>> showCollectPaymentSheet(QWidget *context, const QList<core::UnpaidSale> &sales);

} // namespace korvi::customers

Q_DECLARE_METATYPE(korvi::customers::CollectedPayment)
