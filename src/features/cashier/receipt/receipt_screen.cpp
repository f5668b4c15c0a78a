/*
 * Shows the receipt of one sale and rebuilds the whole ticket whenever the sale, the settings or,
 * for a credit sale, the paid total changes. showSale chooses among a loading state, an error
 * text, a missing-sale text and a scrolled ReceiptView. showState swaps that chosen widget into
 * the stacked body and deletes whatever was there before. valuesFor turns the loaded sale and the
 * settings row into the ticket's values. editInvoice asks for a customer name, stores it through
 * the sales repository, and on success invalidates the sale entry so the ticket can follow.
 */
#include "features/cashier/receipt/receipt_screen.h"

#include "runtime/container/app_container.h"
#include "core/format/ariary.h"
#include "core/format/quantity_format.h"
#include "core/live/when_finished.h"
#include "core/numeric/wide_math.h"
#include "core/payment/payment_method.h"
#include "core/payment/payment_part.h"
#include "core/receipt/ticket_style.h"
#include "features/cashier/cash_session/cash_sheet_parts.h"
#include "features/cashier/cashier_widgets.h"
#include "features/cashier/receipt/receipt_view.h"
#include "features/common/sale_documents.h"
#include "l10n/app_localizations.h"
#include "l10n/user_message.h"
#include "ui/app_text.h"
#include "ui/app_top_bar.h"
#include "ui/icon_tile_button.h"
#include "ui/loading_state.h"
#include "ui/screen_action.h"
#include "ui/slim_scroll_bar.h"
#include "ui/snack_bar.h"
#include "ui/spinner.h"
#include "ui/text_input_dialog.h"

#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QStackedLayout>
#include <QVBoxLayout>

namespace korvi::cashier {

using namespace Qt::StringLiterals;

namespace {

// The light grey page under the ticket.
class GreyPage : public QWidget
{
protected:
    void paintEvent(QPaintEvent *) override { QPainter(this).fillRect(rect(), ui::colors::pageBackground); }
};

QLabel *stateText(const QString &text, const QString &name)
{
    QLabel *label = internal::styledLabel(text, ui::AppText::po(600, 15, ui::colors::mutedGrey), true);
    label->setAlignment(Qt::AlignCenter);
    label->setObjectName(name);
    return label;
}

// The receipt's quantity in thousandths: the stored thousandths, else whole units.
qint64 qtyMilliOf(const data::SaleItem &item)
{
    // Stored thousandths are used when present; otherwise whole units are scaled, so qty 3 with no
    // stored thousandths gives 3 × 1000 = 3000.
    return item.qtyMilli.value_or(core::internal::saturatedMul(item.qty, 1000));
}

} // namespace

ReceiptScreen::ReceiptScreen(app::AppContainer &container, QString saleId, QString sellerName, QWidget *parent)
    : QWidget(parent)
    , m_container(container)
    , m_saleId(std::move(saleId))
    , m_sellerName(std::move(sellerName))
    , m_sale(container.saleWithItemsProvider(m_saleId))
    , m_settings(container.settingsProvider())
    , m_body(new QStackedLayout)
{
    setObjectName(u"receipt-screen"_s);
    auto *top = new ui::AppTopBar(l10n::AppLocalizations::of().receiptScreenTitle());
    // Back only emits closed(); the owner takes this screen off its stack and deletes it.
    top->setOnBack([this] { emit closed(); });
    top->backButton()->setObjectName(u"receipt-back"_s);
    auto *page = new GreyPage;
    page->setLayout(m_body);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // The top bar sits above the grey page, and the page takes all the remaining height; m_body
    // lays out the content of that page.
    column->addWidget(internal::topBarRow(top));
    column->addWidget(page, 1);

    // Both sources rebuild through showSale, and the direct call below builds the first state
    // before either has loaded.
    connect(m_sale.get(), &core::LiveSourceBase::changed, this, &ReceiptScreen::showSale);
    connect(m_settings.get(), &core::LiveSourceBase::changed, this, &ReceiptScreen::showSale);
    showSale();
}

ReceiptScreen::~ReceiptScreen() = default;

void ReceiptScreen::paintEvent(QPaintEvent *)
{
    // An opaque page: it lies over the success screen's panel.
    QPainter(this).fillRect(rect(), ui::colors::pageBackground);
}

QString ReceiptScreen::dateTimeText(const QDateTime &soldAt)
{
    // The time is converted to local time first, so the ticket shows the till's clock time and not
    // the stored zone.
    return soldAt.toLocalTime().toString(u"dd/MM/yyyy HH:mm"_s);
}

ReceiptViewValues ReceiptScreen::valuesFor(const data::SaleWithItems &sale,
                                           const std::optional<data::Setting> &settings, const QString &sellerName,
                                           qint64 paidTotal)
{
    const l10n::AppLocalizations &texts = l10n::AppLocalizations::of();
    const data::Sale &s = sale.sale;
    ReceiptViewValues v;
    // The sale is recorded: its ticket is shown without the fees that do not read.
    v.fees = core::shownSaleFees(s.additionalFees, u"receipt of sale "_s + s.id);
    // When there is no settings row, ticketShopName receives nullopt and supplies the name itself.
    v.shopName = core::receipt::ticketShopName(settings ? std::optional<QString>(settings->shopName) : std::nullopt);
    v.shopPhone = settings ? settings->shopPhone.value_or(QString()) : QString();
    v.reference = core::receipt::formatReceiptNumber(s.receiptNumber);
    v.dateTime = dateTimeText(s.soldAt);
    for (const data::SaleItem &item : sale.items)
        v.lines.append({item.productName, core::formatQtyTimesPrice(qtyMilliOf(item), item.unitPrice), item.lineTotal});
    v.subtotal = s.subtotal;
    v.discount = s.discount;
    v.loyaltyPercentBp = s.loyaltyPercentBp;
    v.total = s.total;
    v.paymentLabel = core::paymentMethodLabel(s.paymentMethod);
    v.sellerName = sellerName;
    const QString footer = settings ? settings->receiptFooter.value_or(QString()) : QString();
    // An absent or empty footer setting falls back to the localized thanks line.
    v.footer = footer.isEmpty() ? texts.receiptScreenThanks() : footer;
    v.customerName = s.customerName;
    // Each decoded split part becomes a labelled amount; when the split decodes to no parts, the
    // view prints the single payment-method line instead.
    for (const core::PaymentPart &part : core::decodePaymentSplit(s.paymentSplit))
        v.payments.append({core::paymentMethodLabel(part.method()), part.amount()});
    // paidTotal stays empty except on credit sales, so the paid and remaining rows can appear only
    // there.
    if (s.paymentMethod == core::payment_method::credit)
        v.paidTotal = paidTotal;
    return v;
}

void ReceiptScreen::showState(QWidget *state)
{
    // Empties the stack so that exactly one widget remains after each call.
    while (m_body->count() > 0) {
        QWidget *old = m_body->widget(0);
        m_body->removeWidget(old);
        // Out of the screen at once, so nothing finds the old ticket before it goes.
        old->hide();
        old->setParent(nullptr);
        // Deletion waits for the event loop, so the old widget is not destroyed while code it
        // called is still running.
        old->deleteLater();
    }
    m_body->addWidget(state);
}

void ReceiptScreen::showSale()
{
    const auto &sale = m_sale->value();
    // The states are checked in order: loading first, then error, then a loaded but absent sale,
    // and only then the ticket.
    if (sale.isLoading()) {
        auto *loading = new ui::LoadingState;
        loading->setObjectName(u"receipt-loading"_s);
        showState(loading);
        return;
    }
    if (sale.hasError()) {
        showState(stateText(l10n::userMessage(sale.error()), u"receipt-error"_s));
        return;
    }
    if (!sale.value()) {
        showState(stateText(l10n::AppLocalizations::of().receiptScreenTitle(), u"receipt-missing"_s));
        return;
    }
    const data::SaleWithItems &loaded = *sale.value();
    // The paid-total entry is created only once, the first time a loaded sale turns out to be a
    // credit sale; its changes then rebuild the ticket too.
    if (loaded.sale.paymentMethod == core::payment_method::credit && !m_paid) {
        m_paid = m_container.salePaidTotalProvider(m_saleId);
        connect(m_paid.get(), &core::LiveSourceBase::changed, this, &ReceiptScreen::showSale);
    }
    // What was paid counts as 0 while it loads.
    const qint64 paid = m_paid && m_paid->value().hasValue() ? m_paid->value().value() : 0;
    const auto &settings = m_settings->value();
    // A settings source that is still loading or has failed is treated the same as having no
    // settings row.
    const std::optional<data::Setting> row = settings.hasValue() ? settings.value() : std::nullopt;

    ReceiptViewActions actions;
    // The loaded sale is copied into each lambda, so share and print use the sale as it was when
    // this ticket was built.
    actions.share = [this, loaded] { common::shareSaleReceipt(this, m_container, loaded); };
    actions.print = [this, loaded] { common::printSaleReceipt(this, m_container, loaded); };
    actions.invoice = [this] { editInvoice(); };
    auto *scroll = new QScrollArea;
    scroll->setObjectName(u"receipt-scroll"_s);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // No unmarked stop for Tab: the keyboard goes from button to button, each scrolled
    // into view as it is reached.
    scroll->setFocusPolicy(Qt::NoFocus);
    // The scroll area and its viewport content are transparent, so the grey page shows around the
    // ticket.
    scroll->setStyleSheet(u"QScrollArea, QScrollArea > QWidget > QWidget { background: transparent; }"_s);
    ui::useSlimScrollBar(scroll);
    scroll->setWidget(new ReceiptView(valuesFor(loaded, row, m_sellerName, paid), actions));
    showState(scroll);
}

void ReceiptScreen::editInvoice()
{
    const auto &sale = m_sale->value();
    // Does nothing until a present sale has loaded, because the dialog is prefilled from it.
    if (!sale.hasValue() || !sale.value())
        return;
    const l10n::AppLocalizations &texts = l10n::AppLocalizations::of();
    ui::TextInputDialog::Options options;
    options.title = texts.receiptScreenAddInvoice();
    options.message = texts.receiptScreenCustomerName();
    options.placeholder = texts.receiptScreenCustomerName();
    options.initialText = sale.value()->sale.customerName.value_or(QString());
    options.confirmLabel = texts.receiptScreenSaveName();
    options.required = false;
    core::whenFinished(ui::TextInputDialog::ask(this, options), this, [this](QFuture<std::optional<QString>> asked) {
        const std::optional<QString> name = asked.result();
        // An empty optional stores nothing, but an empty string still goes on to be stored as the
        // name.
        if (!name)
            return;
        // The sale entry is invalidated only after the store succeeds, so a failed save leaves the
        // ticket as it was.
        ui::runAction(
            this, [this, &name] { return m_container.salesRepositoryProvider()->setCustomerName(m_saleId, *name); },
            [this] {
                // The success screen underneath reads the same entry and follows too.
                m_sale->invalidate();
            });
    });
}

} // namespace korvi::cashier
