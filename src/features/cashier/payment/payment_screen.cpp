#include "features/cashier/payment/payment_screen.h"

#include "runtime/container/app_container.h"
#include "runtime/router/router.h"
#include "core/format/ariary.h"
#include "core/live/when_finished.h"
#include "core/payment/payment_method.h"
#include "data/repositories/customers/customers_repository.h"
#include "features/cashier/payment/amount_field.h"
#include "features/cashier/payment/arrow_keys.h"
#include "features/common/cart/cart_controller.h"
#include "features/common/cart/cart_sources.h"
#include "features/cashier/payment/cash_received_card.h"
#include "features/common/cart/cashier_providers.h"
#include "features/cashier/cashier_widgets.h"
#include "features/cashier/payment/checkout_widgets.h"
#include "features/cashier/payment/pay_later_sheet.h"
#include "features/cashier/payment/sale_fee_editor.h"
#include "features/cashier/payment/sale_fees_section.h"
#include "features/cashier/payment/scanned_product.h"
#include "features/cashier/payment/split_payment_sheet.h"
#include "l10n/app_localizations.h"
#include "ui/amount_text.h"
#include "ui/app_card.h"
#include "ui/app_colors.h"
#include "ui/app_icon.h"
#include "ui/app_icons.h"
#include "ui/app_theme.h"
#include "ui/app_top_bar.h"
#include "ui/desktop_page.h"
#include "ui/icon_tile_button.h"
#include "ui/scanner_input.h"
#include "ui/screen_action.h"
#include "ui/snack_bar.h"
#include "ui/text_input_dialog.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>
#include <utility>

namespace korvi::cashier {

using namespace Qt::StringLiterals;

namespace {

// Narrower than other pages: the page's column scrolls under its whole height, so a
// message at the bottom of the window (a refused amount, an unknown code) can only stand
// beside it, and at 1280 wide it needs that room there rather than over the methods.
constexpr int kColumnWidth = 720;

// The methods that have a row, in order; "split" and "credit" have their own links.
QList<QString> rowMethods()
{
    namespace pm = core::payment_method;
    return {pm::cash, pm::carte, pm::mvola, pm::orange, pm::airtel, pm::cheque};
}

// The badge of a method row: its letters (none for cash, which shows a banknote) and colour.
struct Badge
{
    QString text;
    QString colour;
};

Badge badgeOf(const QString &method)
{
    namespace pm = core::payment_method;
    if (method == pm::carte)
        return {u"C"_s, ui::colors::css(u"$brandViolet"_s)};
    if (method == pm::mvola)
        return {u"M"_s, ui::colors::css(u"$mvolaGreen"_s)};
    if (method == pm::orange)
        return {u"O"_s, ui::colors::css(u"$orangeMoney"_s)};
    if (method == pm::airtel)
        return {u"A"_s, ui::colors::css(u"$airtelRed"_s)};
    if (method == pm::cheque)
        return {u"Ch"_s, ui::colors::css(u"$bodyGrey"_s)};
    return {QString(), ui::colors::css(u"$brandViolet"_s)};
}

QPushButton *methodRow(const QString &method)
{
    QPushButton *row = internal::rowButton(u"method-"_s + method, QString());
    auto *line = new QHBoxLayout(row);
    line->setContentsMargins(14, 10, 14, 10);
    line->setSpacing(12);
    const Badge look = badgeOf(method);
    QLabel *badge = ui::styledLabel(look.text, ui::AppText::po(800, 13, ui::colors::white));
    badge->setFixedSize(36, 36);
    badge->setAlignment(Qt::AlignCenter);
    badge->setStyleSheet(u"background: "_s + look.colour + u"; border-radius: 10px;"_s);
    if (method == core::payment_method::cash)
        badge->setPixmap(ui::AppIcon::pixmap(QByteArray(ui::icons::banknote), 20, ui::colors::white));
    QLabel *label = ui::styledLabel(core::paymentMethodLabel(method), ui::AppText::po(500, 15));
    label->setObjectName(u"method-label"_s);
    QLabel *mark = ui::styledLabel(QString(), ui::AppText::po(800, 13, ui::colors::white));
    mark->setObjectName(u"method-mark"_s);
    mark->setFixedSize(22, 22);
    mark->setAlignment(Qt::AlignCenter);
    line->addWidget(badge);
    line->addWidget(label, 1);
    line->addWidget(mark);
    internal::fitRowButton(row);
    return row;
}

void showSelected(QPushButton *row, bool selected)
{
    row->setStyleSheet(
        selected ? ui::colors::css(
            u"QPushButton { background: $selectedGround; border: 2px solid $brandViolet; border-radius: 14px; }"_s)
                 : ui::colors::css(u"QPushButton { background: $white; border: 1px solid $line; border-radius: 14px; }"
                                   " QPushButton:hover { background: $hoverGround; }"_s));
    if (auto *label = row->findChild<QLabel *>(u"method-label"_s))
        ui::AppText::po(selected ? 700 : 500, 15).applyTo(label);
    if (auto *mark = row->findChild<QLabel *>(u"method-mark"_s)) {
        mark->setText(selected ? u"✓"_s : QString());
        mark->setStyleSheet(
            selected
                ? ui::colors::css(u"background: $brandViolet; border-radius: 11px;"_s)
                : ui::colors::css(u"background: transparent; border: 2px solid $radioRing; border-radius: 11px;"_s));
    }
}

} // namespace

PaymentScreen::PaymentScreen(app::AppContainer &container, app::Router &router, QString source, CheckoutHooks hooks,
                             QWidget *parent)
    : QWidget(parent)
    , m_container(container)
    , m_router(router)
    , m_source(std::move(source))
    , m_cart(&common::cartForSource(container, m_source))
    , m_recorder(new CheckoutRecorder(container, router, *m_cart, std::move(hooks), this))
    , m_loyaltyTiers(container.loyaltyTiersProvider())
{
    const l10n::AppLocalizations &texts = l10n::AppLocalizations::of();
    setObjectName(u"PaymentScreen"_s);

    auto *content = new QWidget;
    content->setObjectName(u"PaymentView"_s);
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(24, 8, 24, 24);
    column->setSpacing(14);
    column->addWidget(buildAmountCard());
    m_cashSlot = new QVBoxLayout;
    m_cashSlot->setContentsMargins(0, 0, 0, 0);
    column->addLayout(m_cashSlot);
    column->addWidget(internal::capsCaption(texts.paymentChooseMethod()));
    column->addWidget(buildMethods());
    m_feesSlot = new QVBoxLayout;
    m_feesSlot->setContentsMargins(0, 0, 0, 0);
    column->addLayout(m_feesSlot);
    auto *links = new QHBoxLayout;
    m_split = internal::linkButton(texts.paymentSplitLink(), u"payment-split"_s);
    m_payLater = internal::linkButton(texts.paymentPayLaterLink(), u"payment-pay-later"_s);
    connect(m_split, &QPushButton::clicked, this, &PaymentScreen::openSplit);
    connect(m_payLater, &QPushButton::clicked, this, &PaymentScreen::openPayLater);
    links->addWidget(m_split);
    links->addStretch(1);
    links->addWidget(m_payLater);
    column->addLayout(links);
    column->addStretch(1);

    QScrollArea *scroll = internal::pageScroll(content);

    auto *topBar = new ui::AppTopBar(texts.paymentTitle());
    topBar->setObjectName(u"payment-top-bar"_s);
    topBar->setOnBack([this] { back(); });
    m_back = topBar->backButton();

    m_confirm = internal::kindButton(texts.paymentConfirm(), ui::buttonKind::primary);
    m_confirm->setObjectName(u"payment-confirm"_s);
    m_confirm->setMinimumHeight(54);
    ui::AppText::po(800, 16, ui::colors::white).applyTo(m_confirm);
    connect(m_confirm, &QPushButton::clicked, this, &PaymentScreen::confirm);

    auto *page = new QWidget;
    auto *pageColumn = new QVBoxLayout(page);
    pageColumn->setContentsMargins(0, 0, 0, 0);
    pageColumn->setSpacing(0);
    pageColumn->addWidget(topBar);
    pageColumn->addWidget(scroll, 1);
    auto *bottom = new QVBoxLayout;
    bottom->setContentsMargins(24, 8, 24, 20);
    bottom->addWidget(m_confirm);
    pageColumn->addLayout(bottom);

    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *centred = new ui::DesktopPage(page);
    centred->setMaxContentWidth(kColumnWidth);
    outer->addWidget(centred);

    connect(m_cart, &common::CartController::stateChanged, this, &PaymentScreen::refresh);
    connect(m_recorder, &CheckoutRecorder::busyChanged, this, &PaymentScreen::applyBusy);
    // The next article scanned while the sale is paid, here or in a sheet opened here
    // (the split, a later payment, a fee), joins the sale.
    ui::ScannerInput::receiveIn(
        this, [this](const QString &code) { takeScan(code); }, ui::ScannerInput::Reach::pageAndItsSurfaces);
    refresh();
}

PaymentScreen::~PaymentScreen() = default;

QWidget *PaymentScreen::buildAmountCard()
{
    auto *body = new QWidget;
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(0, 4, 0, 4);
    column->setSpacing(6);
    column->addWidget(internal::capsCaption(l10n::AppLocalizations::of().paymentAmountDue()), 0, Qt::AlignHCenter);
    m_amount = new ui::AmountText(0, 38, 20, ui::colors::brandViolet);
    m_amount->setObjectName(u"payment-amount"_s);
    column->addWidget(m_amount, 0, Qt::AlignHCenter);
    m_itemCount = ui::styledLabel(QString(), ui::AppText::po(500, 13, ui::colors::mutedGrey));
    m_itemCount->setObjectName(u"payment-item-count"_s);
    column->addWidget(m_itemCount, 0, Qt::AlignHCenter);
    return new ui::AppCard(body, 20);
}

QWidget *PaymentScreen::buildMethods()
{
    auto *rows = new QWidget;
    auto *column = new QVBoxLayout(rows);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    for (const QString &method : rowMethods()) {
        QPushButton *row = methodRow(method);
        connect(row, &QPushButton::clicked, this, [this, method] { chooseMethod(method); });
        row->installEventFilter(this);
        m_methodRows.append(row);
        column->addWidget(row);
    }
    // Up and Down go from method to method, as Tab and Shift+Tab do.
    internal::moveWithArrows({m_methodRows.cbegin(), m_methodRows.cend()}, Qt::Vertical, false);
    return rows;
}

void PaymentScreen::chooseMethod(const QString &method)
{
    const bool byPointer = std::exchange(m_methodClicked, false);
    if (isBusy() || !m_cart)
        return;
    m_cart->setPaymentMethod(method);
    if (byPointer)
        return;
    // Chosen from the keyboard: on to the next step at once, the cash handed over for
    // cash, else "Confirmer" (which, for mobile money, opens its page).
    if (method == core::payment_method::cash && m_cashCard)
        focusCashReceived(false);
    else if (m_confirm->isEnabled())
        m_confirm->setFocus(Qt::TabFocusReason);
}

bool PaymentScreen::eventFilter(QObject *watched, QEvent *event)
{
    // A method row's click that comes from the mouse: the keyboard stays where it is.
    if (event->type() == QEvent::MouseButtonRelease && m_methodRows.contains(qobject_cast<QPushButton *>(watched))) {
        m_methodClicked = true;
        QTimer::singleShot(0, this, [this] { m_methodClicked = false; });
    }
    return QWidget::eventFilter(watched, event);
}

void PaymentScreen::orderTabs()
{
    // The card of the cash and the fees' card are made afresh after the rest of the
    // page: Tab takes every control where it shows, from the top down.
    QList<QWidget *> order{m_back};
    if (m_cashCard)
        order.append(m_cashCard->tabStops());
    for (QPushButton *row : std::as_const(m_methodRows))
        order.append(row);
    if (auto *fees = qobject_cast<SaleFeesSection *>(m_fees.data()))
        order.append(fees->tabStops());
    order.append({m_split, m_payLater, m_confirm});
    for (qsizetype i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(order.at(i - 1), order.at(i));
}

void PaymentScreen::refresh()
{
    if (!m_cart)
        return;
    const core::Cart &cart = m_cart->state();
    m_amount->setAmount(cart.total());
    m_itemCount->setText(l10n::AppLocalizations::of().paymentItemCount(cart.itemCount()));
    const QList<QString> methods = rowMethods();
    for (qsizetype i = 0; i < m_methodRows.size(); ++i)
        showSelected(m_methodRows[i], methods[i] == cart.paymentMethod());
    refreshCashCard();
    refreshFees();
    applyBusy();
    orderTabs();
}

void PaymentScreen::refreshCashCard()
{
    const core::Cart &cart = m_cart->state();
    const bool cash = cart.paymentMethod() == core::payment_method::cash;
    if (!cash) {
        if (m_cashCard) {
            m_cashCard->hide();
            m_cashCard->deleteLater();
            m_cashCard = nullptr;
        }
        return;
    }
    if (m_cashCard && m_cashCardDue == cart.total())
        return;
    QWidget *focused = QApplication::focusWidget();
    const bool typing = m_cashCard && focused && m_cashCard->isAncestorOf(focused);
    if (m_cashCard) {
        m_cashCard->hide();
        m_cashCard->deleteLater();
    }
    // Made afresh for a new amount due, its field filled from the amount kept here.
    m_cashCardDue = cart.total();
    m_cashCard = new CashReceivedCard(cart.total(), m_cashReceived,
                                      [this](std::optional<qint64> received) { m_cashReceived = received; });
    connect(m_cashCard->field()->lineEdit(), &QLineEdit::returnPressed, this, &PaymentScreen::confirm);
    m_cashSlot->addWidget(m_cashCard);
    if (typing)
        focusCashReceived(false);
}

void PaymentScreen::refreshFees()
{
    const core::Cart &cart = m_cart->state();
    std::pair<qint64, QList<core::AppliedSaleFee>> shown{cart.netTotal(), cart.appliedFees()};
    const bool busy = isBusy();
    if (m_fees && m_feesShown == shown && m_fees->property("busy").toBool() == busy)
        return;
    if (m_fees) {
        // Later: the click that changed the fees may still be running in the old card.
        m_fees->hide();
        m_fees->deleteLater();
        m_fees = nullptr;
    }
    SaleFeesActions actions;
    if (!busy) {
        actions.add = [this] { editFee(std::nullopt); };
        actions.edit = [this](qsizetype index) { editFee(index); };
        actions.remove = [this](qsizetype index) { removeFee(index); };
    }
    m_fees = new SaleFeesSection(shown.first, shown.second, std::move(actions));
    m_fees->setProperty("busy", busy);
    m_feesShown = std::move(shown);
    m_feesSlot->addWidget(m_fees);
}

void PaymentScreen::applyBusy()
{
    const bool busy = isBusy();
    for (QPushButton *row : std::as_const(m_methodRows))
        row->setEnabled(!busy);
    m_split->setEnabled(!busy);
    m_payLater->setEnabled(!busy);
    // A method without a row (a cart left as "credit" or "split") is never confirmed
    // as such: those sales go through their own sheets.
    const bool known = m_cart && rowMethods().contains(m_cart->state().paymentMethod());
    internal::setInert(m_confirm, busy || !known);
    if (m_fees && m_fees->property("busy").toBool() != busy)
        refreshFees();
}

void PaymentScreen::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // The cashier types the cash handed over first of all; later, once the window has
    // taken the page in.
    QTimer::singleShot(0, this, [this] {
        if (isVisible())
            focusCashReceived(false);
    });
}

void PaymentScreen::focusCashReceived(bool selectText)
{
    if (!m_cashCard)
        return;
    QLineEdit *field = m_cashCard->field()->lineEdit();
    field->setFocus(Qt::OtherFocusReason);
    if (selectText)
        field->selectAll();
}

void PaymentScreen::takeScan(const QString &code)
{
    QWidget *focused = QApplication::focusWidget();
    QWidget *anchor = focused ? focused : this;
    if (!m_cart) {
        ui::SnackBar::showMessage(anchor, l10n::AppLocalizations::of().scanNotUsedHere());
        return;
    }
    // What is recorded is the sale as the page shows it when the payment is confirmed:
    // once the cheque's reference is asked for, and while the sale is written, an
    // article scanned would show on the page and be left out of the sale.
    if (isBusy() || m_askingReference) {
        ui::SnackBar::showMessage(anchor, l10n::AppLocalizations::of().scanWhilePaying());
        return;
    }
    joinSale(anchor, m_container.activeProductsProvider()->value(), *m_cart, code);
}

void PaymentScreen::keyPressEvent(QKeyEvent *event)
{
    // Text typed while a button of the page has the keyboard: a scan meant for the
    // till. Back there, the search field takes this key and the ones that follow.
    QWidget *focused = QApplication::focusWidget();
    if (internal::writesText(event) && focused && isAncestorOf(focused) && !internal::takesText(focused)
        && m_source != u"service"_s && !isBusy() && m_router.pop()) {
        internal::passOn(event);
        return;
    }
    QWidget::keyPressEvent(event);
}

bool PaymentScreen::stillShown() const
{
    return m_recorder->stillShown();
}

void PaymentScreen::back()
{
    if (!m_router.pop())
        m_router.go(common::homeRouteForSaleKind(
            core::cartKindCode(m_cart ? m_cart->state().kind() : core::CartKind::product)));
}

void PaymentScreen::confirm()
{
    if (isBusy() || !m_cart)
        return;
    const core::Cart cart = m_cart->state();
    const QString method = cart.paymentMethod();
    if (!rowMethods().contains(method))
        return;
    if (core::isMobileMoney(method)) {
        m_router.push(u"/checkout/mobile-money?source="_s + m_source);
        return;
    }
    if (method == core::payment_method::cheque) {
        const l10n::AppLocalizations &texts = l10n::AppLocalizations::of();
        m_askingReference = true;
        const auto asked = ui::TextInputDialog::ask(this,
                                                    {.title = texts.paymentChequeTitle(),
                                                     .placeholder = texts.paymentChequeReference(),
                                                     .confirmLabel = texts.paymentConfirm()});
        core::whenFinished(asked, this, [this](QFuture<std::optional<QString>> done) {
            m_askingReference = false;
            const std::optional<QString> reference = done.result();
            if (!reference || reference->isEmpty() || !stillShown() || isBusy())
                return;
            // The cart as it stands, which the page shows: the one the cheque pays.
            SaleRecordingPlan plan;
            plan.options.paymentReference = *reference;
            m_recorder->record(std::move(plan));
        });
        return;
    }
    // Change is given back only for cash: a card sale never shows an amount to return.
    data::CreateSaleOptions options;
    if (method == core::payment_method::cash) {
        // Money that never came in must not be recorded as paid (the drawer's expected
        // total would count it): a shortfall goes through a split or a later payment.
        // An empty field means the exact amount; a text that is no whole amount means none.
        // The field already says why under it.
        if (m_cashCard && !m_cashCard->field()->error().isEmpty()) {
            focusCashReceived(true);
            return;
        }
        if (m_cashReceived && *m_cashReceived < cart.total()) {
            ui::SnackBar::showMessage(
                this,
                l10n::AppLocalizations::of().paymentCashShort(core::Ariary::format(cart.total() - *m_cashReceived)));
            focusCashReceived(true);
            return;
        }
        options.cashReceived = m_cashReceived;
    }
    m_recorder->record({.cart = cart, .options = options});
}

void PaymentScreen::openSplit()
{
    if (isBusy() || !m_cart)
        return;
    core::whenFinished(showSplitPaymentSheet(this, m_cart->state().total(), m_cart), this,
                       [this](QFuture<std::optional<QList<core::PaymentPart>>> done) {
                           const auto parts = done.result();
                           if (!parts || parts->isEmpty() || !stillShown())
                               return;
                           recordSplit(*parts);
                       });
}

void PaymentScreen::recordSplit(const QList<core::PaymentPart> &parts)
{
    if (isBusy() || parts.isEmpty())
        return;
    if (parts.size() == 1) {
        // One part is no split: an ordinary sale of that part's method.
        const QString method = parts.first().method();
        m_recorder->record({.prepare = [method](common::CartController &cart) { cart.setPaymentMethod(method); }});
        return;
    }
    SaleRecordingPlan plan;
    plan.options.split = parts;
    m_recorder->record(std::move(plan));
}

void PaymentScreen::openPayLater()
{
    if (isBusy() || !m_cart)
        return;
    const core::Cart cart = m_cart->state();
    // The sheet prices the sale for each customer picked, and the sale is recorded at
    // the rate of that price: the debt the cashier reads out is the one stored. The sale
    // priced is the one of the moment: an article scanned meanwhile counts.
    const PayLaterSources sources{.activeCustomers = m_container.activeCustomersProvider(),
                                  .customers = m_container.customersRepositoryProvider(),
                                  .clock = m_container.clockProvider(),
                                  .priceFor = [sale = m_cart, cart, customers = m_container.customersRepositoryProvider(),
                                               tiers = m_loyaltyTiers](const data::Customer &customer) {
                                      return creditSalePrice(sale ? sale->state() : cart, customer, *customers,
                                                             tiers.get());
                                  }};
    auto open = [this, sources](std::optional<data::Customer> customer) {
        if (!stillShown() || !m_cart)
            return;
        core::whenFinished(showPayLaterSheet(this, m_cart->state().total(), std::move(customer), sources, m_cart), this,
                           [this](QFuture<std::optional<PayLaterResult>> done) {
                               const std::optional<PayLaterResult> result = done.result();
                               if (!result || !stillShown() || isBusy() || !m_cart)
                                   return;
                               recordPayLater(*result);
                           });
    };
    if (!cart.customerId()) {
        open(std::nullopt);
        return;
    }
    ui::runAction(this, m_container.customersRepositoryProvider()->getCustomer(*cart.customerId()),
                  [open](const std::optional<data::Customer> &customer) { open(customer); });
}

void PaymentScreen::recordPayLater(const PayLaterResult &result)
{
    const data::Customer customer = result.customer;
    const qint64 loyaltyRate = result.loyaltyPercentBp;
    SaleRecordingPlan plan{
        .prepare = [](common::CartController &cart) { cart.setPaymentMethod(core::payment_method::credit); },
        .adjust = [customer, loyaltyRate](
                      const core::Cart &cart) { return cart.withCustomer(customer.id, loyaltyRate, customer.name); },
        .restoreMethodOnFailure = true,
    };
    plan.options.customerId = customer.id;
    plan.options.customerName = customer.name;
    plan.options.downPayment = result.downPayment;
    plan.options.dueDate = result.dueDate;
    m_recorder->record(std::move(plan));
}

void PaymentScreen::editFee(std::optional<qsizetype> index)
{
    if (isBusy() || !m_cart)
        return;
    const core::Cart cart = m_cart->state();
    std::optional<core::SaleFee> fee;
    if (index && *index >= 0 && *index < cart.fees().size())
        fee = cart.fees().at(*index);
    const bool card = cart.paymentMethod() == core::payment_method::carte;
    core::whenFinished(editSaleFee(this, fee, cart.netTotal(), card, m_cart), this,
                       [this, index](QFuture<std::optional<core::SaleFee>> done) {
                           const std::optional<core::SaleFee> typed = done.result();
                           if (!typed || !stillShown() || isBusy() || !m_cart)
                               return;
                           QList<core::SaleFee> fees = m_cart->state().fees();
                           if (!index)
                               fees.append(*typed);
                           else if (*index >= 0 && *index < fees.size())
                               fees[*index] = *typed;
                           m_cart->setFees(fees);
                           focusConfirm();
                       });
}

void PaymentScreen::removeFee(qsizetype index)
{
    if (isBusy() || !m_cart)
        return;
    QList<core::SaleFee> fees = m_cart->state().fees();
    if (index < 0 || index >= fees.size())
        return;
    fees.removeAt(index);
    m_cart->setFees(fees);
    focusConfirm();
}

void PaymentScreen::focusConfirm()
{
    // The fees' card is made afresh with the fees: the control that changed them has
    // gone, and the sale is what comes next. The sheet that closes gives the keyboard
    // back to where its page put it.
    m_confirm->setFocus(Qt::TabFocusReason);
}

} // namespace korvi::cashier
