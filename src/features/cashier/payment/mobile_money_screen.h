#pragma once

#include "core/live/live_source.h"
#include "data/local/tables/settings_table.h"
#include "features/cashier/payment/checkout_recorder.h"

#include <QPointer>
#include <QString>
#include <QWidget>
#include <memory>
#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;

namespace korvi::app {
class AppContainer;
class Router;
} // namespace korvi::app

namespace korvi::ui {
class AmountText;
class AppTopBar;
class QrView;
} // namespace korvi::ui

namespace korvi::common {
class CartController;
} // namespace korvi::common

namespace korvi::cashier {

// The shop's merchant number for a mobile-money key ("mvola", "orange", "airtel") in
// the settings row; none for any other key, no row, or an empty number.
std::optional<QString> merchantNumberFor(const std::optional<data::Setting> &settings, const QString &method);

// A merchant number as the administrator may store it: trimmed and without its spaces,
// then digits with an optional leading "+"; none otherwise.
std::optional<QString> cleanMerchantNumber(const QString &typed);

// The mobile-money screen ("/checkout/mobile-money"): finishes a sale paid by MVola,
// Orange Money or Airtel Money (the cart's method). Without a merchant number for the
// operator it shows the number form, which only an administrator can use; with one,
// the amount, the number as text ("mm-copy" copies it) and as a QR code, the
// reference made when the view first shows, an optional transaction reference
// ("mm-reference") and "J'ai reçu le paiement" ("mm-confirm"), which records the sale
// with that reference (or the one made here) through CheckoutRecorder. Enter in the
// reference does the same. A scanner used on this page adds the article to the sale,
// as on the payment page (ui::ScannerInput), and pays nothing; while the sale is being
// written, and on a service sale, it adds nothing and says why.
class MobileMoneyScreen : public QWidget
{
    Q_OBJECT

public:
    MobileMoneyScreen(app::AppContainer &container, app::Router &router, QString source, CheckoutHooks hooks = {},
                      QWidget *parent = nullptr);
    ~MobileMoneyScreen() override;

    bool isBusy() const { return m_recorder->isBusy(); }
    // Empty until the payment view has been shown.
    const QString &localReference() const { return m_localRef; }

    void saveNumber();
    void copyNumber();
    void confirmReceived();

private:
    QWidget *buildForm();
    QWidget *buildPaymentView();
    void refresh();
    void applyBusy();
    QString operatorLabel() const;
    // A scan made on this page: its article joins the sale.
    void takeScan(const QString &code);

    app::AppContainer &m_container;
    app::Router &m_router;
    QPointer<common::CartController> m_cart;
    CheckoutRecorder *m_recorder;
    std::shared_ptr<core::LiveSource<std::optional<data::Setting>>> m_settings;
    QString m_localRef;
    QString m_number;

    ui::AppTopBar *m_topBar;
    QStackedWidget *m_pages;
    QWidget *m_loading;
    QLabel *m_error;
    QWidget *m_form;
    QWidget *m_payment;
    QLabel *m_formTitle = nullptr;
    QLineEdit *m_numberField = nullptr;
    QPushButton *m_saveNumber = nullptr;
    QLabel *m_adminOnly = nullptr;
    ui::AmountText *m_amount = nullptr;
    ui::QrView *m_qr = nullptr;
    QLabel *m_scanWith = nullptr;
    QLabel *m_numberText = nullptr;
    QLabel *m_localRefText = nullptr;
    QLineEdit *m_reference = nullptr;
    QPushButton *m_confirm = nullptr;
};

} // namespace korvi::cashier
