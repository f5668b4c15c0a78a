/*
 * Builds the administrator's promotion page: a locked notice for other users, or a scrolling form
 * with a share bar kept below it. The form state lives in members (photo path, selected customer
 * id, search query, busy flag, generation), and refresh derives the text, enabled and visible
 * state of every control from them. refreshCustomers rebuilds the customer list from the live
 * source and calls refresh back when the selection has appeared or gone. Photo actions check a
 * generation taken at their start, so after reset their late results change nothing. send builds a
 * PublicityDraft and opens its chat link with the desktop's URL handler.
 */
#include "features/publicity/publicity_screen.h"

#include "runtime/container/app_container.h"
#include "runtime/router/router.h"
#include "core/account/normalize_phone.h"
#include "core/loyalty/publicity_draft.h"
#include "features/publicity/photo_preview.h"
#include "features/publicity/publicity_share.h"
#include "l10n/app_localizations.h"
#include "l10n/user_message.h"
#include "ui/app_card.h"
#include "ui/app_colors.h"
#include "ui/app_icon.h"
#include "ui/app_icons.h"
#include "ui/app_text.h"
#include "ui/app_theme.h"
#include "ui/app_top_bar.h"
#include "ui/dialog_parts.h"
#include "ui/screen_action.h"
#include "ui/slim_scroll_bar.h"
#include "ui/snack_bar.h"
#include "ui/spinner.h"

#include <QDesktopServices>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QStandardItemModel>
#include <QVBoxLayout>
#include <exception>

namespace korvi::publicity {

namespace {

// Fixed height of the customer list in pixels, so a long list scrolls inside it rather than
// stretching the form.
constexpr int kListHeight = 220;

// The host of the chat service's click-to-chat links: a deployment setting shared with
// the demonstration request, "wa.me" when none is given.
QString chatHost()
{
    // Trimmed, so a value of only spaces counts as unset.
    const QString host = qEnvironmentVariable("KORVI_DEMO_CHAT_HOST").trimmed();
    return host.isEmpty() ? QStringLiteral("wa.me") : host;
}

QPushButton *iconButton(const QString &text, const char *icon, const char *kind, const QColor &tint)
{
    QPushButton *button = ui::themedButton(text, kind);
    button->setIcon(QIcon(ui::AppIcon::pixmap(QByteArray(icon), 18, tint)));
    button->setIconSize(QSize(18, 18));
    button->setCursor(Qt::PointingHandCursor);
    // Off, so the button does not become a default button that Enter presses when the screen is
    // placed in a dialog.
    button->setAutoDefault(false);
    button->setMinimumHeight(44);
    return button;
}

bool hasValidPhone(const data::Customer &customer)
{
    // A missing phone is checked as an empty string; only a number that normalizePhone accepts
    // counts.
    return core::normalizePhone(customer.phone.value_or(QString())).has_value();
}

QString phoneLine(const data::Customer &customer)
{
    const QString phone = customer.phone.value_or(QString()).trimmed();
    // A phone made only of spaces shows the no-phone text too.
    return phone.isEmpty() ? l10n::AppLocalizations::of().publicityNoPhone() : phone;
}

// The query matches a customer whose name holds it in any case, or whose phone holds
// it as typed; an empty query matches everyone.
bool matches(const data::Customer &customer, const QString &query)
{
    if (query.isEmpty())
        return true;
    // The phone test is a plain substring of the stored text: the query "06 12" finds "06 12 34
    // 56" but "0612" does not.
    return customer.name.toLower().contains(query.toLower()) || customer.phone.value_or(QString()).contains(query);
}

// Why a photo could not be prepared: a picture too large, damaged or no picture at all
// says so; any other failure (a file that cannot be read or written) stays general.
QString photoRefusal(std::exception_ptr error)
{
    return l10n::pictureRefusalOr(error, l10n::AppLocalizations::of().publicityPhotoUnreadable());
}

} // namespace

// Takes its own reference to the active customers source and records the active shop id, which
// onShopMaybeChanged compares against later.
PublicityScreen::PublicityScreen(app::AppContainer &container, app::Router &router, QWidget *parent)
    : QWidget(parent)
    , m_container(container)
    , m_router(router)
    , m_customers(container.activeCustomersProvider())
    , m_shopId(container.accountControllerProvider().state().activeShopId)
{
    setObjectName(QStringLiteral("PublicityScreen"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto *top = new ui::AppTopBar(l10n::AppLocalizations::of().publicityTitle());
    top->setObjectName(QStringLiteral("publicity-top-bar"));
    // Back goes to the previous route, or to the initial location when pop reports nothing to
    // return to.
    top->setOnBack([this] {
        if (!m_router.pop())
            m_router.go(QString::fromLatin1(app::Router::initialLocation));
    });
    column->addWidget(top);
    // buildLocked and buildForm create every member widget, and showAccess and refresh below
    // dereference them, so both builds must come first.
    m_locked = buildLocked();
    column->addWidget(m_locked, 1);

    auto *scroll = new QScrollArea;
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // buildForm also creates m_shareBar, which is added after the scroll area below, outside the
    // scrolling form.
    m_form = buildForm();
    scroll->setWidget(m_form);
    scroll->setObjectName(QStringLiteral("publicity-scroll"));
    // Slim, so that the form beside it keeps nearly the width of the button under it.
    ui::useSlimScrollBar(scroll);
    column->addWidget(scroll, 1);
    // The main button stays under the form, in sight however long the form grows.
    column->addWidget(m_shareBar);

    // A change in the customer source only rebuilds the list; sign-in changes re-check access, and
    // account changes may reset the form.
    connect(m_customers.get(), &core::LiveSourceBase::changed, this, &PublicityScreen::refreshCustomers);
    connect(&container.authControllerProvider(), &app::AuthController::stateChanged, this,
            &PublicityScreen::showAccess);
    connect(&container.accountControllerProvider(), &app::AccountController::stateChanged, this,
            &PublicityScreen::onShopMaybeChanged);
    // This first pass sets access and every control before the screen is shown.
    showAccess();
    refresh();
}

QWidget *PublicityScreen::buildLocked()
{
    auto *box = new QWidget;
    box->setObjectName(QStringLiteral("publicity-locked"));
    auto *column = new QVBoxLayout(box);
    column->addStretch(1);
    auto *icon = new QLabel;
    icon->setPixmap(ui::AppIcon::pixmap(QByteArray(ui::icons::lock), 48, ui::colors::mutedGrey, devicePixelRatioF()));
    icon->setAlignment(Qt::AlignCenter);
    column->addWidget(icon);
    QLabel *text
        = ui::styledLabel(l10n::AppLocalizations::of().publicityAdminOnly(),
                          ui::AppText::po(600, 15, ui::colors::bodyGrey), QStringLiteral("publicity-locked-text"));
    text->setAlignment(Qt::AlignCenter);
    text->setWordWrap(true);
    column->addWidget(text);
    // Stretches of 1 above and 2 below place the notice about a third of the way down.
    column->addStretch(2);
    return box;
}

QWidget *PublicityScreen::buildForm()
{
    const l10n::AppLocalizations &texts = l10n::AppLocalizations::of();
    auto *form = new QWidget;
    auto *column = new QVBoxLayout(form);
    column->setContentsMargins(20, 16, 20, 8);
    column->setSpacing(12);

    QLabel *intro = ui::styledLabel(texts.publicityIntro(), ui::AppText::po(500, 14, ui::colors::bodyGrey));
    intro->setWordWrap(true);
    column->addWidget(intro);

    m_preview = new PhotoPreview;
    column->addWidget(m_preview);

    auto *photoRow = new QHBoxLayout;
    photoRow->setSpacing(10);
    m_photoButton
        = iconButton(texts.publicityChoosePhoto(), ui::icons::image, ui::buttonKind::secondary, ui::colors::ink);
    m_photoButton->setObjectName(QStringLiteral("publicity-photo"));
    m_saveButton
        = iconButton(texts.publicitySavePhoto(), ui::icons::download, ui::buttonKind::secondary, ui::colors::ink);
    m_saveButton->setObjectName(QStringLiteral("publicity-save-photo"));
    photoRow->addWidget(m_photoButton, 1);
    photoRow->addWidget(m_saveButton, 1);
    column->addLayout(photoRow);
    connect(m_photoButton, &QPushButton::clicked, this, &PublicityScreen::pick);
    connect(m_saveButton, &QPushButton::clicked, this, &PublicityScreen::savePhoto);

    column->addWidget(ui::styledLabel(texts.publicityMessageLabel(), ui::AppText::po(700, 14)));
    m_message = new QPlainTextEdit;
    m_message->setObjectName(QStringLiteral("publicity-message"));
    m_message->setTabChangesFocus(true);
    // Three lines of text plus 22 pixels for frame and margins: with a line spacing of 18 the
    // field is 76 pixels high.
    m_message->setFixedHeight(QFontMetrics(m_message->font()).lineSpacing() * 3 + 22);
    column->addWidget(m_message);
    m_counter = ui::styledLabel(QString(), ui::AppText::po(500, 12, ui::colors::mutedGrey),
                                QStringLiteral("publicity-counter"));
    m_counter->setAlignment(Qt::AlignRight);
    column->addWidget(m_counter);
    // Runs on every edit; refresh then updates the counter and whether the share button can be
    // used.
    connect(m_message, &QPlainTextEdit::textChanged, this, [this] {
        const QString text = m_message->toPlainText();
        if (text.size() > maxMessageLength) {
            // Typed or pasted beyond the limit: the end is cut, the cursor stays at the end.
            const QSignalBlocker quiet(m_message);
            // Without the blocker, setPlainText would fire textChanged again and re-enter this
            // handler. A paste that reaches 1005 characters keeps the first 1000.
            m_message->setPlainText(text.left(maxMessageLength));
            m_message->moveCursor(QTextCursor::End);
        }
        refresh();
    });

    column->addSpacing(6);
    column->addWidget(ui::styledLabel(texts.publicityRecipient(), ui::AppText::po(700, 15)));

    m_searchPart = new QWidget;
    auto *searchColumn = new QVBoxLayout(m_searchPart);
    searchColumn->setContentsMargins(0, 0, 0, 0);
    searchColumn->setSpacing(8);
    m_search = new QLineEdit;
    m_search->setObjectName(QStringLiteral("publicity-search"));
    m_search->setPlaceholderText(texts.publicitySearch());
    m_search->setClearButtonEnabled(true);
    m_search->setMinimumHeight(40);
    m_search->addAction(QIcon(ui::AppIcon::pixmap(QByteArray(ui::icons::search), 18, ui::colors::mutedGrey)),
                        QLineEdit::LeadingPosition);
    connect(m_search, &QLineEdit::textChanged, this, [this](const QString &text) {
        // The query is kept so that every later list rebuild, refresh included, filters with it.
        m_query = text;
        refreshCustomers();
    });
    searchColumn->addWidget(m_search);
    auto *bar = new QProgressBar;
    // A range of 0 to 0 makes the bar run as an indeterminate busy indicator while customers load.
    bar->setRange(0, 0);
    bar->setTextVisible(false);
    bar->setFixedHeight(3);
    m_loadingBar = bar;
    m_loadingBar->setObjectName(QStringLiteral("publicity-loading"));
    searchColumn->addWidget(m_loadingBar);
    m_listState = ui::styledLabel(QString(), ui::AppText::po(500, 13, ui::colors::bodyGrey),
                                  QStringLiteral("publicity-list-state"));
    m_listState->setWordWrap(true);
    searchColumn->addWidget(m_listState);
    m_retry = ui::themedButton(texts.errorStateRetry(), ui::buttonKind::secondary);
    m_retry->setObjectName(QStringLiteral("publicity-retry"));
    connect(m_retry, &QPushButton::clicked, this, &PublicityScreen::reloadCustomers);
    searchColumn->addWidget(m_retry, 0, Qt::AlignLeft);
    m_model = new QStandardItemModel(this);
    m_list = new QListView;
    m_list->setObjectName(QStringLiteral("publicity-clients"));
    m_list->setModel(m_model);
    m_list->setFixedHeight(kListHeight);
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_list->setSelectionMode(QAbstractItemView::NoSelection);
    m_list->setSpacing(2);
    m_list->setCursor(Qt::PointingHandCursor);
    connect(m_list, &QListView::clicked, this, [this](const QModelIndex &index) {
        // Clicks are ignored while an action runs, without access, or on a disabled row (no valid
        // phone). A valid click swaps the search part for the selected card through refresh.
        if (m_busy || !allowed() || !(index.flags() & Qt::ItemIsEnabled))
            return;
        m_selectedId = index.data(idRole).toString();
        refresh();
    });
    searchColumn->addWidget(m_list);
    column->addWidget(m_searchPart);

    auto *selected = new QWidget;
    auto *selectedRow = new QHBoxLayout(selected);
    selectedRow->setContentsMargins(0, 0, 0, 0);
    selectedRow->setSpacing(12);
    auto *names = new QVBoxLayout;
    names->setSpacing(2);
    m_selectedName = ui::styledLabel(QString(), ui::AppText::po(700, 15), QStringLiteral("publicity-selected-name"));
    m_selectedPhone = ui::styledLabel(QString(), ui::AppText::po(500, 13, ui::colors::bodyGrey),
                                      QStringLiteral("publicity-selected-phone"));
    names->addWidget(m_selectedName);
    names->addWidget(m_selectedPhone);
    selectedRow->addLayout(names, 1);
    m_changeCustomer = new QPushButton;
    m_changeCustomer->setObjectName(QStringLiteral("publicity-change-customer"));
    m_changeCustomer->setIcon(QIcon(ui::AppIcon::pixmap(QByteArray(ui::icons::close), 18, ui::colors::bodyGrey)));
    m_changeCustomer->setFlat(true);
    m_changeCustomer->setFixedSize(36, 36);
    m_changeCustomer->setCursor(Qt::PointingHandCursor);
    m_changeCustomer->setToolTip(texts.publicityChangeCustomer());
    connect(m_changeCustomer, &QPushButton::clicked, this, [this] {
        if (m_busy)
            return;
        // Only the selection is cleared; the search text and the list stay as they were.
        m_selectedId.reset();
        refresh();
    });
    selectedRow->addWidget(m_changeCustomer);
    m_selectedCard = new ui::AppCard(selected, 14, ui::colors::paleViolet, 14, ui::colors::lightViolet);
    m_selectedCard->setObjectName(QStringLiteral("publicity-selected"));
    column->addWidget(m_selectedCard);

    QLabel *hint = ui::styledLabel(texts.publicityHint(), ui::AppText::po(500, 12.5, ui::colors::mutedGrey));
    hint->setWordWrap(true);
    column->addWidget(hint);

    m_shareBar = new QWidget;
    m_shareBar->setObjectName(QStringLiteral("publicity-share-bar"));
    auto *shareRow = new QHBoxLayout(m_shareBar);
    shareRow->setContentsMargins(20, 10, 20, 20);
    shareRow->setSpacing(10);
    m_share = iconButton(texts.publicityShare(), ui::icons::share, ui::buttonKind::primary, ui::colors::white);
    m_share->setObjectName(QStringLiteral("publicity-share"));
    connect(m_share, &QPushButton::clicked, this, &PublicityScreen::send);
    m_spinner = new ui::Spinner(18);
    m_spinner->hide();
    shareRow->addWidget(m_share, 1);
    shareRow->addWidget(m_spinner);
    // Keeps the form at the top when the window is taller than its content.
    column->addStretch(1);
    return form;
}

bool PublicityScreen::allowed() const
{
    // Access rests only on the administrator flag of the current sign-in state, which is read
    // afresh on each call.
    return core::canUsePublicity(m_container.authControllerProvider().state().isAdmin());
}

void PublicityScreen::showAccess()
{
    m_locked->setVisible(!allowed());
    // The form's parent is the scroll area's viewport, and that viewport's parent is the scroll
    // area itself, so this shows or hides the whole scrolling part.
    m_form->parentWidget()->parentWidget()->setVisible(allowed());
    m_shareBar->setVisible(allowed());
}

QString PublicityScreen::listStateText() const
{
    // isHidden reads the label's own flag, so the answer does not depend on whether the screen
    // itself is on screen.
    return m_listState->isHidden() ? QString() : m_listState->text();
}

void PublicityScreen::setBusy(bool busy)
{
    // Every busy change goes through refresh, so all controls follow it at once.
    m_busy = busy;
    refresh();
}

std::optional<data::Customer> PublicityScreen::selectedCustomer() const
{
    // Without a loaded list there is no selection. A selected customer that is later removed or
    // marked deleted also reads as none, which brings the search back.
    if (!m_selectedId || !m_customers->value().hasValue())
        return std::nullopt;
    for (const data::Customer &customer : m_customers->value().value()) {
        if (customer.id == *m_selectedId && !customer.deletedAt)
            return customer;
    }
    return std::nullopt;
}

void PublicityScreen::refresh()
{
    const l10n::AppLocalizations &texts = l10n::AppLocalizations::of();
    const bool idle = !m_busy;
    m_photoButton->setText(m_photoPath ? texts.publicityChangePhoto() : texts.publicityChoosePhoto());
    m_photoButton->setEnabled(idle);
    m_saveButton->setEnabled(idle && m_photoPath.has_value());
    // The message is made both read-only and disabled, so neither typing nor focus reaches it
    // during an action.
    m_message->setReadOnly(!idle);
    m_message->setEnabled(idle);
    // Counts the characters of the plain text, as the 1000 limit does: 12 typed characters show
    // "12/1000".
    m_counter->setText(QStringLiteral("%1/%2").arg(m_message->toPlainText().size()).arg(maxMessageLength));
    m_search->setEnabled(idle);
    m_changeCustomer->setEnabled(idle);

    const std::optional<data::Customer> customer = selectedCustomer();
    m_searchPart->setVisible(!customer);
    m_selectedCard->setVisible(customer.has_value());
    if (customer) {
        m_selectedName->setText(customer->name);
        m_selectedPhone->setText(phoneLine(*customer));
    }
    // refreshCustomers may call refresh again; that second pass finds the search part already
    // matching the selection, so it stops there.
    refreshCustomers();

    // The share button needs a draft that can be built from the message, the customer's stored
    // phone and the photo path, which is empty when no photo was chosen.
    const bool ready
        = core::PublicityDraft::tryCreate(m_message->toPlainText(), customer ? customer->phone : std::nullopt,
                                          m_photoPath.value_or(QString()))
              .has_value();
    m_share->setEnabled(idle && allowed() && ready);
    m_spinner->setVisible(m_busy);
}

void PublicityScreen::refreshCustomers()
{
    const l10n::AppLocalizations &texts = l10n::AppLocalizations::of();
    const core::AsyncValue<QList<data::Customer>> &state = m_customers->value();
    m_loadingBar->setVisible(state.isLoading());
    m_retry->setVisible(state.hasError());
    // The model is emptied and rebuilt on every call, from the whole source and the current query.
    m_model->clear();
    if (state.hasError()) {
        m_listState->setText(texts.publicityCustomersFailed());
        m_listState->show();
        m_list->hide();
        return;
    }
    // With no list and no error, the list and its text are hidden, which leaves only the loading
    // bar when the source is loading.
    if (!state.hasValue()) {
        m_listState->hide();
        m_list->hide();
        return;
    }
    for (const data::Customer &customer : state.value()) {
        if (customer.deletedAt || !matches(customer, m_query))
            continue;
        auto *item = new QStandardItem(QString(customer.name + QLatin1Char('\n') + phoneLine(customer)));
        item->setData(customer.id, idRole);
        item->setData(QString(QStringLiteral("publicity-client-") + customer.id), keyRole);
        // Rows without a valid phone stay listed but cannot be clicked, and every row is disabled
        // while an action runs.
        item->setEnabled(!m_busy && hasValidPhone(customer));
        // Each row holds two text lines, name then phone, in a 52-pixel height.
        item->setSizeHint(QSize(0, 52));
        m_model->appendRow(item);
    }
    // An empty source and a query that matches nobody both show the no-match text.
    const bool none = m_model->rowCount() == 0;
    m_listState->setText(none ? texts.publicityNoMatch() : QString());
    m_listState->setVisible(none);
    m_list->setVisible(!none);
    // The selection may have appeared or gone with the new list.
    const bool selected = selectedCustomer().has_value();
    // Refresh only when the search part's visibility no longer fits: shown while a customer is now
    // selected, or hidden while none is.
    if (!m_searchPart->isHidden() == selected)
        refresh();
}

void PublicityScreen::reloadCustomers()
{
    // The old source is disconnected and released before the provider is asked again, and the new
    // one is connected as in the constructor.
    disconnect(m_customers.get(), nullptr, this, nullptr);
    m_customers.reset();
    m_customers = m_container.activeCustomersProvider();
    connect(m_customers.get(), &core::LiveSourceBase::changed, this, &PublicityScreen::refreshCustomers);
    refreshCustomers();
}

void PublicityScreen::onShopMaybeChanged()
{
    const std::optional<QString> shopId = m_container.accountControllerProvider().state().activeShopId;
    // The account state changes for other reasons too; only a different shop id, including a
    // change to or from none, empties the form.
    if (shopId == m_shopId)
        return;
    m_shopId = shopId;
    reset();
}

void PublicityScreen::reset()
{
    // Raising the generation makes every action started before this call ignore its result, its
    // busy changes and its failure.
    ++m_generation;
    m_photoPath.reset();
    m_selectedId.reset();
    m_query.clear();
    // Cleared even if an action is still running, so the new form starts usable.
    m_busy = false;
    {
        // The blockers stop the text handlers from running refresh midway through the reset; the
        // single refresh at the end covers everything.
        const QSignalBlocker quietSearch(m_search);
        const QSignalBlocker quietMessage(m_message);
        m_search->clear();
        m_message->clear();
    }
    // An empty path hides the preview and drops any picture still being read.
    m_preview->setPath(QString());
    refresh();
}

void PublicityScreen::pick()
{
    if (!allowed() || m_busy)
        return;
    // current() tells whether reset has run since this call, and each hook checks it first.
    const int generation = m_generation;
    auto current = [this, generation] { return generation == m_generation; };
    // The hooks passed below send busy changes to setBusy and failure messages to a snack bar, and
    // photoRefusal builds that message from the error.
    ui::runAction(
        this, publicityShareProvider(m_container).pickPhoto(),
        [this, current](const std::optional<QString> &path) {
            // A cancelled dialog gives no path; a path that arrives after a reset or after access
            // was lost is dropped.
            if (path && current() && allowed()) {
                m_photoPath = path;
                m_preview->setPath(*path);
                refresh();
            }
        },
        ui::ActionHooks{.busy =
                            [this, current](bool busy) {
                                if (current())
                                    setBusy(busy);
                            },
                        .failed =
                            [this, current](const QString &why) {
                                if (current())
                                    ui::SnackBar::showMessage(this, why);
                            },
                        .describe = &photoRefusal});
}

void PublicityScreen::savePhoto()
{
    // Saving needs a photo that is already prepared; without one, refresh also keeps the button
    // disabled.
    if (!allowed() || m_busy || !m_photoPath)
        return;
    const int generation = m_generation;
    auto current = [this, generation] { return generation == m_generation; };
    ui::runAction(
        this,
        publicityShareProvider(m_container).savePhoto(*m_photoPath, l10n::AppLocalizations::of().publicitySavePhoto()),
        [this, current](const std::optional<QString> &path) {
            // Success reports the saved path; a cancelled dialog reports nothing.
            if (path && current() && allowed())
                ui::SnackBar::showMessage(this, l10n::AppLocalizations::of().publicitySavedPrefix() + *path);
        },
        ui::ActionHooks{.busy =
                            [this, current](bool busy) {
                                if (current())
                                    setBusy(busy);
                            },
                        .failed =
                            [this, current](const QString &) {
                                // The failure reason is ignored, so every save failure shows the
                                // same message.
                                if (current())
                                    ui::SnackBar::showMessage(this, l10n::AppLocalizations::of().publicitySaveFailed());
                            }});
}

void PublicityScreen::send()
{
    if (!allowed() || m_busy)
        return;
    const std::optional<data::Customer> customer = selectedCustomer();
    if (!customer)
        return;
    // The draft here is built from the normalized phone, while refresh checks the stored one; a
    // phone that normalizePhone rejects stops the send.
    const std::optional<QString> phone = core::normalizePhone(customer->phone.value_or(QString()));
    if (!phone)
        return;
    const std::optional<core::PublicityDraft> draft
        = core::PublicityDraft::tryCreate(m_message->toPlainText(), phone, m_photoPath.value_or(QString()));
    if (!draft)
        return;
    setBusy(true);
    // openUrl runs synchronously, so the busy state covers only that one call.
    const bool opened = QDesktopServices::openUrl(draft->chatLink(chatHost()));
    setBusy(false);
    // A false return means the link was not opened, and the user is told in a snack bar.
    if (!opened)
        ui::SnackBar::showMessage(this, l10n::AppLocalizations::of().publicityOpenFailed());
}

} // namespace korvi::publicity
