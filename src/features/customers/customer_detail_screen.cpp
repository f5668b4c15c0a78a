/*
 * Shows one customer from live sources and refreshes itself whenever they change. buildDetail()
 * creates the fixed widgets once. Each change signal from the six watched sources reruns
 * rebuild(), which finds the customer, recomputes the debt and the tier label and restyles the
 * debt card. rebuild() then calls rebuildSections(), which replaces every row in the scrolling
 * column. A QStackedLayout holds the detail page and, while it is open, the loyalty card page that
 * openCard() adds and closeCard() removes. The collect button is enabled only when m_busy is
 * clear, the debt is at least 1 and a customer was found.
 */
#include "features/customers/customer_detail_screen.h"

#include "core/format/ariary.h"
#include "core/format/french_dates.h"
#include "core/payment/payment_method.h"
#include "features/common/form_widgets.h"
#include "features/customers/customer_figures.h"
#include "features/customers/customers_widgets.h"
#include "features/customers/loyalty_pass_page.h"
#include "features/customers/loyalty_pass_screen.h"
#include "l10n/app_localizations.h"
#include "runtime/container/app_container.h"
#include "runtime/router/router.h"
#include "ui/app_colors.h"
#include "ui/app_icon.h"
#include "ui/app_icons.h"
#include "ui/app_text.h"
#include "ui/app_theme.h"
#include "ui/app_top_bar.h"
#include "ui/desktop_page.h"
#include "ui/icon_tile_button.h"
#include "ui/slim_scroll_bar.h"

#include <QApplication>
#include <QDesktopServices>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedLayout>
#include <QVBoxLayout>

namespace korvi::customers {

using namespace Qt::StringLiterals;

namespace {

// Reads the current value of a live source, or a default-constructed T when none is held.
template<class T>
T valueOr(const std::shared_ptr<core::LiveSource<T>> &source)
{
    // A value not delivered yet, or failed, counts as empty.
    return source->value().hasValue() ? source->value().value() : T();
}

// Wraps a layout in a rounded white card. The style selector uses the card's object name, so the
// border does not spread to the labels inside it. The name also tells one row apart from another.
QWidget *rowCard(QLayout *content, const QString &name)
{
    auto *card = new QWidget;
    card->setObjectName(name);
    card->setAttribute(Qt::WA_StyledBackground);
    card->setStyleSheet(u"#%1 { background: %2; border: 1px solid %3; border-radius: 14px; }"_s.arg(
        name, ui::colors::white.name(), ui::colors::line.name()));
    card->setLayout(content);
    content->setContentsMargins(16, 12, 16, 12);
    return card;
}

// The muted line that stands in for a section with no rows.
QLabel *emptyLine(const QString &text, const QString &name)
{
    return internal::text(text, 500, 14, ui::colors::mutedGrey, name);
}

// Pads to two digits: 5 gives "05" and 12 gives "12". rightJustified does not truncate here, so a
// longer number stays whole.
QString twoDigits(int value)
{
    return QString::number(value).rightJustified(2, u'0');
}

} // namespace

// m_unpaid, m_payments and m_sales are fetched with m_customerId. This works because m_customerId
// is declared, and so initialized, before them. Moving it after them in the class would pass an id
// that is not yet set.
CustomerDetailScreen::CustomerDetailScreen(app::AppContainer &container, app::Router &router, QString customerId,
                                           QWidget *parent)
    : QWidget(parent)
    , m_container(container)
    , m_router(router)
    , m_customerId(std::move(customerId))
    , m_customers(container.activeCustomersProvider())
    , m_unpaid(container.customerUnpaidSalesProvider(m_customerId))
    , m_payments(container.customerPaymentsProvider(m_customerId))
    , m_tiers(container.loyaltyTiersProvider())
    , m_spend(container.customerSpendProvider())
    , m_sales(container.customerSalesProvider(m_customerId))
    , m_openSession(container.openSessionProvider())
{
    setObjectName(u"CustomerDetailScreen"_s);
    m_pages = new QStackedLayout(this);
    m_detail = buildDetail();
    m_pages->addWidget(m_detail);
    m_detail->setFocusPolicy(Qt::StrongFocus);
    // Escape and Alt+Left act only while the detail page holds focus. showEvent() gives it that
    // focus.
    internal::addBackKeys(m_detail, [this] { goBack(); });

    // m_openSession is not in this list. A session change does not redraw the screen, because its
    // value is read only when a payment is recorded.
    for (core::LiveSourceBase *source : std::initializer_list<core::LiveSourceBase *>{
             m_customers.get(), m_unpaid.get(), m_payments.get(), m_tiers.get(), m_spend.get(), m_sales.get()})
        connect(source, &core::LiveSourceBase::changed, this, &CustomerDetailScreen::rebuild);
    // The first pass shows whatever the sources already hold. A source that has not delivered
    // counts as empty.
    rebuild();
}

CustomerDetailScreen::~CustomerDetailScreen() = default;

void CustomerDetailScreen::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Escape and Alt+Left answer at once, before anything was clicked.
    QWidget *focused = QApplication::focusWidget();
    // Focus moves only when it is outside this screen, so a child that already holds focus keeps
    // it.
    if (!focused || !isAncestorOf(focused))
        m_pages->currentWidget()->setFocus();
}

// Builds the widgets that never change. Texts, colours and visibility that depend on data are set
// later by rebuild().
QWidget *CustomerDetailScreen::buildDetail()
{
    const l10n::AppLocalizations &texts = l10n::AppLocalizations::of();
    m_topBar = new ui::AppTopBar(texts.customersTitle());
    m_topBar->setOnBack([this] { goBack(); });
    m_topBar->backButton()->setObjectName(u"customer-back"_s);
    m_callButton = new ui::IconTileButton(QByteArray(ui::icons::phone), 40, 20);
    m_callButton->setObjectName(u"customer-call"_s);
    m_callButton->setIconColor(ui::colors::brandViolet);
    connect(m_callButton, &QAbstractButton::clicked, this, [this] {
        // telLink() gives none for a phone with no digits, so the click then does nothing.
        if (const std::optional<QUrl> link = telLink(m_customer ? m_customer->phone : std::nullopt))
            QDesktopServices::openUrl(*link);
    });
    m_topBar->setTrailing(m_callButton);

    m_cardButton = common::kindButton(texts.customerLoyaltyCard(), "", u"customer-loyalty-card"_s);
    m_cardButton->setIcon(QIcon(ui::AppIcon::pixmap(QByteArray(ui::icons::creditCard), 20, ui::colors::white)));
    m_cardButton->setIconSize(QSize(20, 20));
    m_cardButton->setStyleSheet(u"QPushButton { background: %1; color: %2; border: none; border-radius: 14px; }"_s.arg(
        ui::colors::loyaltyOrange.name(), ui::colors::white.name()));
    connect(m_cardButton, &QPushButton::clicked, this, &CustomerDetailScreen::openCard);

    m_debtCard = new QWidget;
    m_debtCard->setObjectName(u"customer-debt-card"_s);
    m_debtCard->setAttribute(Qt::WA_StyledBackground);
    auto *debt = new QVBoxLayout(m_debtCard);
    debt->setContentsMargins(18, 14, 18, 14);
    debt->setSpacing(2);
    // The caption is uppercased once here. rebuild() changes only its style.
    m_debtCaption = new QLabel(texts.customerDebtLabel().toUpper());
    m_debtAmount = new QLabel;
    m_debtAmount->setObjectName(u"customer-debt"_s);
    debt->addWidget(m_debtCaption);
    debt->addWidget(m_debtAmount);

    m_collect = common::kindButton(texts.customerCollect(), ui::buttonKind::primary, u"customer-collect"_s);
    connect(m_collect, &QPushButton::clicked, this, &CustomerDetailScreen::collect);

    auto *sectionsHolder = new QWidget;
    m_sections = new QVBoxLayout(sectionsHolder);
    m_sections->setContentsMargins(0, 4, 0, 16);
    m_sections->setSpacing(8);
    auto *scroll = new QScrollArea;
    scroll->setObjectName(u"customer-sections"_s);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidget(sectionsHolder);
    // Both the scroll area and its viewport are made transparent, so the row cards sit on the page
    // colour.
    scroll->setStyleSheet(u"QScrollArea, QScrollArea > QWidget > QWidget { background: transparent; }"_s);
    ui::useSlimScrollBar(scroll);

    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(20, 8, 20, 0);
    column->setSpacing(12);
    column->addWidget(m_cardButton);
    column->addWidget(m_debtCard);
    column->addWidget(m_collect);
    // Stretch 1 gives the scrolling sections all the height left below the fixed controls.
    column->addWidget(scroll, 1);

    auto *page = new QWidget;
    auto *outer = new QVBoxLayout(page);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    outer->addWidget(new ui::DesktopPage(internal::topBarRow(m_topBar)));
    outer->addWidget(new ui::DesktopPage(content), 1);
    return page;
}

// Recomputes every derived field and then redraws the sections. The lookup scans the whole active
// list, and the last entry with a matching id wins. When no entry matches, m_customer stays empty,
// which hides the call and card buttons and disables collection.
void CustomerDetailScreen::rebuild()
{
    const l10n::AppLocalizations &texts = l10n::AppLocalizations::of();
    m_customer.reset();
    for (const data::Customer &customer : valueOr(m_customers)) {
        if (customer.id == m_customerId)
            m_customer = customer;
    }
    const QList<core::UnpaidSale> unpaid = valueOr(m_unpaid);
    m_debt = core::debtTotal(unpaid);
    // A customer absent from the spend map counts as having spent 0.
    const qint64 spent = valueOr(m_spend).value(m_customerId, 0);
    m_tierLabel = customers::tierLabel(core::tierFor(spent, valueOr(m_tiers)));

    const bool hasPhone = m_customer && m_customer->phone && !m_customer->phone->isEmpty();
    m_topBar->setTitle(m_customer ? m_customer->name : texts.customersTitle());
    m_topBar->setSubtitle(hasPhone ? *m_customer->phone : QString());
    // hasPhone is tested first, so m_customer->phone is read only when it exists. A phone with no
    // digits at all, such as "abc", hides the button.
    m_callButton->setVisible(hasPhone && telLink(m_customer->phone).has_value());
    m_cardButton->setVisible(m_customer.has_value());

    // The same threshold of 1 as in collect() and setBusy(), so a debt of 0 or less shows the
    // white card and blocks collection.
    const bool owes = m_debt >= 1;
    m_debtCard->setStyleSheet(u"#customer-debt-card { background: %1; border: 1px solid %2; border-radius: 16px; }"_s.arg(
        owes ? ui::colors::brandViolet.name() : ui::colors::white.name(),
        owes ? ui::colors::brandViolet.name() : ui::colors::line.name()));
    ui::AppText::po(700, 12, owes ? ui::colors::lightViolet : ui::colors::mutedGrey, std::nullopt, 0.8)
        .applyTo(m_debtCaption);
    ui::AppText::po(800, 28, owes ? ui::colors::white : ui::colors::ink).applyTo(m_debtAmount);
    m_debtAmount->setText(core::Ariary::format(m_debt));
    // Keeps the same rule as setBusy(), so a refresh during a collection does not re-enable the
    // button.
    m_collect->setEnabled(!m_busy && owes && m_customer.has_value());
    rebuildSections();
}

void CustomerDetailScreen::rebuildSections()
{
    const l10n::AppLocalizations &texts = l10n::AppLocalizations::of();
    // takeAt(0) until it returns null empties the layout of every item, including spacings and the
    // final stretch. Old widgets are deleted later, through the event loop.
    while (QLayoutItem *item = m_sections->takeAt(0)) {
        if (QWidget *old = item->widget())
            old->deleteLater();
        delete item;
    }
    const QList<core::LoyaltyTier> tiers = valueOr(m_tiers);
    // The loyalty card is omitted entirely when no tiers are defined.
    if (!tiers.isEmpty())
        m_sections->addWidget(loyaltySection(valueOr(m_spend).value(m_customerId, 0), tiers));

    m_sections->addSpacing(6);
    m_sections->addWidget(internal::sectionTitle(texts.customerUnpaidSection()));
    // openSales() drops only sales whose remaining amount is exactly 0. Overpaid sales stay
    // listed.
    const QList<core::UnpaidSale> open = openSales(valueOr(m_unpaid));
    for (const core::UnpaidSale &sale : open)
        m_sections->addWidget(unpaidRow(sale));
    if (open.isEmpty())
        m_sections->addWidget(emptyLine(texts.customerUpToDate(), u"customer-up-to-date"_s));

    m_sections->addSpacing(6);
    m_sections->addWidget(internal::sectionTitle(texts.customerPaymentsSection()));
    const QList<data::SalePayment> payments = valueOr(m_payments);
    for (const data::SalePayment &payment : payments)
        m_sections->addWidget(paymentRow(payment));
    if (payments.isEmpty())
        m_sections->addWidget(emptyLine(texts.customerNoPayment(), u"customer-no-payment"_s));

    m_sections->addSpacing(6);
    m_sections->addWidget(internal::sectionTitle(texts.customerPurchasesSection()));
    const QList<data::Sale> purchases = valueOr(m_sales);
    for (const data::Sale &sale : purchases)
        m_sections->addWidget(purchaseRow(sale));
    if (purchases.isEmpty())
        m_sections->addWidget(emptyLine(texts.customerNoPurchase(), u"customer-no-purchase"_s));
    m_sections->addStretch(1);
}

// Shows the tier label, the total spent and, when a higher tier exists, the amount still needed.
// For example, a threshold of 50000 with 32000 spent shows 18000. The style set after rowCard()
// replaces the plain border with a thicker violet one.
QWidget *CustomerDetailScreen::loyaltySection(qint64 spent, const QList<core::LoyaltyTier> &tiers) const
{
    const l10n::AppLocalizations &texts = l10n::AppLocalizations::of();
    auto *column = new QVBoxLayout;
    column->setSpacing(4);
    column->addWidget(internal::sectionTitle(texts.customerLoyaltySection()));
    column->addWidget(internal::text(m_tierLabel.value_or(texts.customerNoTier()), 700, 16, ui::colors::brandViolet,
                                     u"customer-tier"_s));
    column->addWidget(internal::text(texts.customerTotalSpent() + u" : "_s + core::Ariary::format(spent), 500, 13,
                                     ui::colors::bodyGrey, u"customer-spent"_s));
    if (const std::optional<core::LoyaltyTier> next = core::nextTierFor(spent, tiers)) {
        column->addWidget(internal::text(texts.loyaltyNextTier(core::Ariary::format(next->threshold - spent), next->name),
                                         600, 13, ui::colors::ink, u"customer-next-tier"_s));
    }
    QWidget *card = rowCard(column, u"customer-loyalty"_s);
    card->setStyleSheet(u"#customer-loyalty { background: %1; border: 1.5px solid %2; border-radius: 14px; }"_s.arg(
        ui::colors::white.name(), ui::colors::brandViolet.name()));
    return card;
}

QWidget *CustomerDetailScreen::unpaidRow(const core::UnpaidSale &sale) const
{
    const l10n::AppLocalizations &texts = l10n::AppLocalizations::of();
    auto *column = new QVBoxLayout;
    column->setSpacing(3);
    auto *head = new QHBoxLayout;
    head->addWidget(internal::text(texts.receiptNumberShort(sale.receiptNumber), 700, 15, ui::colors::ink), 1);
    head->addWidget(internal::text(core::frMediumDate(sale.soldAt), 500, 12.5, ui::colors::mutedGrey));
    column->addLayout(head);
    // The due date appears only when the sale has one. It is compared with the clock's full date
    // and time, so a due moment earlier today is already overdue and turns red.
    if (sale.dueDate) {
        const QDate due = sale.dueDate->date();
        const bool overdue = *sale.dueDate < m_container.clockProvider()();
        // Day and month are zero-padded by twoDigits(), so day 3 shows as "03". The year is shown
        // as is.
        column->addWidget(internal::text(texts.payLaterDueDateValue(twoDigits(due.day()), twoDigits(due.month()),
                                                                    QString::number(due.year())),
                                         600, 12.5, overdue ? ui::colors::dangerRed : ui::colors::brandViolet,
                                         u"customer-due-"_s + sale.saleId));
    }
    auto *figures = new QHBoxLayout;
    figures->addWidget(internal::text(texts.customerSaleTotal() + u" "_s + core::Ariary::format(sale.total) + u" · "_s
                                          + texts.customerSalePaid() + u" "_s + core::Ariary::format(sale.paid),
                                      500, 12.5, ui::colors::bodyGrey),
                       1);
    // A sale paid beyond its total shows an "overpaid" badge in place of the remaining amount.
    if (sale.paid > sale.total) {
        QLabel *badge = internal::text(texts.customerOverpaid(), 700, 11, ui::colors::white,
                                       u"customer-overpaid-"_s + sale.saleId);
        badge->setStyleSheet(u"QLabel { background: %1; border-radius: 8px; padding: 2px 8px; }"_s.arg(
            ui::colors::dangerRed.name()));
        figures->addWidget(badge);
    } else {
        figures->addWidget(internal::text(core::Ariary::format(sale.remaining()), 800, 15, ui::colors::dangerRed,
                                          u"customer-remaining-"_s + sale.saleId));
    }
    column->addLayout(figures);
    // The object name carries the sale id, which makes each row's name distinct.
    return rowCard(column, u"customer-unpaid-"_s + sale.saleId);
}

QWidget *CustomerDetailScreen::paymentRow(const data::SalePayment &payment) const
{
    auto *row = new QHBoxLayout;
    auto *lines = new QVBoxLayout;
    lines->setSpacing(1);
    lines->addWidget(internal::text(core::frMediumDate(payment.paidAt), 600, 14, ui::colors::ink));
    lines->addWidget(internal::text(core::paymentMethodLabel(payment.method), 500, 12.5, ui::colors::mutedGrey));
    row->addLayout(lines, 1);
    row->addWidget(internal::text(core::Ariary::format(payment.amount), 800, 15, ui::colors::successText));
    return rowCard(row, u"customer-payment-"_s + payment.id);
}

QWidget *CustomerDetailScreen::purchaseRow(const data::Sale &sale) const
{
    const l10n::AppLocalizations &texts = l10n::AppLocalizations::of();
    auto *row = new QHBoxLayout;
    auto *lines = new QVBoxLayout;
    lines->setSpacing(1);
    lines->addWidget(internal::text(core::frMediumDate(sale.soldAt), 600, 14, ui::colors::ink));
    lines->addWidget(internal::text(texts.customerPurchaseNumber() + QString::number(sale.receiptNumber), 500, 12.5,
                                    ui::colors::mutedGrey));
    row->addLayout(lines, 1);
    row->addWidget(internal::text(core::Ariary::format(sale.total), 800, 15, ui::colors::ink));
    return rowCard(row, u"customer-purchase-"_s + sale.id);
}

// Only one card page exists at a time, and a second call while it is open does nothing. Focus goes
// to the pass's share button when the page has a pass, otherwise to the page itself.
void CustomerDetailScreen::openCard()
{
    if (!m_customer || m_card)
        return;
    m_card = new LoyaltyPassPage(m_container, m_customer->name, m_customer->id, m_tierLabel, [this] { closeCard(); });
    m_pages->addWidget(m_card);
    m_pages->setCurrentWidget(m_card);
    if (LoyaltyPassScreen *pass = m_card->pass())
        pass->shareButton()->setFocus();
    else
        m_card->setFocus();
}

// m_card is cleared first, so a repeated call returns at the guard. The detail page is shown
// before the card is removed from the stack, and the card is hidden and then deleted later.
void CustomerDetailScreen::closeCard()
{
    if (!m_card)
        return;
    LoyaltyPassPage *card = m_card;
    m_card = nullptr;
    m_pages->setCurrentWidget(m_detail);
    m_pages->removeWidget(card);
    card->hide();
    card->deleteLater();
    // Focus returns to "Encaisser" so that keyboard use carries on from the detail page.
    m_collect->setFocus();
}

void CustomerDetailScreen::goBack()
{
    m_router.pop();
}

// The only place besides rebuild() that sets the collect button's state, and it uses the same
// rule.
void CustomerDetailScreen::setBusy(bool busy)
{
    m_busy = busy;
    m_collect->setEnabled(!busy && m_debt >= 1 && m_customer.has_value());
}

} // namespace korvi::customers
