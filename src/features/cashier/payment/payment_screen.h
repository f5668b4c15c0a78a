#pragma once

#include "core/live/live_source.h"
#include "core/loyalty/loyalty_tier.h"
#include "core/sale/sale_fee.h"
#include "features/cashier/payment/checkout_recorder.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <memory>
#include <optional>

class QLabel;
class QPushButton;
class QVBoxLayout;

namespace korvi::app {
class AppContainer;
class Router;
} // namespace korvi::app

namespace korvi::ui {
class AmountText;
}

namespace korvi::common {
class CartController;
} // namespace korvi::common

namespace korvi::cashier {

class CashReceivedCard;
struct PayLaterResult;

// The payment screen ("/checkout"): the amount to pay, the cash handed over (while the
// method is cash), the six methods ("method-<key>"), the fees of the sale, the links
// "Diviser le paiement" and "Payer plus tard", and "Confirmer", which records the sale
// of the cart that `source` names ("service": the services till's, else the till's).
// The method and the fees are written to the cart at once; the screen keeps only the
// cash received and the busy flag. Recording goes through CheckoutRecorder.
//
// Tab goes down the page as it shows: the back arrow, the cash received and its chips
// (one stop, the arrows between them), each method (Up and Down also go from one to
// the next), the fees, the two links and "Confirmer". A method chosen from the keyboard
// hands it on: to the cash received for cash, else to "Confirmer"; so a card sale is
// F12, Tab, Tab, Tab, Enter, Enter.
//
// Enter in the cash received confirms as "Confirmer" does. A scanner may be used while
// the page shows (ui::ScannerInput): a product's code adds that product to the sale,
// whose new total the page shows, and one of no product is refused with its code; the
// field keeps what was typed in it by hand and nothing is paid. Once the payment is
// being confirmed (the cheque's reference asked for, the sale being written) a scan
// adds nothing and says so, and a service sale never takes a product. Text typed while
// a button has the keyboard goes back to the till's search field (the product till's
// page only), where the code then rings up as usual. Once a fee is saved or removed the
// keyboard is on "Confirmer".
class PaymentScreen : public QWidget
{
    Q_OBJECT

public:
    PaymentScreen(app::AppContainer &container, app::Router &router, QString source, CheckoutHooks hooks = {},
                  QWidget *parent = nullptr);
    ~PaymentScreen() override;

    const QString &source() const { return m_source; }
    bool isBusy() const { return m_recorder->isBusy(); }
    const std::optional<qint64> &cashReceived() const { return m_cashReceived; }

    // The screen's operations, also reached from its controls.
    void confirm();
    void openSplit();
    void recordSplit(const QList<core::PaymentPart> &parts);
    void openPayLater();
    void editFee(std::optional<qsizetype> index);
    void removeFee(qsizetype index);
    void back();

protected:
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *buildAmountCard();
    QWidget *buildMethods();
    void refresh();
    void chooseMethod(const QString &method);
    void orderTabs();
    void refreshCashCard();
    void refreshFees();
    void applyBusy();
    void takeScan(const QString &code);
    void focusConfirm();
    void focusCashReceived(bool selectText);
    void recordPayLater(const PayLaterResult &result);
    bool stillShown() const;

    app::AppContainer &m_container;
    app::Router &m_router;
    QString m_source;
    QPointer<common::CartController> m_cart;
    CheckoutRecorder *m_recorder;
    std::shared_ptr<core::LiveSource<QList<core::LoyaltyTier>>> m_loyaltyTiers;
    std::optional<qint64> m_cashReceived;
    // Set while the cheque's reference is asked for: the sale to pay is the one shown.
    bool m_askingReference = false;

    QWidget *m_back = nullptr;
    ui::AmountText *m_amount = nullptr;
    QLabel *m_itemCount = nullptr;
    QVBoxLayout *m_cashSlot = nullptr;
    QPointer<CashReceivedCard> m_cashCard;
    qint64 m_cashCardDue = -1;
    QList<QPushButton *> m_methodRows;
    // Set while the mouse releases a method row: its click is no choice from the keyboard.
    bool m_methodClicked = false;
    QVBoxLayout *m_feesSlot = nullptr;
    QPointer<QWidget> m_fees;
    std::optional<std::pair<qint64, QList<core::AppliedSaleFee>>> m_feesShown;
    QPushButton *m_split = nullptr;
    QPushButton *m_payLater = nullptr;
    QPushButton *m_confirm = nullptr;
};

} // namespace korvi::cashier
