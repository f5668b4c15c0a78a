/*
 * Runs the PIN sign-in. It reads the active users and the shop settings from live sources and
 * keeps the selected user, the typed digits and the error flag. After each change, rebuild turns
 * that state into a PinLoginModel for PinLoginView. The view only reports taps; this class decides
 * when a PIN is complete and asks the auth controller through ui::runAction, whose busy callback
 * sets m_busy so that input is ignored while a sign-in runs. The forgotten-PIN link leads to
 * recovery or a notice, and the cloud button leads to the cloud sign-in or a sign-out sheet.
 */
#include "features/auth/login_screen.h"

#include "runtime/container/app_container.h"
#include "runtime/router/router.h"
#include "core/live/when_finished.h"
#include "core/security/pin_hasher.h"
#include "core/security/pin_rules.h"
#include "data/account/cloud_auth_service.h"
#include "features/auth/auth_widgets.h"
#include "features/auth/pin_login_view.h"
#include "l10n/app_localizations.h"
#include "ui/bottom_sheet.h"
#include "ui/confirm_dialog.h"
#include "ui/plain_widgets.h"
#include "ui/screen_action.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace korvi::auth {

LoginScreen::LoginScreen(app::AppContainer &container, app::Router &router, QWidget *parent)
    : QWidget(parent)
    , m_container(container)
    , m_router(router)
    , m_users(container.activeUsersProvider())
    , m_settings(container.settingsProvider())
    , m_view(new PinLoginView)
{
    setObjectName(QStringLiteral("LoginScreen"));
    internal::placeInAuthFrame(this, m_view, 460, 680);

    // Any change to the users, the settings or the cloud identity redraws the screen through
    // rebuild, which also picks a new user when the selected one is gone.
    connect(m_users.get(), &core::LiveSourceBase::changed, this, &LoginScreen::rebuild);
    connect(m_settings.get(), &core::LiveSourceBase::changed, this, &LoginScreen::rebuild);
    connect(&container, &app::AppContainer::cloudIdentityChanged, this, &LoginScreen::rebuild);
    connect(m_view, &PinLoginView::userSelected, this, &LoginScreen::selectUser);
    connect(m_view, &PinLoginView::digitTyped, this, &LoginScreen::typeDigit);
    connect(m_view, &PinLoginView::eraseRequested, this, &LoginScreen::erase);
    connect(m_view, &PinLoginView::forgotPinRequested, this, &LoginScreen::forgotPin);
    connect(m_view, &PinLoginView::cloudRequested, this, &LoginScreen::cloudAction);
    // Keys that the tiles and links do not use come up to the screen. It takes the
    // keyboard when shown, for the digits, but is no Tab stop: it would show no mark.
    setFocusPolicy(Qt::ClickFocus);
    // The first rebuild uses whatever the live sources hold now; while they are still loading,
    // this gives no tile and four empty dots.
    rebuild();
}

void LoginScreen::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Taking focus on every show lets typed digits reach keyPressEvent without a click first.
    setFocus(Qt::OtherFocusReason);
}

void LoginScreen::keyPressEvent(QKeyEvent *event)
{
    const QString text = event->text();
    // The typed text is tested rather than the key code, so digits from the number row and from
    // the numeric keypad both count; any other text goes on to the key switch.
    if (text.size() == 1 && text.front() >= u'0' && text.front() <= u'9') {
        typeDigit(text.front().digitValue());
        return;
    }
    switch (event->key()) {
    case Qt::Key_Backspace:
        erase();
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Enter does nothing while busy or below 4 digits; otherwise the PIN is tried as typed, so
        // a refusal is final even short of the longest length.
        if (!m_busy && m_typed.size() >= 4)
            attemptSignIn(true);
        return;
    default:
        QWidget::keyPressEvent(event);
    }
}

LoginScreen::~LoginScreen() = default;

QList<data::User> LoginScreen::users() const
{
    // Loading or failed: no user, so no tile and the digits are ignored.
    const core::AsyncValue<QList<data::User>> &value = m_users->value();
    return value.hasValue() ? value.value() : QList<data::User>();
}

std::optional<data::User> LoginScreen::userById(const std::optional<QString> &userId) const
{
    if (!userId)
        return std::nullopt;
    for (const data::User &user : users()) {
        if (user.id == *userId)
            return user;
    }
    return std::nullopt;
}

std::optional<int> LoginScreen::expectedLength(const std::optional<QString> &userId) const
{
    const std::optional<data::User> user = userById(userId);
    return user ? core::PinHasher::expectedLength(user->pinHash) : std::nullopt;
}

void LoginScreen::rebuild()
{
    const QList<data::User> listed = users();
    // When the selected user is no longer listed, or none was selected, the first listed user is
    // selected and the typed PIN and the error are cleared; with no user listed, the selection
    // becomes empty.
    if (!userById(m_selectedId)) {
        m_selectedId = listed.isEmpty() ? std::nullopt : std::optional<QString>(listed.first().id);
        m_typed.clear();
        m_error = false;
    }

    PinLoginModel model;
    for (const data::User &user : listed)
        model.tiles.append(pinUserTileOf(user));
    model.selectedId = m_selectedId;
    model.typedLength = int(m_typed.size());
    // The dots follow the length recorded in the hash, clamped to 4..6. A hash that records no
    // length shows 6 dots, and no selection shows 4; a recorded 5 shows 5.
    model.dotCount = m_selectedId ? qBound(4, expectedLength(m_selectedId).value_or(6), 6) : 4;
    model.error = m_error;
    const core::AsyncValue<std::optional<data::Setting>> &settings = m_settings->value();
    model.shopName = settings.hasValue() && settings.value() ? settings.value()->shopName
                                                              : l10n::AppLocalizations::of().brandName();
    const app::CloudIdentity cloud = m_container.cloudIdentityProvider();
    model.cloudSignedIn = cloud.signedIn;
    model.cloudEmail = cloud.email;
    m_view->setModel(model);
}

void LoginScreen::selectUser(const QString &userId)
{
    if (m_busy)
        return;
    m_selectedId = userId;
    m_typed.clear();
    m_error = false;
    rebuild();
}

void LoginScreen::typeDigit(int digit)
{
    // The limit is the recorded length, or 6 for a hash without one. A digit beyond the limit is
    // dropped, and so is any digit typed while busy or with no user selected.
    const std::optional<int> expected = expectedLength(m_selectedId);
    const int limit = expected.value_or(6);
    if (m_busy || !m_selectedId || m_typed.size() >= limit)
        return;
    m_typed.append(QChar(u'0' + digit));
    m_error = false;
    rebuild();
    // A recorded length is tried once, when the PIN reaches it. Without a recorded length, every
    // digit from the fourth on triggers a try, so an old 6-digit PIN is tried at 4, 5 and 6
    // digits.
    if ((expected && m_typed.size() == *expected) || (!expected && m_typed.size() >= 4))
        attemptSignIn();
}

void LoginScreen::erase()
{
    if (m_busy || m_typed.isEmpty())
        return;
    m_typed.chop(1);
    m_error = false;
    rebuild();
}

void LoginScreen::attemptSignIn(bool asTyped)
{
    if (!m_selectedId)
        return;
    const QString pin = m_typed;
    const QString userId = *m_selectedId;
    const std::optional<int> expected = expectedLength(userId);
    ui::runAction(this, [&] { return m_container.authControllerProvider().login(userId, pin); },
                  [this, pin, userId, expected, asTyped](bool ok) {
        // A successful sign-in changes nothing on this screen; moving on is left to the router.
        if (ok)
            return;
        // A refusal is final only after Enter or at the longest possible length. For an old hash,
        // a refused 4-digit try keeps the digits so that a fifth can follow; at 6 digits the error
        // shows and the PIN is cleared.
        const bool complete = asTyped || pin.size() >= expected.value_or(6);
        // If the user picked another tile while the request ran, the new selection is left
        // untouched.
        if (m_selectedId == userId && complete) {
            m_error = true;
            m_typed.clear();
        }
        rebuild();
    }, {.busy = [this](bool busy) { m_busy = busy; },
        // A failing sign-in counts as a wrong PIN at full length.
        .failed = [this](const QString &) {
            m_error = true;
            m_typed.clear();
            rebuild();
        }});
}

void LoginScreen::forgotPin()
{
    const l10n::AppLocalizations &texts = l10n::AppLocalizations::of();
    const std::optional<data::User> user = userById(m_selectedId);
    const QString role = user ? user->role : QString();
    const std::optional<QString> email = m_container.cloudIdentityProvider().email;

    // Recovery by e-mail is offered only when core::canRecoverPinByEmail accepts the cloud e-mail
    // and the selected user's role; confirming opens the recovery route for that user.
    if (user && core::canRecoverPinByEmail(email, role)) {
        const QString userId = user->id;
        const QFuture<bool> answer = ui::ConfirmDialog::ask(
            this, {.title = texts.pinForgot(), .message = texts.pinForgotAdminMessage(),
                   .confirmLabel = texts.pinRecoveryIdentityTitle(), .cancelLabel = texts.commonCancel()});
        // The id is captured by value, so the route opens for the user who was selected when the
        // dialog was asked, even if the selection has changed since.
        core::whenFinished(answer, this, [this, userId](QFuture<bool> done) {
            if (done.result())
                m_router.push(QStringLiteral("/pin-recovery/") + userId);
        });
        return;
    }
    // Without a backend an administrator cannot recover by e-mail at all: say so
    // plainly rather than send them to a recovery that cannot work.
    const bool offlineAdmin = role == QLatin1String("admin") && !internal::isBackendConfigured(m_container);
    auto *dialog = new ui::ConfirmDialog(
        {.title = texts.pinForgot(),
         .message = offlineAdmin ? texts.pinRecoveryNeedsOnlineAccount() : texts.pinForgotAskAdmin(),
         .confirmLabel = texts.pinForgotUnderstood()},
        this);
    dialog->setObjectName(QStringLiteral("pin-forgot-dialog"));
    // The notice has a single button and deletes itself once it is closed.
    dialog->cancelButton()->hide();
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->open();
}

void LoginScreen::cloudAction()
{
    // Without a cloud session the button opens the cloud sign-in; with a session it opens a sheet
    // that offers to sign out.
    if (!m_container.cloudAuthServiceProvider().hasSession()) {
        m_router.push(QStringLiteral("/sign-in"));
        return;
    }
    const l10n::AppLocalizations &texts = l10n::AppLocalizations::of();
    const app::CloudIdentity cloud = m_container.cloudIdentityProvider();
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(16);
    column->addWidget(internal::styledLabel(texts.pinCloudSignedIn(cloud.email.value_or(QString())),
                                            ui::AppText::po(600, 15), Qt::AlignLeft, true));
    QPushButton *signOut = ui::kindButton(texts.pinCloudSignOut(), ui::buttonKind::danger, {}, 46);
    signOut->setObjectName(QStringLiteral("pin-cloud-sign-out"));
    column->addWidget(signOut);
    auto *sheet = new ui::BottomSheet(content, this);
    sheet->setObjectName(QStringLiteral("pin-cloud-sheet"));
    // The guard lets a sign-out that finishes late skip closing a sheet that has already been
    // deleted.
    QPointer<ui::BottomSheet> guard(sheet);
    connect(signOut, &QPushButton::clicked, sheet, [this, guard, signOut] {
        // The button is disabled while the request runs so that a second click cannot start
        // another sign-out; the failure handler enables it again.
        signOut->setEnabled(false);
        // A failed sign-out leaves the sheet open.
        ui::runAction(guard.data(), [this] { return m_container.cloudAuthServiceProvider().signOut(); },
                      [guard] {
                          if (guard)
                              guard->finish(true);
                      },
                      {.failed = [signOut](const QString &) { signOut->setEnabled(true); }});
    });
    // However the sheet ends, signed out or dismissed, the cloud identity is invalidated and the
    // screen is rebuilt so that the cloud button shows the current state.
    core::whenFinished(sheet->present<bool>(), this, [this](QFuture<std::optional<bool>>) {
        m_container.invalidateCloudIdentity();
        rebuild();
    });
}

} // namespace korvi::auth
