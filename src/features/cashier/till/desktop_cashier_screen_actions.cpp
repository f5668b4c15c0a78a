// The operations of the till: what its tiles, keys, search field and cart panel do.
#include "features/cashier/till/desktop_cashier_screen.h"

#include "core/format/quantity_format.h"
#include "core/live/when_finished.h"
#include "data/repositories/customers/customers_repository.h"
#include "features/common/scan/barcode_scanner_screen.h"
#include "features/common/cart/cart_controller.h"
#include "features/cashier/till/cart_panel.h"
#include "features/cashier/cashier_widgets.h"
#include "features/cashier/till/catalog_pane.h"
#include "features/common/cart/discount_dialog.h"
#include "features/common/cart/line_discount_dialog.h"
#include "features/cashier/parked/parked_sales_actions.h"
#include "features/cashier/payment/credit_sale_price.h"
#include "features/cashier/till/small_quantity_sheet.h"
#include "features/common/customer_picker_sheet.h"
#include "l10n/app_localizations.h"
#include "ui/confirm_dialog.h"
#include "ui/screen_action.h"
#include "ui/snack_bar.h"
#include "ui/text_input_dialog.h"

#include <QLineEdit>
#include <QStackedWidget>

namespace korvi::cashier {

void DesktopCashierScreen::addProduct(const data::Product &product)
{
    // Without a cart controller nothing happens at all: no sound, and the search keeps its text.
    if (!m_cart)
        return;
    click();
    m_cart->addProduct(product);
    // Out of stock is no reason to refuse the sale: the cashier is told, that is all.
    const qint64 stock = stockMilliOf(product);
    // The warning comes after the product is already in the cart, and a stock of exactly 0 warns
    // as well as a negative one.
    if (stock <= 0) {
        ui::SnackBar::showMessage(this,
                                  l10n::AppLocalizations::of().insufficientStockSnack(data::productDisplayName(product),
                                                                                      core::formatQty(stock)));
    }
    // Runs for tile clicks too, so a query typed before clicking a tile is dropped.
    m_catalog->resetSearch();
}

void DesktopCashierScreen::submitSearch()
{
    // A scanner acting as a keyboard ends its code with Enter: the exact code wins.
    const QString query = m_catalog->query().trimmed();
    // Spaces alone count as empty and do nothing.
    if (query.isEmpty())
        return;
    // A scan made while the catalogue is still being read (a till just opened) is
    // looked up once it has come, rather than found in no product.
    if (!m_index) {
        // takeProducts clears this flag and calls back here once an index exists; the query is
        // read again then, so whatever the field holds at that moment is what gets looked up.
        m_submitWhenLoaded = true;
        return;
    }
    const std::optional<qsizetype> row = m_index->rowForEntry(query);
    // No match: the text stays in the field, shown with a snack bar, instead of being cleared.
    if (!row) {
        ui::SnackBar::showMessage(this, l10n::AppLocalizations::of().cashierNoProductFound());
        // The event filter reads this: a key typed on another control while the field still holds
        // this text selects it all first, so the new text replaces it.
        m_refusedQuery = query;
        // Kept to be read, selected so that the next scan or typing replaces it rather
        // than being glued onto it.
        m_catalog->searchField()->selectAll();
        return;
    }
    // addProduct then empties the field, so a found code never lingers.
    addProduct(m_index->at(*row));
}

void DesktopCashierScreen::scanBarcode()
{
    // One scanner page at a time; a second request while it is open is ignored, as is any request
    // without a products repository.
    if (m_scanner || !m_sources.products)
        return;
    auto *scanner = new common::BarcodeScannerScreen(*m_sources.products, m_sources.activeProducts);
    m_scanner = scanner;
    m_stack->addWidget(scanner);
    // If the mandatory closing is in front, the scanner waits behind it, and checkClosure brings
    // back the scanner rather than the till once the closing goes.
    if (!showsMandatoryClosure())
        m_stack->setCurrentWidget(scanner);
    connect(scanner, &common::BarcodeScannerScreen::finished, this, [this, scanner] {
        // The result is read before the page is removed and queued for deletion.
        const common::BarcodeScanResult result = scanner->result();
        // Only switches back if the scanner is in front; if the closing took its place, it stays.
        if (m_stack->currentWidget() == scanner)
            m_stack->setCurrentWidget(m_till);
        m_stack->removeWidget(scanner);
        scanner->deleteLater();
        // A product found goes through addProduct, which also refocuses the search; otherwise the
        // field only takes the focus back while the screen is visible.
        if (result.product)
            addProduct(*result.product);
        else if (stillShown())
            m_catalog->searchField()->setFocus();
    });
}

void DesktopCashierScreen::validate()
{
    // A missing controller or an empty cart makes F12 and the checkout button do nothing.
    if (!m_cart || !m_cart->state().isNotEmpty())
        return;
    const auto *session = m_sources.openSession.get();
    // Open means the live value has loaded and the optional inside it holds a session.
    const bool open = session && session->value().hasValue() && session->value().value().has_value();
    if (open) {
        if (m_navigation.openCheckout)
            m_navigation.openCheckout();
        return;
    }
    if (!m_navigation.openCashSession)
        return;
    // No session yet: the opening float first, then the payment once one is open.
    ui::runAction(this, m_navigation.openCashSession(this), [this](bool isOpen) {
        // The sheet answers true only once a session is open; stillShown drops the checkout if the
        // till has been left meanwhile.
        if (isOpen && stillShown() && m_navigation.openCheckout)
            m_navigation.openCheckout();
    });
}

void DesktopCashierScreen::park()
{
    if (!m_cart || !m_cart->state().isNotEmpty() || !m_parked)
        return;
    const l10n::AppLocalizations &texts = l10n::AppLocalizations::of();
    const QFuture<std::optional<QString>> note = ui::TextInputDialog::ask(this,
                                                                          {.title = texts.cashierPark(),
                                                                           .placeholder = texts.cashierParkHint(),
                                                                           .confirmLabel = texts.cashierPark(),
                                                                           .required = false});
    // The dialog is modal: the cart parked is the one on screen when it opened.
    core::whenFinished(note, this, [this](QFuture<std::optional<QString>> done) {
        const std::optional<QString> text = done.result();
        // No text means the dialog was dismissed; then nothing is parked.
        if (!text || !stillShown() || !m_cart || !m_parked)
            return;
        // An empty note parks with no note at all; e.g. "table 4" parks with that note.
        parkCart(this, *m_cart, *m_parked, text->isEmpty() ? std::nullopt : text);
    });
}

void DesktopCashierScreen::clear()
{
    // An empty cart does not even ask the question.
    if (!m_cart || !m_cart->state().isNotEmpty())
        return;
    const l10n::AppLocalizations &texts = l10n::AppLocalizations::of();
    const QFuture<bool> answer = ui::ConfirmDialog::ask(
        this,
        {.title = texts.cashierClearQuestion(), .confirmLabel = texts.cashierClearConfirm(), .destructive = true});
    core::whenFinished(answer, this, [this](QFuture<bool> done) {
        // The controller is checked again because it may have gone while the dialog was open.
        if (done.result() && m_cart)
            m_cart->clear();
    });
}

void DesktopCashierScreen::editDiscount()
{
    if (!m_cart)
        return;
    core::whenFinished(common::showLineDiscountDialog(this, m_cart->state()), this,
                       [this](QFuture<std::optional<common::LineDiscount>> done) {
                           // A canceled future or one with no result returns before result() is
                           // read.
                           if (done.isCanceled() || done.resultCount() == 0)
                               return;
                           const std::optional<common::LineDiscount> chosen = done.result();
                           if (chosen && m_cart)
                               m_cart->setLineDiscount(chosen->productId, chosen->amount);
                       });
}

void DesktopCashierScreen::editLineDiscount(const QString &productId)
{
    const std::optional<core::CartLine> line = lineOf(productId);
    // A line found also means the controller existed, which the dialog call below relies on.
    if (!line)
        return;
    core::whenFinished(common::showDiscountDialogForLine(this, m_cart->state(), *line), this,
                       [this, productId](QFuture<std::optional<qint64>> done) {
                           const std::optional<qint64> amount = done.result();
                           if (amount && m_cart)
                               m_cart->setLineDiscount(productId, *amount);
                       });
}

void DesktopCashierScreen::editLineQty(const QString &productId)
{
    const std::optional<core::CartLine> line = lineOf(productId);
    if (!line)
        return;
    // The sheet gets the line's name and unit price; its value goes unchanged to setQtyMilli.
    core::whenFinished(showSmallQuantitySheet(this, line->name(), line->unitPrice()), this,
                       [this, productId](QFuture<std::optional<qint64>> done) {
                           const std::optional<qint64> quantity = done.result();
                           if (!quantity || !stillShown() || !m_cart)
                               return;
                           click();
                           m_cart->setQtyMilli(productId, *quantity);
                       });
}

void DesktopCashierScreen::editLastLineQty()
{
    // Always the cart's last line, and only when the cart holds at least one.
    if (m_cart && m_cart->state().isNotEmpty())
        editLineQty(m_cart->state().lines().last().productId());
}

void DesktopCashierScreen::pickCustomer()
{
    // Needs both the live customer list the picker shows and the repository the loyalty rate is
    // read from.
    if (!m_sources.activeCustomers || !m_sources.customers)
        return;
    const auto picked = common::pickCustomer(this, m_sources.activeCustomers, m_sources.customers);
    core::whenFinished(picked, this, [this](QFuture<std::optional<data::Customer>> done) {
        const std::optional<data::Customer> customer = done.result();
        if (!customer || !stillShown())
            return;
        // The rate is computed after picking, and the panel shows the customer as busy until it
        // arrives; the customer is copied in because the optional above dies with this callback.
        ui::runAction(
            this, loyaltyRateOf(customer->id, *m_sources.customers, m_sources.loyaltyTiers.get()),
            [this, customer = *customer](qint64 rate) {
                if (m_cart)
                    m_cart->setCustomer(customer.id, rate, customer.name);
            },
            {.busy = [this](bool busy) { m_panel->setCustomerBusy(busy); }});
    });
}

std::optional<core::CartLine> DesktopCashierScreen::lineOf(const QString &productId) const
{
    if (!m_cart)
        return std::nullopt;
    // First line with that product id, copied out so later cart changes do not touch it.
    for (const core::CartLine &line : m_cart->state().lines()) {
        if (line.productId() == productId)
            return line;
    }
    return std::nullopt;
}

} // namespace korvi::cashier
