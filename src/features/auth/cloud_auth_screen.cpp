/*
 * A form that signs in to or creates a hosted account, then decides where the app goes next.
 * submit validates both fields, turns a phone number or email into an address and calls the cloud
 * auth service. If a session exists afterwards, a new account goes on to binding the user and a
 * credentials notice before the set-up. A sign-in goes on to binding, a sync, a shop listing and
 * finally decide(). Each step is a ui::runAction continuation, and m_busy together with setBusy
 * stops a second submit, mode switch or reset request from starting while one runs. The
 * forgotten-password path asks for an email, sends a code, takes the code and a new password, and
 * on success joins the sign-in path at postSignIn.
 */
#include "features/auth/cloud_auth_screen.h"

#include "runtime/container/app_container.h"
#include "runtime/container/cloud_account_switcher.h"
#include "runtime/router/router.h"
#include "core/account/login_identifier.h"
#include "core/live/ready_future.h"
#include "core/live/when_finished.h"
#include "data/account/cloud_auth_errors.h"
#include "data/account/cloud_auth_service.h"
#include "data/shops/shops_remote.h"
#include "data/sync/sync_controller.h"
#include "features/auth/auth_widgets.h"
#include "features/auth/demo_button.h"
#include "features/auth/notice_dialog.h"
#include "features/auth/reset_code_dialog.h"
#include "l10n/app_localizations.h"
#include "ui/app_icon.h"
#include "ui/app_icons.h"
#include "ui/app_theme.h"
#include "ui/back_keys.h"
#include "ui/auth_field.h"
#include "ui/first_field_focus.h"
#include "ui/icon_tile_button.h"
#include "ui/plain_widgets.h"
#include "ui/screen_action.h"
#include "ui/snack_bar.h"
#include "ui/text_input_dialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace korvi::auth {

namespace {

// The card's width is the form pane's width. The height is fixed, and content taller than that
// scrolls.
constexpr int kFormPaneWidth = 460;
constexpr int kCardHeight = 600;
// The message that the shop's data did not arrive stays longer than the others.
constexpr int kLongMessageMs = 8000;

// The small red dot before "Mode hors-ligne disponible".
class OfflineDot : public QWidget
{
public:
    // The dot is 8 by 8 and the ellipse fills the whole widget.
    OfflineDot() { setFixedSize(8, 8); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(ui::colors::dangerRed);
        painter.drawEllipse(QRectF(rect()));
    }
};

// A recovery step refused by the backend says why in French; any other failure gets
// the general message.
QString resetFailureText(std::exception_ptr error)
{
    // Uses the backend's refusal text when cloudAuthRefusalText recognises the error, and the
    // general cannot-connect text otherwise.
    return data::cloudAuthRefusalText(error).value_or(l10n::AppLocalizations::of().cloudCannotConnect());
}

} // namespace

// Both fields are created in the initialiser list because buildForm wires their validators and
// signals. The email is set before the form is built, so the sign-in route can prefill it.
CloudAuthScreen::CloudAuthScreen(app::AppContainer &container, app::Router &router, AuthMode mode,
                                 const QString &email, QWidget *parent)
    : QWidget(parent)
    , m_container(container)
    , m_router(router)
    , m_mode(mode)
    , m_identifier(new ui::AuthField(0))
    , m_password(new ui::AuthField(0))
{
    setObjectName(QStringLiteral("CloudAuthScreen"));
    // The helper is parented to the screen, so it lives exactly as long as the screen and no
    // pointer to it is kept.
    new ui::FirstFieldFocus(this);
    m_identifier->lineEdit()->setText(email);
    // buildForm runs as the argument, so the form exists before it is placed in the frame, which
    // installs the screen's only layout.
    internal::placeInAuthFrame(this, buildForm(), kFormPaneWidth, kCardHeight);
}

QWidget *CloudAuthScreen::buildForm()
{
    const l10n::AppLocalizations &texts = l10n::AppLocalizations::of();
    const bool signUp = m_mode == AuthMode::signUp;

    auto *form = new QWidget;
    form->setObjectName(QStringLiteral("CloudLoginView"));
    auto *column = new QVBoxLayout(form);
    column->setContentsMargins(36, 18, 36, 18);
    column->setSpacing(0);

    // The top bar has no title: only the way back, as on the set-up.
    auto *back = new ui::IconTileButton(QByteArray(ui::icons::chevronLeft));
    back->setObjectName(QStringLiteral("cloud-back"));
    back->setToolTip(texts.commonBack());
    back->setCursor(Qt::PointingHandCursor);
    ui::addBackKeys(back);
    // Pops back when there is a previous page. With nothing to pop, it goes to the PIN sign-in
    // route instead, so the button never does nothing.
    connect(back, &QAbstractButton::clicked, this, [this] {
        if (!m_router.pop())
            m_router.go(QStringLiteral("/login"));
    });
    column->addWidget(back, 0, Qt::AlignLeft);
    column->addSpacing(10);

    auto *caption = new QWidget;
    auto *captionRow = new QHBoxLayout(caption);
    captionRow->setContentsMargins(0, 0, 0, 0);
    captionRow->setSpacing(8);
    auto *cloudIcon = new QLabel;
    cloudIcon->setPixmap(ui::AppIcon::pixmap(QByteArray(ui::icons::cloud), 20, ui::colors::brandViolet, devicePixelRatioF()));
    captionRow->addWidget(cloudIcon);
    captionRow->addWidget(internal::styledLabel(texts.cloudSyncCaption(), ui::AppText::po(700, 13, ui::colors::brandViolet),
                                                Qt::AlignLeft));
    captionRow->addStretch(1);
    column->addWidget(caption);
    column->addSpacing(14);

    QLabel *title = internal::styledLabel(signUp ? texts.cloudSignUpTitle() : texts.cloudSignInTitle(),
                                          ui::AppText::po(800, 24), Qt::AlignLeft);
    title->setObjectName(QStringLiteral("cloud-title"));
    column->addWidget(title);
    column->addSpacing(4);
    column->addWidget(internal::styledLabel(signUp ? texts.cloudSignUpSubtitle() : texts.cloudSignInSubtitle(),
                                            ui::AppText::po(500, 13, ui::colors::mutedGrey), Qt::AlignLeft, true));
    column->addSpacing(16);

    m_identifier->setObjectName(QStringLiteral("cloud-identifier"));
    m_identifier->lineEdit()->setInputMethodHints(Qt::ImhEmailCharactersOnly | Qt::ImhNoAutoUppercase);
    // Text is accepted only when identifierToEmail can turn it into an address using the service's
    // phone domain. The domain is read on each validation, not captured once.
    m_identifier->setValidator([this, message = texts.cloudIdentifierInvalid()](const QString &text) {
        return core::identifierToEmail(text, phoneLoginDomain()) ? QString() : message;
    });
    column->addWidget(internal::labelledField(texts.cloudIdentifierLabel(), m_identifier));
    column->addSpacing(6);
    column->addWidget(internal::styledLabel(texts.cloudPhoneHint(), ui::AppText::po(500, 12, ui::colors::mutedGrey),
                                            Qt::AlignLeft, true));
    column->addSpacing(14);

    m_password->setObjectName(QStringLiteral("cloud-password"));
    internal::addPasswordToggle(m_password);
    // A password under 6 characters is refused: "abc12" (5) fails and "abc123" (6) passes. The
    // reset path below checks the same minimum.
    m_password->setValidator([message = texts.setupPasswordTooShort()](const QString &text) {
        return text.size() < 6 ? message : QString();
    });
    column->addWidget(internal::labelledField(texts.authPasswordLabel(), m_password));

    // Only sign-in offers a password reset, so m_forgot stays null in sign-up mode and setBusy
    // checks it before use.
    if (!signUp) {
        m_forgot = internal::linkButton(texts.cloudForgotPassword());
        m_forgot->setObjectName(QStringLiteral("cloud-forgot"));
        connect(m_forgot, &QPushButton::clicked, this, &CloudAuthScreen::forgotPassword);
        column->addSpacing(4);
        column->addWidget(m_forgot, 0, Qt::AlignRight);
    }
    column->addSpacing(18);

    m_main = ui::kindButton(signUp ? texts.cloudSignUpAction() : texts.cloudSignInAction(), ui::buttonKind::primary, {}, 46);
    m_main->setObjectName(QStringLiteral("cloud-submit"));
    // This is the default button, and Return in either field also calls submit. The m_busy check
    // in submit stops Enter and a click from starting two calls.
    m_main->setDefault(true);
    connect(m_main, &QPushButton::clicked, this, &CloudAuthScreen::submit);
    for (ui::AuthField *field : {m_identifier, m_password})
        connect(field->lineEdit(), &QLineEdit::returnPressed, this, &CloudAuthScreen::submit);
    column->addWidget(m_main);
    column->addSpacing(6);

    m_modeLink = internal::linkButton(signUp ? texts.cloudToSignIn() : texts.cloudToSignUp());
    m_modeLink->setObjectName(QStringLiteral("cloud-mode-link"));
    connect(m_modeLink, &QPushButton::clicked, this, &CloudAuthScreen::switchMode);
    column->addWidget(m_modeLink, 0, Qt::AlignHCenter);
    column->addSpacing(12);
    column->addWidget(new DemoButton);
    column->addSpacing(14);

    auto *offline = new QWidget;
    auto *offlineRow = new QHBoxLayout(offline);
    offlineRow->setContentsMargins(0, 0, 0, 0);
    offlineRow->setSpacing(8);
    offlineRow->addStretch(1);
    offlineRow->addWidget(new OfflineDot, 0, Qt::AlignVCenter);
    offlineRow->addWidget(internal::styledLabel(texts.cloudOfflineAvailable(),
                                                ui::AppText::po(500, 12, ui::colors::mutedGrey), Qt::AlignLeft));
    offlineRow->addStretch(1);
    column->addWidget(offline);
    column->addStretch(1);
    return form;
}

QString CloudAuthScreen::phoneLoginDomain() const
{
    // Read from the service on each call instead of cached on the screen.
    return m_container.cloudAuthServiceProvider().phoneLoginDomain();
}

void CloudAuthScreen::setBusy(bool busy)
{
    m_busy = busy;
    // The main button is dimmed and disabled, while the two links are only disabled. m_busy is the
    // flag the handlers check.
    internal::setDimmed(m_main, busy);
    m_modeLink->setEnabled(!busy);
    if (m_forgot)
        m_forgot->setEnabled(!busy);
}

void CloudAuthScreen::fail(const QString &message)
{
    // The form is enabled again before the message appears, so the user can retry at once.
    setBusy(false);
    ui::SnackBar::showMessage(this, message);
}

void CloudAuthScreen::submit()
{
    if (m_busy)
        return;
    // Both fields are validated even when the first one fails, so each can show its own error.
    // Putting the call before `&& valid` keeps short-circuiting from skipping the password check.
    bool valid = m_identifier->validate();
    valid = m_password->validate() && valid;
    if (!valid)
        return;
    setBusy(true);

    const QString typed = m_identifier->text();
    // Text that identifierToEmail cannot convert is sent trimmed, as typed. Validation above only
    // lets through text that it did convert.
    const QString address = core::identifierToEmail(typed, phoneLoginDomain()).value_or(typed.trimmed());
    data::CloudAuthService &cloud = m_container.cloudAuthServiceProvider();
    const bool signUp = m_mode == AuthMode::signUp;
    const QFuture<void> call = signUp ? cloud.signUp(address, m_password->text()) : cloud.signIn(address, m_password->text());
    ui::runAction(
        this, call,
        [this, signUp] {
            const l10n::AppLocalizations &texts = l10n::AppLocalizations::of();
            // A finished call is not enough: without a session afterwards the flow stops here with
            // a message, and the form is enabled again.
            if (!m_container.cloudAuthServiceProvider().hasSession()) {
                // Only a new account can be waiting for its confirmation; a sign-in that
                // opens no session is a plain failure.
                fail(signUp ? texts.setupAccountNotConfirmed() : texts.cloudCannotConnect());
                return;
            }
            // The cached identity is invalidated before the next steps, which read the user id
            // from the service.
            m_container.invalidateCloudIdentity();
            if (signUp)
                afterSignUp();
            else
                postSignIn();
        },
        ui::ActionHooks{.failed = [this](const QString &text) { fail(text); }, .describe = data::cloudAuthErrorText});
}

void CloudAuthScreen::afterSignUp()
{
    const std::optional<QString> userId = m_container.cloudAuthServiceProvider().userId();
    // With no user id the binding is skipped through a ready future of false. The bool is ignored
    // either way, so both cases continue the same way.
    const QFuture<bool> bound =
        userId ? m_container.cloudAccountSwitcherProvider().prepare(*userId) : core::readyFuture(false);
    ui::runAction(
        this, bound,
        [this](bool) {
            const l10n::AppLocalizations &texts = l10n::AppLocalizations::of();
            const QFuture<void> noted = NoticeDialog::show(this, texts.cloudCredentialsTitle(),
                                                           texts.cloudCredentialsMessage(), texts.cloudCredentialsSave());
            // Waits for the notice to close, whatever its outcome, before moving on.
            core::whenFinished(noted, this, [this](QFuture<void>) {
                // push instead of go, so the set-up can pop back to this screen.
                m_router.push(QStringLiteral("/setup"));
                // Coming back from the set-up finds a form that works again.
                setBusy(false);
            });
        },
        ui::ActionHooks{.failed = [this](const QString &text) { fail(text); }, .describe = data::cloudAuthErrorText});
}

void CloudAuthScreen::postSignIn()
{
    const std::optional<QString> userId = m_container.cloudAuthServiceProvider().userId();
    const QFuture<bool> bound =
        userId ? m_container.cloudAccountSwitcherProvider().prepare(*userId) : core::readyFuture(false);
    ui::runAction(this, bound, [this](bool) { afterBinding(); },
                  ui::ActionHooks{.failed = [this](const QString &text) { fail(text); },
                                  .describe = data::cloudAuthErrorText});
}

void CloudAuthScreen::afterBinding()
{
    // A synchronisation that fails shows nothing of its own: the outcome below says
    // what the user needs to know.
    ui::runAction(
        this, m_container.syncControllerProvider().syncNow(),
        [this] { afterSync(m_container.syncControllerProvider().state().error.has_value()); },
        ui::ActionHooks{.failed = [this](const QString &) { afterSync(true); }});
}

void CloudAuthScreen::afterSync(bool syncFailed)
{
    ui::runAction(
        this, m_container.shopsRemoteProvider().listShops(),
        [this, syncFailed](const QList<data::RemoteShop> &shops) { decide(syncFailed, shops.size()); },
        ui::ActionHooks{.failed = [this, syncFailed](const QString &) { decide(syncFailed, std::nullopt); }});
}

void CloudAuthScreen::decide(bool syncFailed, std::optional<qsizetype> shopCount)
{
    const l10n::AppLocalizations &texts = l10n::AppLocalizations::of();
    // The user is already signed in locally: go back to the previous page, or to the initial route
    // when nothing can be popped, and say that the sync has started.
    if (m_container.authControllerProvider().state().isSignedIn()) {
        ui::SnackBar::showMessage(window(), texts.cloudSyncStarted());
        if (!m_router.pop())
            m_router.go(QString::fromLatin1(app::Router::initialLocation));
        return;
    }
    const auto firstRun = m_container.firstRunProvider();
    // Invalidated before its future is read, so the answer reflects the account just bound.
    firstRun->invalidate();
    // Examples: not a first run goes to the PIN login. A first run with a successful sync and 0
    // shops listed goes to the set-up to create one. Any other first run, such as a failed sync, a
    // failed listing or 2 shops listed, stays here with the form enabled again and the long
    // message.
    auto route = [this, syncFailed, shopCount](bool first) {
        if (!first) {
            m_router.go(QStringLiteral("/login"));
        } else if (!syncFailed && shopCount && *shopCount == 0) {
            m_router.go(QStringLiteral("/setup"));
        } else {
            setBusy(false);
            ui::SnackBar::showMessage(this, l10n::AppLocalizations::of().shopDataNotDownloaded(), kLongMessageMs);
        }
    };
    // An unreadable shop counts as a first run.
    ui::runAction(this, firstRun->future(), route, ui::ActionHooks{.failed = [route](const QString &) { route(true); }});
}

void CloudAuthScreen::switchMode()
{
    if (m_busy)
        return;
    const QString target = m_mode == AuthMode::signUp ? QStringLiteral("/sign-in") : QStringLiteral("/sign-up");
    // The router is taken into a local reference because the pop can destroy this screen, after
    // which m_router must not be read through `this`.
    app::Router &router = m_router;
    // The other mode takes this screen's place; this screen is gone after the pop.
    if (router.depth() > 1 && router.pop())
        (void)router.push(target);
    else
        router.go(target);
}

void CloudAuthScreen::forgotPassword()
{
    if (m_busy)
        return;
    const l10n::AppLocalizations &texts = l10n::AppLocalizations::of();
    const QString typed = m_identifier->text();
    if (core::looksLikePhone(typed)) {
        // A phone login has no mailbox to receive a code.
        (void)NoticeDialog::show(this, texts.cloudResetTitle(), texts.cloudResetPhoneAccount(), texts.commonClose());
        return;
    }
    // With required = false an empty answer comes back too, and the '@' check below then rejects
    // it.
    const QFuture<std::optional<QString>> asked =
        ui::TextInputDialog::ask(this, {.title = texts.cloudResetTitle(),
                                        .message = texts.cloudResetAskEmail(),
                                        .initialText = typed.trimmed(),
                                        .placeholder = texts.cloudResetEmailLabel(),
                                        .confirmLabel = texts.cloudResetSendCode(),
                                        .cancelLabel = texts.commonCancel(),
                                        .required = false});
    core::whenFinished(asked, this, [this](QFuture<std::optional<QString>> done) {
        // A dialog future with no result is treated the same as a cancelled answer: nothing
        // happens.
        const std::optional<QString> answer = done.resultCount() > 0 ? done.result() : std::nullopt;
        if (!answer)
            return;
        const QString address = answer->trimmed();
        // Only the presence of '@' is tested here, a looser test than the identifier field's
        // validator.
        if (!address.contains(QLatin1Char('@'))) {
            ui::SnackBar::showMessage(this, l10n::AppLocalizations::of().setupEmailInvalid());
            return;
        }
        sendResetCode(address);
    });
}

void CloudAuthScreen::sendResetCode(const QString &address)
{
    // Here the busy hook passes runAction's busy state to setBusy. Only success asks for the code,
    // and a failure is described by resetFailureText.
    ui::runAction(this, m_container.cloudAuthServiceProvider().sendPasswordResetCode(address),
                  [this, address] { askResetCode(address); },
                  ui::ActionHooks{.busy = [this](bool busy) { setBusy(busy); }, .describe = resetFailureText});
}

void CloudAuthScreen::askResetCode(const QString &address)
{
    core::whenFinished(ResetCodeDialog::ask(this), this, [this, address](QFuture<std::optional<ResetCodeEntry>> done) {
        const std::optional<ResetCodeEntry> entry = done.resultCount() > 0 ? done.result() : std::nullopt;
        // Also ignored if the form became busy while the dialog was open.
        if (!entry || m_busy)
            return;
        const l10n::AppLocalizations &texts = l10n::AppLocalizations::of();
        const QString code = entry->code.trimmed();
        // The same 6-character minimum as the password field; an empty code gets the same message.
        if (code.isEmpty() || entry->newPassword.size() < 6) {
            ui::SnackBar::showMessage(this, texts.setupPasswordTooShort());
            return;
        }
        setBusy(true);
        ui::runAction(
            this, m_container.cloudAuthServiceProvider().confirmPasswordReset(address, entry->newPassword, code),
            [this] {
                const l10n::AppLocalizations &messages = l10n::AppLocalizations::of();
                // As after a sign-in, a reset that leaves no session counts as a failure.
                if (!m_container.cloudAuthServiceProvider().hasSession()) {
                    fail(messages.cloudCannotConnect());
                    return;
                }
                m_container.invalidateCloudIdentity();
                ui::SnackBar::showMessage(this, messages.cloudResetDone());
                // A successful reset continues exactly as a sign-in does: binding, sync, shop
                // listing, then decide.
                postSignIn();
            },
            ui::ActionHooks{.failed = [this](const QString &text) { fail(text); }, .describe = resetFailureText});
    });
}

} // namespace korvi::auth
