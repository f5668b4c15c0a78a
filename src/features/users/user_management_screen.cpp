/*
 * Shows the shop's active users to an administrator and runs the flows that add a cashier, edit a
 * user, reset a PIN and delete a user. The screen stacks four pages: a notice, loading, error and
 * the list. showAccess runs at build and on every sign-in change; it either shows the notice or
 * connects the live users source. rebuild then maps that source's state onto a page and recreates
 * one row per user. Each flow chains dialogs through futures, checks the values typed, then runs a
 * repository write through ui::runAction, whose busy callback locks the screen until the write
 * ends. Results are reported in snack bars.
 */
#include "features/users/user_management_screen.h"

#include "features/common/form_widgets.h"
#include "features/users/user_form_dialog.h"
#include "features/users/user_row.h"
#include "ui/app_icons.h"
#include "core/live/when_finished.h"
#include "core/security/pin_rules.h"
#include "data/sync/sync_controller.h"
#include "l10n/app_localizations.h"
#include "l10n/user_message.h"
#include "runtime/container/app_container.h"
#include "runtime/container/shop_switcher.h"
#include "runtime/router/router.h"
#include "ui/app_colors.h"
#include "ui/app_icon.h"
#include "ui/app_text.h"
#include "ui/app_theme.h"
#include "ui/app_top_bar.h"
#include "ui/icon_tile_button.h"
#include "ui/list_row_parts.h"
#include "ui/confirm_dialog.h"
#include "ui/desktop_page.h"
#include "ui/loading_state.h"
#include "ui/page_landing.h"
#include "ui/screen_action.h"
#include "ui/snack_bar.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpression>
#include <QStackedLayout>
#include <QVBoxLayout>

namespace korvi::users {

namespace {

// Every user added from this screen gets this role, so this screen never creates an administrator.
const QString kCashierRole = QStringLiteral("cashier");

// Four to six ASCII digits, the whole text.
bool validPin(const QString &pin)
{
    // The pattern is anchored at both ends and callers trim first. For example, " 0420 " passes as
    // "0420", while "123", "1234567" and "12a4" fail.
    static const QRegularExpression rule(QStringLiteral("^[0-9]{4,6}$"));
    return rule.match(pin).hasMatch();
}

std::optional<QString> optionalText(const QString &text)
{
    const QString trimmed = text.trimmed();
    // Blank or space-only text becomes none, so an empty phone is passed on as absent rather than
    // as an empty string.
    return trimmed.isEmpty() ? std::nullopt : std::optional<QString>(trimmed);
}

bool isAdmin(const data::User &user)
{
    // The comparison is exact and case-sensitive. Any other role, including cashier, counts as not
    // admin.
    return user.role == QLatin1String("admin");
}

QWidget *centred(QWidget *content)
{
    auto *page = new QWidget;
    auto *column = new QVBoxLayout(page);
    column->addStretch(1);
    column->addWidget(content, 0, Qt::AlignCenter);
    // A stretch of 1 above and 2 below places the content a third of the way down, not at the
    // exact middle.
    column->addStretch(2);
    return page;
}

} // namespace

UserManagementScreen::UserManagementScreen(app::AppContainer &container, app::Router &router, QWidget *parent)
    : QWidget(parent)
    , m_container(container)
    , m_router(router)
{
    const l10n::AppLocalizations &texts = l10n::AppLocalizations::of();
    setObjectName(QStringLiteral("UserManagementScreen"));
    // It takes the keyboard when shown, for its keys, but is no Tab stop: it would show
    // no mark.
    setFocusPolicy(Qt::ClickFocus);
    // Then its main button takes it, which shows it has it.
    new ui::PageLanding(this);
    m_top = new ui::AppTopBar(texts.usersTitle());
    m_top->setOnBack([this] { leave(); });
    m_top->backButton()->setObjectName(QStringLiteral("users-back"));

    QLabel *adminOnly = new QLabel(texts.adminOnly());
    adminOnly->setObjectName(QStringLiteral("users-admin-only"));
    ui::AppText::po(600, 15, ui::colors::mutedGrey).applyTo(adminOnly);
    m_adminOnly = centred(adminOnly);
    m_loading = centred(new ui::LoadingState);
    m_error = new QLabel;
    m_error->setObjectName(QStringLiteral("users-error"));
    m_error->setWordWrap(true);
    ui::AppText::po(600, 14, ui::colors::dangerRed).applyTo(m_error);
    // rebuild finds this page again through m_error's parent widget, so the page needs no field of
    // its own.
    QWidget *errorPage = centred(m_error);

    m_add = ui::listPageButton(
        common::kindButton(texts.usersAddCashier(), ui::buttonKind::primary, QStringLiteral("users-add")),
        ui::icons::personAdd, devicePixelRatioF());
    connect(m_add, &QPushButton::clicked, this, &UserManagementScreen::addCashier);
    m_listPage = ui::cardListPage(QStringLiteral("users-list"), m_list, m_add);

    auto *area = new QWidget;
    m_pages = new QStackedLayout(area);
    m_pages->addWidget(m_adminOnly);
    m_pages->addWidget(m_loading);
    m_pages->addWidget(errorPage);
    // Pages are always chosen by widget, never by index, so their order here carries no meaning.
    m_pages->addWidget(m_listPage);

    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(20, 16, 20, 20);
    column->setSpacing(14);
    column->addWidget(m_top);
    column->addWidget(area, 1);
    auto *page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->addWidget(new ui::DesktopPage(content));

    // Any sign-in change runs the access check again. A sign-out or a change of role while the
    // screen is shown swaps it to the notice.
    connect(&container.authControllerProvider(), &app::AuthController::stateChanged, this,
            &UserManagementScreen::showAccess);
    // The check also runs once now, because no signal has fired yet when the screen is built.
    showAccess();
}

UserManagementScreen::~UserManagementScreen() = default;

void UserManagementScreen::showAccess()
{
    // The router keeps cashiers out; the screen does not rely on it.
    if (!m_container.authControllerProvider().state().isAdmin()) {
        // Losing admin access drops the live source and its connection. After that, changes to the
        // users no longer rebuild rows behind the notice.
        if (m_users)
            disconnect(m_users.get(), nullptr, this, nullptr);
        m_users.reset();
        m_pages->setCurrentWidget(m_adminOnly);
        return;
    }
    // The source is fetched and connected only when none is held. Repeated state changes while the
    // user stays admin only rebuild, so connections do not pile up.
    if (!m_users) {
        m_users = m_container.activeUsersProvider();
        connect(m_users.get(), &core::LiveSourceBase::changed, this, &UserManagementScreen::rebuild);
    }
    rebuild();
}

void UserManagementScreen::rebuild()
{
    if (!m_users)
        return;
    // Loading is checked first, then error. The rows are rebuilt only when the source holds a
    // value.
    const core::AsyncValue<QList<data::User>> &value = m_users->value();
    if (value.isLoading()) {
        m_pages->setCurrentWidget(m_loading);
        return;
    }
    if (value.hasError()) {
        // The page shows a localised prefix followed by the error turned into a message for the
        // user.
        m_error->setText(l10n::AppLocalizations::of().usersLoadErrorPrefix() + l10n::userMessage(value.error()));
        m_pages->setCurrentWidget(m_error->parentWidget());
        return;
    }
    // Old rows are deleted and created again on every change, not updated in place, so rows() only
    // holds the latest build.
    for (UserRow *row : std::as_const(m_rows))
        delete row;
    m_rows.clear();
    for (const data::User &user : value.value()) {
        auto *row = new UserRow(user);
        // The user is captured by value, so the menu acts on the data as it was at this rebuild.
        connect(row, &UserRow::menuRequested, this, [this, user](const QPoint &at) { openMenu(user, at); });
        // New rows go before the last item of m_list, which therefore stays at the end.
        m_list->insertWidget(m_list->count() - 1, row);
        m_rows.append(row);
    }
    m_pages->setCurrentWidget(m_listPage);
}

std::optional<data::User> UserManagementScreen::me() const
{
    const std::optional<data::User> &signedIn = m_container.authControllerProvider().state().user;
    if (!signedIn)
        return std::nullopt;
    // Rows are matched by id. When the list holds no such row, for example while empty, the
    // sign-in's copy is returned as it is.
    for (const UserRow *row : m_rows) {
        if (row->user().id == signedIn->id)
            return row->user();
    }
    return signedIn;
}

QMenu *UserManagementScreen::openMenu(const data::User &user, const QPoint &globalPos)
{
    const l10n::AppLocalizations &texts = l10n::AppLocalizations::of();
    auto *menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("user-menu"));
    menu->setAttribute(Qt::WA_DeleteOnClose);
    QAction *edit = menu->addAction(texts.usersMenuEdit());
    edit->setObjectName(QStringLiteral("user-edit"));
    connect(edit, &QAction::triggered, this, [this, user] { editUser(user); });
    QAction *reset = menu->addAction(texts.usersMenuResetPin());
    reset->setObjectName(QStringLiteral("user-reset-pin"));
    connect(reset, &QAction::triggered, this, [this, user] { resetPin(user); });
    const std::optional<data::User> signedIn = me();
    // Delete is left out for any administrator and for the signed-in user, matched by id. Edit and
    // reset are always offered.
    if (!isAdmin(user) && !(signedIn && signedIn->id == user.id)) {
        QAction *remove = menu->addAction(texts.usersMenuDelete());
        remove->setObjectName(QStringLiteral("user-delete"));
        connect(remove, &QAction::triggered, this, [this, user] { deleteUser(user); });
    }
    // While a write runs, every action stays visible but disabled. Each flow also checks m_busy
    // itself.
    for (QAction *action : menu->actions())
        action->setEnabled(!m_busy);
    // popup returns at once, and the menu deletes itself when it closes.
    menu->popup(globalPos);
    return menu;
}

void UserManagementScreen::addCashier()
{
    if (m_busy)
        return;
    // A signed-in user whose pinHash has no PIN must set one first. Confirming opens that user's
    // own PIN flow instead of the add form.
    if (const std::optional<data::User> signedIn = me(); signedIn && !core::hasPin(signedIn->pinHash)) {
        showPinRequiredFirst(*signedIn);
        return;
    }
    const l10n::AppLocalizations &texts = l10n::AppLocalizations::of();
    using Kind = UserFormField::Kind;
    const QList<UserFormField> fields{{texts.usersFieldName(), QStringLiteral("user-name-field")},
                                      {texts.usersFieldPhone(), QStringLiteral("user-phone-field"), {}, Kind::phone},
                                      {texts.usersFieldPin(), QStringLiteral("user-pin-field"), {}, Kind::pin}};
    core::whenFinished(UserFormDialog::ask(this, texts.usersAddCashier(), fields), this,
                       [this](QFuture<std::optional<QStringList>> done) {
                           const std::optional<QStringList> values = done.result();
                           if (!values)
                               return;
                           const l10n::AppLocalizations &t = l10n::AppLocalizations::of();
                           // Values come back in the order of the fields above: 0 is the name, 1
                           // the phone and 2 the PIN.
                           const QString name = values->at(0).trimmed();
                           const QString pin = values->at(2).trimmed();
                           // A missing name is said as such: blaming the PIN would send
                           // the owner to fix the wrong field.
                           if (name.isEmpty()) {
                               say(t.usersNameMissing());
                               return;
                           }
                           if (!validPin(pin)) {
                               say(t.pinLengthError());
                               return;
                           }
                           // The write starts only after both checks pass. The phone is trimmed,
                           // and blank becomes none. While the write runs, setBusy locks the
                           // screen.
                           ui::runAction(
                               this,
                               m_container.usersRepositoryProvider()->createUser(name, pin, kCashierRole, std::nullopt,
                                                                                  optionalText(values->at(1))),
                               [this](const data::User &) { say(l10n::AppLocalizations::of().usersSaved()); },
                               {.busy = [this](bool busy) { setBusy(busy); }, .failed = {}});
                       });
}

void UserManagementScreen::showPinRequiredFirst(const data::User &user)
{
    const l10n::AppLocalizations &texts = l10n::AppLocalizations::of();
    core::whenFinished(ui::ConfirmDialog::ask(this, {.title = texts.usersPinRequiredTitle(),
                                                     .message = texts.usersPinRequiredMessage(),
                                                     .confirmLabel = texts.usersPinRequiredAction()}),
                       this, [this, user](QFuture<bool> done) {
                           if (done.result())
                               resetPin(user);
                       });
}

void UserManagementScreen::editUser(const data::User &user)
{
    if (m_busy)
        return;
    const l10n::AppLocalizations &texts = l10n::AppLocalizations::of();
    const QList<UserFormField> fields{
        {texts.usersFieldName(), QStringLiteral("user-name-field"), user.name},
        {texts.usersFieldPhone(), QStringLiteral("user-phone-field"), user.phone.value_or(QString()),
         UserFormField::Kind::phone}};
    core::whenFinished(UserFormDialog::ask(this, texts.usersEditTitle(), fields), this,
                       [this, id = user.id](QFuture<std::optional<QStringList>> done) {
                           const std::optional<QStringList> values = done.result();
                           // A cancel or a blank name ends the flow with no write and no message.
                           if (!values || values->at(0).trimmed().isEmpty())
                               return;
                           ui::runAction(this,
                                         m_container.usersRepositoryProvider()->updateUser(
                                             id, values->at(0).trimmed(), optionalText(values->at(1))),
                                         [this](qint64) { say(l10n::AppLocalizations::of().usersSaved()); },
                                         {.busy = [this](bool busy) { setBusy(busy); }, .failed = {}});
                       });
}

void UserManagementScreen::resetPin(const data::User &user)
{
    if (m_busy)
        return;
    const l10n::AppLocalizations &texts = l10n::AppLocalizations::of();
    const QList<UserFormField> fields{
        {texts.usersNewPinField(), QStringLiteral("user-new-pin-field"), {}, UserFormField::Kind::pin}};
    core::whenFinished(UserFormDialog::ask(this, texts.usersNewPinTitle(), fields), this,
                       [this, user](QFuture<std::optional<QStringList>> done) {
                           const std::optional<QStringList> values = done.result();
                           if (!values)
                               return;
                           const QString pin = values->at(0).trimmed();
                           if (!validPin(pin)) {
                               say(l10n::AppLocalizations::of().pinLengthError());
                               return;
                           }
                           // The sync is started only after a successful write, in both branches
                           // below.
                           auto synchronise = [this] {
                               // Started, not waited for: the new PIN reaches the cloud
                               // as soon as it can.
                               m_container.syncControllerProvider().syncNow();
                           };
                           auto busy = [this](bool on) { setBusy(on); };
                           // An administrator's PIN goes through the shop switcher; a cashier's
                           // goes through the users repository of this shop.
                           if (isAdmin(user)) {
                               // One administrator PIN for every shop of the device.
                               ui::runAction(this, app::shopSwitcherProvider(m_container).propagateAdminPin(pin),
                                             [this, synchronise](const QStringList &failed) {
                                                 synchronise();
                                                 const l10n::AppLocalizations &t = l10n::AppLocalizations::of();
                                                 // An empty failed list means every shop took the new
                                                 // PIN. Otherwise the list goes into the message that
                                                 // reports the PIN as not changed.
                                                 say(failed.isEmpty() ? t.usersPinReset() : t.usersPinNotChanged(failed));
                                             },
                                             {.busy = busy, .failed = {}});
                           } else {
                               ui::runAction(this, m_container.usersRepositoryProvider()->resetPin(user.id, pin),
                                             [this, synchronise](qint64) {
                                                 synchronise();
                                                 say(l10n::AppLocalizations::of().usersPinReset());
                                             },
                                             {.busy = busy, .failed = {}});
                           }
                       });
}

void UserManagementScreen::deleteUser(const data::User &user)
{
    if (m_busy)
        return;
    const l10n::AppLocalizations &texts = l10n::AppLocalizations::of();
    // The confirmation is marked destructive and names the user. Only a confirmed answer goes on
    // to the delete.
    core::whenFinished(ui::ConfirmDialog::ask(this, {.title = texts.usersDeleteTitle(),
                                                     .message = texts.usersDeleteQuestion(user.name),
                                                     .confirmLabel = texts.usersMenuDelete(),
                                                     .destructive = true}),
                       this, [this, id = user.id](QFuture<bool> done) {
                           if (!done.result())
                               return;
                           // softDelete takes only the id, and on success a message says the user
                           // was deleted.
                           ui::runAction(this, m_container.usersRepositoryProvider()->softDelete(id),
                                         [this](qint64) { say(l10n::AppLocalizations::of().usersDeleted()); },
                                         {.busy = [this](bool busy) { setBusy(busy); }, .failed = {}});
                       });
}

void UserManagementScreen::setBusy(bool busy)
{
    m_busy = busy;
    // Disabling the add button and every row covers the entry points. The menu and each flow also
    // check m_busy.
    m_add->setEnabled(!busy);
    for (UserRow *row : std::as_const(m_rows))
        row->setEnabled(!busy);
}

void UserManagementScreen::say(const QString &message)
{
    ui::SnackBar::showMessage(this, message);
}

void UserManagementScreen::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Escape and Alt+Left work without a click first.
    setFocus(Qt::OtherFocusReason);
}

void UserManagementScreen::leave()
{
    // pop() returns false when there is no page below, and then the screen falls back to
    // /settings.
    if (!m_router.pop())
        m_router.go(QStringLiteral("/settings"));
}

} // namespace korvi::users
