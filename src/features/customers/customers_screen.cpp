/*
 * Builds the customer screen as two stacked pages under a tab row and keeps them in step with two
 * live sources. Each page is in turn a stack of an empty-state text (index 0) and its list (index
 * 1). Clicks, right clicks and keys on the lists end in openCustomer, call or editOrDelete. The
 * edit and delete flows wait on sheets and then run the repository's actions.
 */
#include "features/customers/customers_screen.h"

#include "core/format/ariary.h"
#include "core/numeric/wide_math.h"
#include "data/repositories/customers/customers_repository.h"
#include "features/common/form_widgets.h"
#include "features/customers/customer_actions_sheet.h"
#include "features/customers/customer_card_delegate.h"
#include "features/customers/customer_editor_sheet.h"
#include "features/customers/customer_figures.h"
#include "features/customers/customer_list_model.h"
#include "features/customers/customers_widgets.h"
#include "features/customers/debt_list_model.h"
#include "features/customers/debt_row_delegate.h"
#include "l10n/app_localizations.h"
#include "runtime/container/app_container.h"
#include "runtime/router/router.h"
#include "ui/amount_text.h"
#include "ui/app_card.h"
#include "ui/app_colors.h"
#include "ui/app_icon.h"
#include "ui/app_icons.h"
#include "ui/app_text.h"
#include "ui/app_top_bar.h"
#include "ui/desktop_page.h"
#include "ui/icon_tile_button.h"
#include "ui/page_landing.h"
#include "ui/row_keys.h"
#include "ui/screen_action.h"
#include "ui/slim_scroll_bar.h"
#include "ui/snack_bar.h"

#include <QApplication>
#include <QDesktopServices>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMouseEvent>
#include <QPushButton>
#include <QStackedLayout>
#include <QVBoxLayout>

namespace korvi::customers {

using namespace Qt::StringLiterals;

namespace {

// A borderless list for card delegates. Uniform sizes let the view use one size hint for every
// row. Mouse tracking feeds the hover state that the delegates paint. The custom context menu
// policy turns a right click into customContextMenuRequested, which the "Tous" list uses.
QListView *cardList(const QString &name)
{
    auto *list = new QListView;
    list->setObjectName(name);
    list->setFrameShape(QFrame::NoFrame);
    list->setUniformItemSizes(true);
    list->setMouseTracking(true);
    list->setSelectionMode(QAbstractItemView::NoSelection);
    list->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    list->setContextMenuPolicy(Qt::CustomContextMenu);
    list->setStyleSheet(u"QListView { background: transparent; }"_s);
    ui::useSlimScrollBar(list);
    return list;
}

// The empty-state text of a page, centred and wrapped so that long translations stay inside the
// page.
QLabel *centredText(const QString &text, const QString &name)
{
    QLabel *label = ui::styledLabel(text, ui::AppText::po(500, 15, ui::colors::mutedGrey), name);
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    return label;
}

// %1 is the text colour of an idle tab; %2 and %3 are the fill and text colour of the checked one.
QString tabStyle()
{
    return u"QPushButton { border: none; border-radius: 10px; background: transparent; color: %1; padding: 8px; }"
           " QPushButton:checked { background: %2; color: %3; }"_s.arg(
               ui::colors::mutedGrey.name(), ui::colors::brandViolet.name(), ui::colors::white.name());
}

} // namespace

CustomersScreen::CustomersScreen(app::AppContainer &container, app::Router &router, QWidget *parent)
    : QWidget(parent)
    , m_container(container)
    , m_router(router)
    , m_customers(container.activeCustomersProvider())
    , m_debts(container.customerDebtsProvider())
    , m_topBar(new ui::AppTopBar(l10n::AppLocalizations::of().customersTitle(),
                                 l10n::AppLocalizations::of().customersSubtitle()))
    , m_debtModel(new DebtListModel(this))
    , m_customerModel(new CustomerListModel(this))
{
    const l10n::AppLocalizations &texts = l10n::AppLocalizations::of();
    setObjectName(u"CustomersScreen"_s);
    setFocusPolicy(Qt::StrongFocus);
    // The screen takes the keyboard as it shows, for Escape; then its first control does,
    // which shows it has it.
    new ui::PageLanding(this);
    // The back button and the back keys both pop the router, leaving this route.
    m_topBar->setOnBack([this] { m_router.pop(); });
    m_topBar->backButton()->setObjectName(u"customers-back"_s);
    QPushButton *add = common::kindButton(QString(), ui::buttonKind::primary, u"customers-add"_s);
    add->setFixedSize(40, 40);
    add->setIcon(QIcon(ui::AppIcon::pixmap(QByteArray(ui::icons::plus), 22, ui::colors::white)));
    add->setIconSize(QSize(22, 22));
    add->setToolTip(texts.customersNew());
    connect(add, &QAbstractButton::clicked, this, &CustomersScreen::createCustomer);
    m_topBar->setTrailing(add);

    auto *tabs = new QWidget;
    tabs->setObjectName(u"customers-tabs"_s);
    tabs->setAttribute(Qt::WA_StyledBackground);
    tabs->setStyleSheet(u"#customers-tabs { background: %1; border: 1px solid %2; border-radius: 12px; }"_s.arg(
        ui::colors::white.name(), ui::colors::line.name()));
    auto *tabRow = new QHBoxLayout(tabs);
    tabRow->setContentsMargins(4, 4, 4, 4);
    tabRow->setSpacing(4);
    // labels and names are in tab order, so index i is the page index that setTab shows.
    const QString labels[] = {texts.customersTabToCollect(), texts.customersTabAll()};
    const QString names[] = {u"customers-tab-to-collect"_s, u"customers-tab-all"_s};
    for (int i = 0; i < 2; ++i) {
        auto *button = new QPushButton(labels[i]);
        button->setObjectName(names[i]);
        button->setCheckable(true);
        button->setCursor(Qt::PointingHandCursor);
        button->setStyleSheet(tabStyle());
        ui::AppText::po(700, 14).applyTo(button);
        connect(button, &QPushButton::clicked, this, [this, i] { setTab(i); });
        tabRow->addWidget(button, 1);
        m_tabButtons[i] = button;
    }

    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(20, 8, 20, 16);
    column->setSpacing(14);
    column->addWidget(tabs);
    auto *pagesHolder = new QWidget;
    m_pages = new QStackedLayout(pagesHolder);
    // The pages are added in tab order, so the index of m_pages equals m_tab.
    m_pages->addWidget(buildToCollect());
    m_pages->addWidget(buildAll());
    column->addWidget(pagesHolder, 1);

    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    outer->addWidget(new ui::DesktopPage(internal::topBarRow(m_topBar)));
    outer->addWidget(new ui::DesktopPage(content), 1);
    internal::addBackKeys(this, [this] { m_router.pop(); });

    // The customer list feeds both pages: debt rows take their names and phones from it, so a
    // change there redraws the debts too.
    connect(m_customers.get(), &core::LiveSourceBase::changed, this, [this] {
        showDebts();
        showCustomers();
    });
    connect(m_debts.get(), &core::LiveSourceBase::changed, this, &CustomersScreen::showDebts);
    // setTab runs only once the tab buttons and m_pages exist. The two show calls then fill the
    // pages from whatever the sources hold now, before any changed signal arrives.
    setTab(0);
    showDebts();
    showCustomers();
}

// The debts tab: a violet summary card with the total and the debtor count above the debt list, or
// a centred text in its place when there is no debt. showDebts fills the labels and picks the
// page.
QWidget *CustomersScreen::buildToCollect()
{
    const l10n::AppLocalizations &texts = l10n::AppLocalizations::of();
    auto *summaryBody = new QWidget;
    auto *summary = new QVBoxLayout(summaryBody);
    summary->setContentsMargins(0, 0, 0, 0);
    summary->setSpacing(2);
    summary->addWidget(ui::styledLabel(texts.customersTotalDue().toUpper(),
                                       ui::AppText::po(700, 12, ui::colors::lightViolet, std::nullopt, 0.8)));
    m_totalDue = new ui::AmountText(0, 28, 16, ui::colors::white);
    m_totalDue->setObjectName(u"customers-total-due"_s);
    summary->addWidget(m_totalDue);
    m_debtorCount = ui::styledLabel(QString(), ui::AppText::po(500, 13, ui::colors::lightViolet),
                                    u"customers-debtor-count"_s);
    summary->addWidget(m_debtorCount);
    auto *summaryCard = new ui::AppCard(summaryBody, 18, ui::colors::brandViolet, 16, QColor());

    m_debtList = cardList(u"customers-debts"_s);
    m_debtList->setModel(m_debtModel);
    m_debtList->setItemDelegate(new DebtRowDelegate(m_debtModel, m_debtList));
    // Clicks are handled by the viewport filter in eventFilter, which tells the call area apart
    // from the rest of the card, so no clicked connection is made here.
    m_debtList->viewport()->installEventFilter(this);
    // From the keyboard: Tab reaches the debts, Enter opens the customer of the current
    // one (to collect), as a click on its card does.
    new ui::RowKeys(m_debtList, [this](const QModelIndex &index) {
        if (index.isValid())
            openCustomer(m_debtModel->rowAt(index.row()).customerId);
    });

    auto *listPage = new QWidget;
    auto *column = new QVBoxLayout(listPage);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    column->addWidget(summaryCard);
    column->addWidget(m_debtList, 1);

    auto *page = new QWidget;
    // Index 0 is the no-debt text and index 1 the list; showDebts picks between them by whether
    // any debt exists.
    m_debtPages = new QStackedLayout(page);
    m_debtPages->addWidget(centredText(texts.customersNoDebt(), u"customers-no-debt"_s));
    m_debtPages->addWidget(listPage);
    return page;
}

// The "Tous" tab: a search field over the customer list, which gives way to a centred text when no
// customer is shown.
QWidget *CustomersScreen::buildAll()
{
    const l10n::AppLocalizations &texts = l10n::AppLocalizations::of();
    m_search = common::outlinedField(u"customers-search"_s, texts.customersSearchHint());
    m_search->addAction(QIcon(ui::AppIcon::pixmap(QByteArray(ui::icons::search), 18, ui::colors::mutedGrey)),
                        QLineEdit::LeadingPosition);
    // Every keystroke refilters, then shows the empty text when nothing matches, e.g. a search
    // found in no name.
    connect(m_search, &QLineEdit::textChanged, this, [this](const QString &text) {
        m_customerModel->setSearch(text);
        m_customerPages->setCurrentIndex(m_customerModel->shown().isEmpty() ? 0 : 1);
    });

    m_customerList = cardList(u"customers-all"_s);
    m_customerList->setModel(m_customerModel);
    m_customerList->setItemDelegate(new CustomerCardDelegate(m_customerList));
    m_customerList->viewport()->installEventFilter(this);
    // A plain click opens the customer. Clicks on the "⋯" never reach here, because eventFilter
    // consumes them first.
    connect(m_customerList, &QListView::clicked, this, [this](const QModelIndex &index) {
        if (index.isValid())
            openCustomer(m_customerModel->customerAt(index.row()).id);
    });
    // A right click on a card opens its actions. On empty space, indexAt gives an invalid index
    // and nothing happens.
    connect(m_customerList, &QWidget::customContextMenuRequested, this, [this](const QPoint &at) {
        const QModelIndex index = m_customerList->indexAt(at);
        if (index.isValid())
            editOrDelete(m_customerModel->customerAt(index.row()));
    });
    // From the keyboard: Enter opens the current customer, the Menu key or Shift+F10
    // its actions, as the "⋯" of its card does (a sheet: no menu to hand back).
    new ui::RowKeys(
        m_customerList,
        [this](const QModelIndex &index) {
            if (index.isValid())
                openCustomer(m_customerModel->customerAt(index.row()).id);
        },
        [this](const QModelIndex &index, const QPoint &) -> QMenu * {
            if (index.isValid())
                editOrDelete(m_customerModel->customerAt(index.row()));
            return nullptr;
        });

    auto *lists = new QWidget;
    // Index 0 is the no-match text and index 1 the list, as in buildToCollect.
    m_customerPages = new QStackedLayout(lists);
    m_customerPages->addWidget(centredText(texts.customersNone(), u"customers-none"_s));
    m_customerPages->addWidget(m_customerList);

    auto *page = new QWidget;
    auto *column = new QVBoxLayout(page);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    column->addWidget(m_search);
    column->addWidget(lists, 1);
    return page;
}

// The screen takes the focus only when it is elsewhere or nowhere, so a control inside that
// already has it keeps it.
void CustomersScreen::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Escape and Alt+Left answer at once, before anything was clicked.
    QWidget *focused = QApplication::focusWidget();
    if (!focused || !isAncestorOf(focused))
        setFocus();
}

// Any value but 1 is taken as 0, so the buttons and m_pages never get an index out of range; e.g.
// setTab(5) shows the debts.
void CustomersScreen::setTab(int tab)
{
    m_tab = tab == 1 ? 1 : 0;
    for (int i = 0; i < 2; ++i)
        m_tabButtons[i]->setChecked(i == m_tab);
    m_pages->setCurrentIndex(m_tab);
    // On "Tous" the search field takes the focus, so typing filters at once.
    if (m_tab == 1)
        m_search->setFocus();
}

// Rebuilds the debt rows. Each debt is joined by customer id to the current customer list, its age
// is counted against the container's clock, and its amount is added to the total.
void CustomersScreen::showDebts()
{
    const l10n::AppLocalizations &texts = l10n::AppLocalizations::of();
    // A list not delivered yet counts as empty.
    const QList<data::CustomerDebt> debts = m_debts->value().hasValue() ? m_debts->value().value()
                                                                        : QList<data::CustomerDebt>();
    // A debt whose id has no customer in the list keeps its amount and age. It shows the unknown
    // name and no phone, so no call area is drawn or hit.
    QHash<QString, data::Customer> byId;
    if (m_customers->value().hasValue()) {
        for (const data::Customer &customer : m_customers->value().value())
            byId.insert(customer.id, customer);
    }
    const QDateTime now = m_container.clockProvider()();
    QList<DebtRow> rows;
    rows.reserve(debts.size());
    qint64 total = 0;
    for (const data::CustomerDebt &debt : debts) {
        const auto customer = byId.constFind(debt.customerId);
        const bool known = customer != byId.constEnd();
        rows.append(DebtRow{debt.customerId, known ? customer->name : texts.customersUnknownName(),
                            known ? customer->phone : std::nullopt, debt.amount, debtAgeDays(debt.oldestSoldAt, now)});
        total = core::internal::saturatedAdd(total, debt.amount);
    }
    // setRows does nothing when the rows equal the current ones, so an unchanged source causes no
    // model reset.
    m_debtModel->setRows(std::move(rows));
    m_totalDue->setAmount(total);
    m_debtorCount->setText(texts.customersDebtorCount(debts.size()));
    m_debtPages->setCurrentIndex(debts.isEmpty() ? 0 : 1);
}

// Reloading the customers keeps the current search, since setCustomers refilters with the stored
// query. A list that has not been delivered yet shows the empty text.
void CustomersScreen::showCustomers()
{
    m_customerModel->setCustomers(m_customers->value().hasValue() ? m_customers->value().value()
                                                                  : QList<data::Customer>());
    m_customerPages->setCurrentIndex(m_customerModel->shown().isEmpty() ? 0 : 1);
}

bool CustomersScreen::eventFilter(QObject *watched, QEvent *event)
{
    // The debt list: "Appeler" calls, the rest of the card opens the customer.
    if (watched == m_debtList->viewport() && event->type() == QEvent::MouseButtonRelease) {
        // The debt list takes over every left release on a row, so its own clicked signal is not
        // used.
        auto *mouse = static_cast<QMouseEvent *>(event);
        const QModelIndex index = m_debtList->indexAt(mouse->position().toPoint());
        if (mouse->button() == Qt::LeftButton && index.isValid()) {
            const DebtRow row = m_debtModel->rowAt(index.row());
            // The call area counts only when the row has a non-empty phone, the same test paint
            // uses before drawing the call label; otherwise a release there opens the customer.
            const bool onCall = row.phone && !row.phone->isEmpty()
                                && DebtRowDelegate::callRect(m_debtList->visualRect(index))
                                       .contains(mouse->position().toPoint());
            if (onCall)
                call(row.phone);
            else
                openCustomer(row.customerId);
            // The release is consumed either way, so the view does not act on it as well.
            return true;
        }
    }
    // The customer list: the "⋯" of a card opens its actions, as a right click does.
    if (m_customerList && watched == m_customerList->viewport()
        && (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonRelease
            || event->type() == QEvent::MouseButtonDblClick)) {
        auto *mouse = static_cast<QMouseEvent *>(event);
        const QPoint at = mouse->position().toPoint();
        const QModelIndex index = m_customerList->indexAt(at);
        // Only left-button events inside a card's actions rect are taken; all others fall through
        // to the view.
        if (mouse->button() == Qt::LeftButton && index.isValid()
            && CustomerCardDelegate::actionsRect(m_customerList->visualRect(index)).contains(at)) {
            // Press and double click are eaten too: the card must not open under the sheet.
            if (event->type() == QEvent::MouseButtonRelease)
                editOrDelete(m_customerModel->customerAt(index.row()));
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// The id goes into the route path as it is, e.g. id "c42" pushes "/customers/c42".
void CustomersScreen::openCustomer(const QString &customerId)
{
    m_router.push(u"/customers/"_s + customerId);
}

// When telLink gives none, as for a number without a digit, nothing opens.
void CustomersScreen::call(const std::optional<QString> &phone)
{
    if (const std::optional<QUrl> link = telLink(phone))
        QDesktopServices::openUrl(*link);
}

// The repository is taken before the sheet opens and captured by the callback. A cancelled sheet
// gives no draft, and nothing is created.
void CustomersScreen::createCustomer()
{
    auto repository = m_container.customersRepositoryProvider();
    core::whenFinished(editCustomer(this, std::nullopt), this,
                       [this, repository](QFuture<std::optional<CustomerDraft>> done) {
                           const std::optional<CustomerDraft> draft = done.result();
                           if (!draft)
                               return;
                           ui::runAction(this, repository->createCustomer(draft->name, draft->phone, draft->address,
                                                                          draft->nif));
                       });
}

// The customer is captured by value, so a later edit or delete acts on the customer as it was when
// the sheet opened, even if the list changes meanwhile.
void CustomersScreen::editOrDelete(const data::Customer &customer)
{
    core::whenFinished(chooseCustomerAction(this), this, [this, customer](QFuture<std::optional<QString>> done) {
        const std::optional<QString> action = done.result();
        // Any result other than "edit" or "delete", including none, does nothing.
        if (action == u"edit"_s) {
            auto repository = m_container.customersRepositoryProvider();
            core::whenFinished(editCustomer(this, customer), this,
                               [this, repository, id = customer.id](QFuture<std::optional<CustomerDraft>> edited) {
                                   const std::optional<CustomerDraft> draft = edited.result();
                                   if (draft)
                                       ui::runAction(this, repository->updateCustomer(id, draft->name, draft->phone,
                                                                                      draft->address, draft->nif));
                               });
        } else if (action == u"delete"_s) {
            deleteCustomer(customer.id);
        }
    });
}

// softDeleteIfNoDebt reports whether it deleted. On false, a second call, debtOf, fetches the
// amount owed so that the refusal message can state it through Ariary::format.
void CustomersScreen::deleteCustomer(const QString &customerId)
{
    auto repository = m_container.customersRepositoryProvider();
    ui::runAction(this, repository->softDeleteIfNoDebt(customerId), [this, repository, customerId](bool deleted) {
        const l10n::AppLocalizations &texts = l10n::AppLocalizations::of();
        if (deleted) {
            ui::SnackBar::showMessage(this, texts.customerDeleted());
            return;
        }
        ui::runAction(this, repository->debtOf(customerId), [this](qint64 owed) {
            ui::SnackBar::showMessage(this,
                                      l10n::AppLocalizations::of().customerDeleteRefused(core::Ariary::format(owed)));
        });
    });
}

} // namespace korvi::customers
