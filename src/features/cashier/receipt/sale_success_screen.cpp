/*
 * Shows the outcome of a just-recorded sale on a gradient pane and leads on to the next sale. One
 * stacked layout holds the current panel (spinner, error, missing text or SaleSuccessView) at
 * index 0 and, while it is open, a ReceiptScreen pushed on top. showSale rebuilds the panel
 * whenever the sale entry changes, without taking an open receipt off the screen. Keys that arrive
 * before the sale shows collect in m_typedAhead and are replayed once it does. startNewSaleWith
 * clears the sale's cart, routes to its home screen, then passes the keys on one by one.
 */
#include "features/cashier/receipt/sale_success_screen.h"

#include "l10n/user_message.h"
#include "runtime/container/app_container.h"
#include "runtime/router/router.h"
#include "core/payment/payment_method.h"
#include "core/receipt/ticket_style.h"
#include "features/common/cart/cart_controller.h"
#include "features/common/cart/cart_sources.h"
#include "features/common/cart/cashier_providers.h"
#include "features/cashier/cashier_widgets.h"
#include "features/cashier/receipt/receipt_screen.h"
#include "features/common/sale_documents.h"
#include "features/cashier/receipt/sale_success_view.h"
#include "features/common/cart/service_cart_controller.h"
#include "l10n/app_localizations.h"
#include "ui/app_gradients.h"
#include "ui/app_text.h"
#include "ui/scanner_input.h"
#include "ui/spinner.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QTimer>
#include <utility>
#include <QStackedLayout>
#include <QVBoxLayout>

namespace korvi::cashier {

using namespace Qt::StringLiterals;

namespace {

QWidget *centredOnPanel(QWidget *child, const QString &name)
{
    auto *box = new QWidget;
    box->setObjectName(name);
    auto *column = new QVBoxLayout(box);
    column->addStretch(1);
    column->addWidget(child, 0, Qt::AlignHCenter);
    column->addStretch(1);
    // The stretches above and below centre the child vertically on the pane.
    return box;
}

QWidget *panelText(const QString &text, const QString &name)
{
    QLabel *label = internal::styledLabel(text, ui::AppText::po(700, 18, ui::colors::white), true);
    label->setAlignment(Qt::AlignCenter);
    return centredOnPanel(label, name);
}

} // namespace

SaleSuccessScreen::SaleSuccessScreen(app::AppContainer &container, app::Router &router, QString saleId, QWidget *parent)
    : QWidget(parent)
    , m_container(container)
    , m_router(router)
    , m_saleId(std::move(saleId))
    , m_sale(container.saleWithItemsProvider(m_saleId))
    , m_pages(new QStackedLayout(this))
{
    setObjectName(u"sale-success-screen"_s);
    connect(m_sale.get(), &core::LiveSourceBase::changed, this, &SaleSuccessScreen::showSale);
    // The next customer's first article scanned here starts the next sale and rings up
    // there; scanned before this sale shows, its code waits with its Enter.
    ui::ScannerInput::receiveIn(this, [this](const QString &code) {
        if (saleShown())
            startNewSaleWith(code + u'\r');
        else
            m_typedAhead += u'\r';
    });
    showSale();
}

SaleSuccessScreen::~SaleSuccessScreen() = default;

QString SaleSuccessScreen::dateTimeText(const QDateTime &soldAt)
{
    // For example, 09:07 on 5 March 2026 local time gives "05/03/2026 · 09:07".
    return soldAt.toLocalTime().toString(u"dd/MM/yyyy · HH:mm"_s);
}

ReceiptScreen *SaleSuccessScreen::receipt() const
{
    return m_receipt;
}

QString SaleSuccessScreen::sellerName() const
{
    const std::optional<data::User> &user = m_container.authControllerProvider().state().user;
    // Empty when no user is signed in.
    return user ? user->name : QString();
}

void SaleSuccessScreen::showSale()
{
    const auto &sale = m_sale->value();
    QWidget *panel = nullptr;
    if (sale.isLoading()) {
        panel = centredOnPanel(new ui::Spinner(44, ui::colors::white), u"sale-success-loading"_s);
    } else if (sale.hasError()) {
        panel = panelText(l10n::userMessage(sale.error()), u"sale-success-error"_s);
    } else if (!sale.value()) {
        panel = panelText(l10n::AppLocalizations::of().saleSuccessPlain(), u"sale-success-missing"_s);
    } else {
        const data::Sale &s = sale.value()->sale;
        const SaleSuccessValues values{s.total,
                                       core::paymentMethodLabel(s.paymentMethod),
                                       core::receipt::formatReceiptNumber(s.receiptNumber),
                                       dateTimeText(s.soldAt),
                                       sellerName(),
                                       s.cashReceived};
        panel = new SaleSuccessView(
            values, {[this] { openReceipt(); }, [this] { shareInvoice(); }, [this] { startNewSale(); }});
    }
    // The old panel is taken out, hidden and unparented at once, and deleted only when control
    // returns to the event loop.
    if (m_panel) {
        m_pages->removeWidget(m_panel);
        m_panel->hide();
        m_panel->setParent(nullptr);
        m_panel->deleteLater();
    }
    m_panel = panel;
    // Inserted at index 0, so an open receipt page stays after it in the stack.
    m_pages->insertWidget(0, m_panel);
    // While the receipt is open, the new panel waits behind it and the receipt keeps both the
    // screen and the focus.
    if (!m_receipt) {
        m_pages->setCurrentWidget(m_panel);
        focusPanel();
    }
    if (!m_typedAhead.isEmpty() && saleShown()) {
        // std::exchange empties the buffer before the replay, so keys typed during the replay are
        // not sent twice.
        const QString typed = std::exchange(m_typedAhead, QString());
        startNewSaleWith(typed);
    }
}

void SaleSuccessScreen::focusPanel()
{
    // Skipped while hidden or while under the receipt, so focus is never taken from the page on
    // top.
    if (!isVisible() || m_receipt)
        return;
    // Before the sale shows, the screen itself keeps what is typed meanwhile.
    if (saleShown())
        m_panel->setFocus(Qt::OtherFocusReason);
    else
        setFocus(Qt::OtherFocusReason);
}

bool SaleSuccessScreen::saleShown() const
{
    const auto &sale = m_sale->value();
    // True only once a present, loaded sale has its panel; loading, error and missing states all
    // return false.
    return m_panel && sale.hasValue() && sale.value();
}

void SaleSuccessScreen::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    focusPanel();
    // Again once the page that led here has gone with its focus.
    QTimer::singleShot(0, this, &SaleSuccessScreen::focusPanel);
}

void SaleSuccessScreen::keyPressEvent(QKeyEvent *event)
{
    // Text typed here (the next customer's first scan) starts the next sale with it:
    // the till's search field takes it and the keys that follow. Enter is "Nouvelle
    // vente" (the button has the keyboard once the sale shows).
    const bool enter = (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    // Keys that are neither Enter nor text-writing go to the default handler.
    if (!enter && !internal::writesText(event)) {
        QWidget::keyPressEvent(event);
        return;
    }
    // Enter is stored as \r, the marker that startNewSaleWith strips first and turns back into
    // Key_Return.
    const QString typed = enter ? u"\r"_s : event->text();
    if (saleShown())
        startNewSaleWith(typed);
    else
        m_typedAhead += typed;
}

void SaleSuccessScreen::startNewSaleWith(const QString &typed)
{
    startNewSale();
    // The first Enter was for "Nouvelle vente"; the rest goes to the till as typed.
    const QString rest = typed.startsWith(u'\r') ? typed.mid(1) : typed;
    for (const QChar letter : rest) {
        const bool enter = letter == u'\r';
        // ASCII characters go out with their upper-case key code, which is the form Qt key codes
        // use; other characters send Key_unknown but still carry their text.
        const int code = enter        ? int(Qt::Key_Return)
            : letter.unicode() < 0x80 ? int(letter.toUpper().unicode())
                                      : int(Qt::Key_unknown);
        const QKeyEvent key(QEvent::KeyPress, code, Qt::NoModifier, QString(letter));
        internal::passOn(&key);
    }
}

void SaleSuccessScreen::openReceipt()
{
    // Only one receipt page exists at a time.
    if (m_receipt)
        return;
    // The receipt names the same seller that the success panel shows.
    m_receipt = new ReceiptScreen(m_container, m_saleId, sellerName());
    connect(m_receipt, &ReceiptScreen::closed, this, [this] {
        ReceiptScreen *page = m_receipt;
        // Switches back to the panel before removing the page, then retires the page the same way
        // showSale retires old panels and returns focus to the panel.
        m_pages->setCurrentWidget(m_panel);
        m_pages->removeWidget(page);
        page->hide();
        page->setParent(nullptr);
        page->deleteLater();
        m_receipt = nullptr;
        focusPanel();
    });
    m_pages->addWidget(m_receipt);
    m_pages->setCurrentWidget(m_receipt);
}

void SaleSuccessScreen::shareInvoice()
{
    const auto &sale = m_sale->value();
    if (sale.hasValue() && sale.value())
        common::shareSaleInvoice(this, m_container, *sale.value());
}

void SaleSuccessScreen::startNewSale()
{
    const auto &sale = m_sale->value();
    // Does nothing until a present sale has loaded, because its kind picks the cart and the route.
    if (!sale.hasValue() || !sale.value())
        return;
    const QString kind = sale.value()->sale.kind;
    // The sale's kind chooses which of the two cart controllers is cleared and which home route is
    // opened.
    common::CartController &cart
        = common::cartProviderFor(common::sourceForSaleKind(kind), common::cartControllerProvider(m_container),
                                  common::serviceCartControllerProvider(m_container));
    cart.clear();
    m_router.go(common::homeRouteForSaleKind(kind));
}

void SaleSuccessScreen::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // The whole screen is one gradient pane, and the panels draw on top of it.
    painter.fillRect(rect(), ui::brandPaneGradient(QRectF(rect())));
}

} // namespace korvi::cashier
