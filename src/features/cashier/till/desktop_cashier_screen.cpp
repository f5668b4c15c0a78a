#include "features/cashier/till/desktop_cashier_screen.h"

#include "core/cash/daily_closure.h"
#include "core/format/percent_format.h"
#include "core/live/when_finished.h"
#include "data/sound/key_sound.h"
#include "features/common/cart/cart_controller.h"
#include "features/cashier/cashier_widgets.h"
#include "features/cashier/till/cart_panel.h"
#include "features/cashier/till/catalog_pane.h"
#include "features/cashier/parked/parked_sales_actions.h"
#include "features/common/cart/parked_sales_controller.h"
#include "features/cashier/parked/parked_sales_sheet.h"
#include "ui/scanner_input.h"

#include <QApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QShortcut>
#include <QStackedWidget>
#include <QTimer>

namespace korvi::cashier {

using namespace Qt::StringLiterals;

DesktopCashierScreen::DesktopCashierScreen(CashierScreenSources sources, CashierNavigation navigation, QWidget *parent)
    : QWidget(parent)
    , m_sources(std::move(sources))
    , m_navigation(std::move(navigation))
    , m_cart(m_sources.cart)
    , m_parked(m_sources.parked)
    , m_stack(new QStackedWidget)
    , m_midnight(new QTimer(this))
{
    setObjectName(u"desktop-cashier"_s);
    m_till = buildTill();
    m_stack->addWidget(m_till);
    auto *page = new QHBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->addWidget(m_stack);

    m_midnight->setSingleShot(true);
    connect(m_midnight, &QTimer::timeout, this, &DesktopCashierScreen::checkClosure);
    connect(qApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
        if (state == Qt::ApplicationActive)
            checkClosure();
    });

    const auto watch = [this](core::LiveSourceBase *source, auto slot) {
        if (source)
            connect(source, &core::LiveSourceBase::changed, this, slot);
    };
    watch(m_sources.activeProducts.get(), &DesktopCashierScreen::takeProducts);
    watch(m_sources.categories.get(), &DesktopCashierScreen::takeProducts);
    watch(m_sources.openSession.get(), &DesktopCashierScreen::checkClosure);
    if (m_cart)
        connect(m_cart, &common::CartController::stateChanged, this, &DesktopCashierScreen::refreshPanel);
    if (m_parked) {
        connect(m_parked, &common::ParkedSalesController::stateChanged, this, &DesktopCashierScreen::refreshPanel);
        showParkedStorageFailures(this, *m_parked);
    }
    takeProducts();
    checkClosure();
    qApp->installEventFilter(this);
}

DesktopCashierScreen::~DesktopCashierScreen() = default;

QWidget *DesktopCashierScreen::buildTill()
{
    auto *till = new QWidget;
    m_catalog = new CatalogPane;
    CartPanelActions actions{
        .openParked = [this] { if (m_parked && m_cart) showParkedSalesSheet(this, *m_parked, *m_cart); },
        .setPaymentMethod = [this](const QString &method) { if (m_cart) m_cart->setPaymentMethod(method); },
        .line = {
            .decrement = [this](const QString &id) { click(); if (m_cart) m_cart->decrement(id); },
            .increment = [this](const QString &id) { click(); if (m_cart) m_cart->increment(id); },
            .remove = [this](const QString &id) { click(); if (m_cart) m_cart->removeLine(id); },
            .editDiscount = [this](const QString &id) { editLineDiscount(id); },
            .editQuantity = [this](const QString &id) { editLineQty(id); },
        },
        .editLastLineQty = [this] { editLastLineQty(); },
        .park = [this] { park(); },
        .clear = [this] { clear(); },
        .checkout = [this] { click(); validate(); },
        .pickCustomer = [this] { pickCustomer(); },
        .clearCustomer = [this] { if (m_cart) m_cart->clearCustomer(); },
    };
    m_panel = new CartPanel(std::move(actions));
    auto *row = new QHBoxLayout(till);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->addWidget(m_catalog, 1);
    row->addWidget(m_panel);

    connect(m_catalog, &CatalogPane::productClicked, this, &DesktopCashierScreen::addProduct);
    connect(m_catalog, &CatalogPane::searchSubmitted, this, &DesktopCashierScreen::submitSearch);
    connect(m_catalog, &CatalogPane::scanRequested, this, &DesktopCashierScreen::scanBarcode);
    connect(m_catalog, &CatalogPane::fillCatalogueRequested, this, [this] {
        if (m_navigation.fillCatalogue)
            m_navigation.fillCatalogue(this);
    });

    // A click on the till's background or on one of its buttons (which take no focus)
    // leaves the keyboard on the search field: without this the desktop frame around
    // would take it, out of reach of the till's keys, and a surface opened by that
    // click would hand it back there when it closes.
    till->setFocusPolicy(Qt::ClickFocus);
    till->setFocusProxy(m_catalog->searchField());
    // A scan, wherever the keyboard is on the till, is looked up on its own: it replaces
    // what the search held (an earlier code refused, a name half typed) rather than
    // being glued onto it.
    ui::ScannerInput::receiveIn(till, [this](const QString &code) {
        QLineEdit *search = m_catalog->searchField();
        search->setText(code);
        search->setFocus(Qt::OtherFocusReason);
        submitSearch();
    });

    // On the till's page: the keys do nothing while the closing or the code entry
    // stands in its place.
    const auto shortcut = [till](Qt::Key key, auto action) {
        auto *keyShortcut = new QShortcut(QKeySequence(key), till);
        keyShortcut->setContext(Qt::WidgetWithChildrenShortcut);
        QObject::connect(keyShortcut, &QShortcut::activated, till, action);
    };
    shortcut(Qt::Key_F12, [this] { validate(); });
    shortcut(Qt::Key_F7, [this] { park(); });
    shortcut(Qt::Key_F8, [this] { editDiscount(); });
    return till;
}

void DesktopCashierScreen::setAdministrator(bool administrator)
{
    m_catalog->setAdministrator(administrator);
}

void DesktopCashierScreen::takeProducts()
{
    const auto *products = m_sources.activeProducts.get();
    const auto *categories = m_sources.categories.get();
    if (!products || products->value().hasError()) {
        m_catalog->setFailed();
    } else if (products->value().isLoading()) {
        m_catalog->setLoading();
    } else {
        // Categories that failed or still load only take the chips and icons away.
        const QList<data::Category> loaded
            = categories && categories->value().hasValue() ? categories->value().value() : QList<data::Category>();
        m_index = std::make_shared<const CatalogIndex>(products->value().value(), loaded);
        m_catalog->setCatalog(m_index, loaded);
    }
    refreshPanel();
    if (m_submitWhenLoaded && m_index) {
        m_submitWhenLoaded = false;
        submitSearch();
    }
}

void DesktopCashierScreen::refreshPanel()
{
    if (!m_cart)
        return;
    const core::Cart &cart = m_cart->state();
    const qint64 rate = cart.loyaltyPercentBp();
    m_panel->setView({.cart = cart,
                      .catalog = m_index,
                      .parkedCount = m_parked ? m_parked->state().count() : 0,
                      .loyaltyText = rate >= 1 ? core::formatPercentBp(rate) : QString(),
                      .tierName = tierNameFor(rate)});
}

std::optional<QString> DesktopCashierScreen::tierNameFor(qint64 rate) const
{
    const auto *tiers = m_sources.loyaltyTiers.get();
    if (rate <= 0 || !tiers || !tiers->value().hasValue())
        return std::nullopt;
    for (const core::LoyaltyTier &tier : tiers->value().value()) {
        if (tier.percentBp == rate)
            return tier.name;
    }
    return std::nullopt;
}

bool DesktopCashierScreen::showsMandatoryClosure() const
{
    return m_closure && m_stack->currentWidget() == m_closure;
}

void DesktopCashierScreen::checkClosure()
{
    const auto *session = m_sources.openSession.get();
    const bool required = session && session->value().hasValue() && session->value().value().has_value()
        && core::requiresDailyClosure(m_sources.clock(), session->value().value()->openedAt);
    if (required && !m_closure) {
        m_closure = m_navigation.mandatoryClosure ? m_navigation.mandatoryClosure() : new QWidget;
        m_stack->addWidget(m_closure);
        m_stack->setCurrentWidget(m_closure);
    } else if (!required && m_closure) {
        m_stack->setCurrentWidget(m_scanner ? m_scanner.data() : m_till);
        m_stack->removeWidget(m_closure);
        m_closure->deleteLater();
    }
    armMidnight();
}

void DesktopCashierScreen::armMidnight()
{
    // A widget is not rebuilt by itself when the day turns: look again just after
    // midnight, local time. A timer that fires a little early finds no closure due and
    // arms itself again for what is left.
    const QDateTime now = m_sources.clock();
    const QDateTime midnight(now.date().addDays(1), QTime(0, 0), now.timeSpec());
    m_midnight->start(int(qBound<qint64>(0, now.msecsTo(midnight), 24LL * 3600 * 1000) + 200));
}

bool DesktopCashierScreen::event(QEvent *event)
{
    if (event->type() == QEvent::WindowActivate) {
        checkClosure();
        // A sheet or dialog that closes, whoever opened it (the side bar's session
        // badge, the cash report's print dialog), hands the keyboard back to the
        // search field, once the window has given focus back to where it was.
        QTimer::singleShot(0, this, &DesktopCashierScreen::takeKeyboard);
    }
    return QWidget::event(event);
}

void DesktopCashierScreen::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // At once, before the page that is leaving hands the focus on to the next widget
    // of the window; and again once the navigation is over, in case something took it.
    takeKeyboard();
    QTimer::singleShot(0, this, &DesktopCashierScreen::takeKeyboard);
}

bool DesktopCashierScreen::tillShown() const
{
    return isVisible() && m_stack->currentWidget() == m_till && !QApplication::activeModalWidget()
        && !QApplication::activePopupWidget();
}

void DesktopCashierScreen::takeKeyboard()
{
    if (!tillShown())
        return;
    QWidget *focused = QApplication::focusWidget();
    if (focused && m_till->isAncestorOf(focused) && internal::takesText(focused))
        return;
    m_catalog->searchField()->setFocus(Qt::OtherFocusReason);
}

bool DesktopCashierScreen::eventFilter(QObject *watched, QEvent *event)
{
    // Text typed on a control of the till's window that takes none (a button reached
    // with Tab, the product grid, the side bar) goes to the search field: a scan is
    // never lost to a stray Tab, and Tab still moves between the controls.
    if (event->type() != QEvent::KeyPress || !watched->isWidgetType())
        return false;
    auto *target = static_cast<QWidget *>(watched);
    if (target != QApplication::focusWidget() || target->window() != window() || internal::takesText(target))
        return false;
    const auto *key = static_cast<QKeyEvent *>(event);
    if (!internal::writesText(key) || !tillShown())
        return false;
    QLineEdit *search = m_catalog->searchField();
    search->setFocus(Qt::OtherFocusReason);
    // A code refused a moment ago is replaced by what is typed next, as when the search
    // kept the keyboard: leaving it deselected the code.
    if (!m_refusedQuery.isEmpty() && search->text().trimmed() == m_refusedQuery)
        search->selectAll();
    return internal::passOn(key);
}

void DesktopCashierScreen::click()
{
    if (m_sources.keySound)
        m_sources.keySound->tap();
}

bool DesktopCashierScreen::stillShown() const
{
    return isVisible();
}

} // namespace korvi::cashier
