/*
 * Runs a two-stage recovery of a forgotten PIN. verify() checks the typed e-mail against the
 * device's cloud identity, loads the user, requires an active administrator, then signs in to the
 * cloud with the typed password. save() checks and stores the new PIN and signs in with it.
 * m_verified picks the stage: showStage() redraws the icon, texts and visible field group, and the
 * one main button calls verify() or save() to match. A successful verification keeps the users
 * repository and cloud account id it started from, and save() drops back to the identity stage if
 * either has changed since; m_busy, set through setBusy(), refuses a second action while one is
 * running.
 */
#include "features/auth/pin_recovery_screen.h"

#include "runtime/container/app_container.h"
#include "runtime/router/router.h"
#include "core/error/error_of.h"
#include "core/security/pin_rules.h"
#include "data/account/cloud_auth_error.h"
#include "data/account/cloud_auth_service.h"
#include "data/repositories/settings/users_repository.h"
#include "data/sync/sync_controller.h"
#include "features/auth/auth_widgets.h"
#include "l10n/app_localizations.h"
#include "ui/app_icon.h"
#include "ui/app_icons.h"
#include "ui/app_theme.h"
#include "ui/auth_field.h"
#include "ui/auth_label.h"
#include "ui/back_keys.h"
#include "ui/first_field_focus.h"
#include "ui/icon_tile_button.h"
#include "ui/plain_widgets.h"
#include "ui/screen_action.h"
#include "ui/snack_bar.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <stdexcept>

namespace korvi::auth {

namespace {

// The text shown for a failed verification: a refusal of the password by the cloud,
// or anything else (network, a user that is not an active administrator).
QString verificationFailureText(std::exception_ptr error)
{
    const l10n::AppLocalizations &texts = l10n::AppLocalizations::of();
    // Only a CloudAuthError counts as the cloud refusing the password; every other failure is
    // logged and shown as a missing connection.
    if (core::errorAs<data::CloudAuthError>(error))
        return texts.pinRecoveryWrongPassword();
    internal::logFailure("PIN recovery could not verify the account:", error);
    return texts.noInternet();
}

} // namespace

// m_online is read once here: without a backend the main button stays disabled for the life of the
// screen. m_users is the live list of active users, read only for the name in the subtitle.
PinRecoveryScreen::PinRecoveryScreen(app::AppContainer &container, app::Router &router, const QString &userId,
                                     QWidget *parent)
    : QWidget(parent)
    , m_container(container)
    , m_router(router)
    , m_userId(userId)
    , m_online(internal::isBackendConfigured(container))
    , m_users(container.activeUsersProvider())
    , m_icon(new ui::AppIcon(QByteArray(ui::icons::mail), 30, ui::colors::brandViolet))
    , m_title(internal::styledLabel({}, ui::AppText::po(800, 21), Qt::AlignCenter, true))
    , m_subtitle(internal::styledLabel({}, ui::AppText::po(500, 13, ui::colors::mutedGrey), Qt::AlignCenter, true))
    , m_identityFields(new QWidget)
    , m_pinFields(new QWidget)
    , m_email(new ui::AuthField(0))
    , m_password(new ui::AuthField(0))
    , m_newPin(internal::pinField())
    , m_repeatPin(internal::pinField())
    , m_error(internal::styledLabel({}, ui::AppText::po(600, 13, ui::colors::dangerRed), Qt::AlignLeft, true))
    , m_main(ui::kindButton({}, ui::buttonKind::primary, {}, 46))
    , m_note(internal::styledLabel(l10n::AppLocalizations::of().pinRecoveryNote(),
                                   ui::AppText::po(500, 12, ui::colors::mutedGrey), Qt::AlignCenter, true))
{
    const l10n::AppLocalizations &texts = l10n::AppLocalizations::of();
    setObjectName(QStringLiteral("PinRecoveryScreen"));
    // A form opens with the focus in its first field.
    new ui::FirstFieldFocus(this);
    m_title->setObjectName(QStringLiteral("pin-recovery-title"));
    m_subtitle->setObjectName(QStringLiteral("pin-recovery-subtitle"));
    m_email->setObjectName(QStringLiteral("pin-recovery-email"));
    m_password->setObjectName(QStringLiteral("pin-recovery-password"));
    m_newPin->setObjectName(QStringLiteral("pin-recovery-new-pin"));
    m_repeatPin->setObjectName(QStringLiteral("pin-recovery-repeat-pin"));
    m_error->setObjectName(QStringLiteral("pin-recovery-error"));
    m_main->setObjectName(QStringLiteral("pin-recovery-main"));
    // Being the default button, the main button is what Enter triggers in the form.
    m_main->setDefault(true);
    m_email->lineEdit()->setInputMethodHints(Qt::ImhEmailCharactersOnly);
    internal::addPasswordToggle(m_password);

    auto *back = new ui::IconTileButton(QByteArray(ui::icons::chevronLeft));
    back->setObjectName(QStringLiteral("pin-recovery-back"));
    ui::addBackKeys(back);
    back->setToolTip(texts.commonCancel());
    back->setCursor(Qt::PointingHandCursor);
    // When opened on top of another page the screen returns to it; when it is the only page in the
    // router, it goes to "/login" instead.
    connect(back, &QAbstractButton::clicked, this, [this] {
        if (m_router.depth() > 1)
            m_router.pop();
        else
            m_router.go(QStringLiteral("/login"));
    });

    // The identity fields and the PIN fields are two separate groups, so showStage() can swap
    // stages by visibility alone.
    auto *identity = new QVBoxLayout(m_identityFields);
    identity->setContentsMargins(0, 0, 0, 0);
    identity->setSpacing(14);
    identity->addWidget(internal::labelledField(texts.authEmailLabel(), m_email));
    identity->addWidget(internal::labelledField(texts.authPasswordLabel(), m_password));
    auto *pins = new QVBoxLayout(m_pinFields);
    pins->setContentsMargins(0, 0, 0, 0);
    pins->setSpacing(14);
    pins->addWidget(internal::labelledField(texts.pinRecoveryNewPinLabel(), m_newPin));
    pins->addWidget(internal::labelledField(texts.pinRecoveryRepeatLabel(), m_repeatPin));

    // The margins of 15 on each side of this 60 by 60 tile leave 60 - 15 - 15 = 30 pixels, the
    // size the icon was made with.
    auto *iconTile = new QWidget;
    iconTile->setFixedSize(60, 60);
    iconTile->setStyleSheet(QStringLiteral("background: %1; border-radius: 18px;").arg(ui::colors::paleViolet.name()));
    auto *iconBox = new QVBoxLayout(iconTile);
    iconBox->setContentsMargins(15, 15, 15, 15);
    iconBox->addWidget(m_icon);

    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(36, 22, 36, 26);
    column->setSpacing(0);
    column->addWidget(back, 0, Qt::AlignLeft);
    column->addSpacing(6);
    column->addWidget(iconTile, 0, Qt::AlignHCenter);
    column->addSpacing(14);
    column->addWidget(m_title);
    column->addSpacing(6);
    column->addWidget(m_subtitle);
    column->addSpacing(20);
    column->addWidget(m_identityFields);
    column->addWidget(m_pinFields);
    column->addSpacing(10);
    column->addWidget(m_error);
    column->addSpacing(14);
    column->addWidget(m_main);
    column->addSpacing(14);
    column->addWidget(m_note);
    column->addStretch(1);
    internal::placeInAuthFrame(this, content, 460, 620);

    // The same button serves both stages; m_verified at the moment of the click decides which step
    // runs.
    connect(m_main, &QPushButton::clicked, this, [this] { m_verified ? save() : verify(); });
    // Return in any field goes through the same click, so it meets the same busy and stage checks
    // as the mouse.
    for (ui::AuthField *field : {m_email, m_password, m_newPin, m_repeatPin})
        connect(field->lineEdit(), &QLineEdit::returnPressed, m_main, &QPushButton::click);
    // A change in the users list redraws the stage, so a name that arrives late still reaches the
    // subtitle.
    connect(m_users.get(), &core::LiveSourceBase::changed, this, &PinRecoveryScreen::showStage);
    showStage();
    // Set after showStage(), which never touches the error label, so the offline message stays
    // visible.
    if (!m_online)
        setError(texts.pinRecoveryNeedsOnlineAccount());
}

PinRecoveryScreen::~PinRecoveryScreen() = default;

// Looks m_userId up in the live list; while the list is still loading, or when the id is not in
// it, the name is empty.
QString PinRecoveryScreen::userName() const
{
    const core::AsyncValue<QList<data::User>> &users = m_users->value();
    if (users.hasValue()) {
        for (const data::User &user : users.value()) {
            if (user.id == m_userId)
                return user.name;
        }
    }
    return {};
}

void PinRecoveryScreen::showStage()
{
    const l10n::AppLocalizations &texts = l10n::AppLocalizations::of();
    m_icon->setSvg(QByteArray(m_verified ? ui::icons::pinPad : ui::icons::mail));
    m_title->setText(m_verified ? texts.pinRecoveryNewPinTitle() : texts.pinRecoveryIdentityTitle());
    m_subtitle->setText(m_verified ? texts.pinRecoveryNewPinSubtitle(userName()) : texts.pinRecoveryIdentitySubtitle());
    // The identity fields and the note only appear on the identity stage and only with a backend;
    // offline nothing is offered to fill in.
    m_identityFields->setVisible(!m_verified && m_online);
    m_pinFields->setVisible(m_verified);
    m_note->setVisible(!m_verified && m_online);
    m_main->setText(m_verified ? texts.pinRecoverySave() : texts.pinRecoveryVerify());
    // Same rule as setBusy(), so a redraw never enables the button during a running action.
    m_main->setEnabled(m_online && !m_busy);
}

void PinRecoveryScreen::setBusy(bool busy)
{
    m_busy = busy;
    m_main->setEnabled(m_online && !busy);
}

void PinRecoveryScreen::setError(const QString &message)
{
    m_error->setText(message);
    // An empty message hides the label, which is how setError({}) clears an earlier error.
    m_error->setVisible(!message.isEmpty());
}

bool PinRecoveryScreen::sameShop(const std::shared_ptr<data::UsersRepository> &kept)
{
    // The kept repository belongs to the current shop only when it sits on the very database
    // object the container's current repository uses; a null kept repository never matches.
    return kept && &kept->database() == &m_container.usersRepositoryProvider()->database();
}

void PinRecoveryScreen::verify()
{
    // Guards against a second click while busy and against calls without a backend, since the
    // button is not the only way in.
    if (m_busy || !m_online)
        return;
    const l10n::AppLocalizations &texts = l10n::AppLocalizations::of();
    const QString typed = m_email->text();
    // The typed address must match the account the device already uses before the network is asked
    // anything.
    if (!core::matchesCloudEmail(m_container.cloudIdentityProvider().email, typed)) {
        setError(texts.pinRecoveryWrongAccount());
        return;
    }
    setBusy(true);
    setError({});
    // The repository and account id as they are now, when the verification starts; success keeps
    // them so save() can tell whether either changed in the meantime.
    const std::shared_ptr<data::UsersRepository> users = m_container.usersRepositoryProvider();
    const std::optional<QString> account = m_container.cloudAuthServiceProvider().userId();
    // The trimmed address is the one sent to the cloud sign-in.
    const QString email = typed.trimmed();
    const QString password = m_password->text();

    // Shared by both waits: what the verification ends with, on this screen only.
    auto conclude = [this, users, account](const QString &error) {
        setBusy(false);
        setError(error);
        m_verified = error.isEmpty();
        m_keptUsers = m_verified ? users : nullptr;
        m_keptAccount = m_verified ? account : std::nullopt;
        showStage();
    };
    // Either failure is told beside the fields, in the verification's own words.
    const ui::ActionHooks told{.failed = conclude, .describe = verificationFailureText};
    // First waits for the user record, then signs in; each wait ends through conclude.
    ui::runAction(this, users->getById(m_userId), [this, conclude, told, users, account, email, password](const std::optional<data::User> &user) {
        // A missing, non-administrator, inactive or deleted user is refused with the same text as
        // a network failure, while the log keeps the real reason.
        if (!user || user->role != QLatin1String("admin") || !user->active || user->deletedAt) {
            internal::logFailure("PIN recovery could not verify the account:",
                                 std::make_exception_ptr(std::runtime_error("not an active administrator")));
            conclude(l10n::AppLocalizations::of().noInternet());
            return;
        }
        ui::runAction(this, [&] { return m_container.cloudAuthServiceProvider().signIn(email, password); },
                      [this, conclude, users, account] {
            // The sign-in may have changed the cloud session, so the container is told its cloud
            // identity must be read again before the comparison below.
            m_container.invalidateCloudIdentity();
            // The password must have opened the very account the device was using, on
            // the shop the verification started on.
            const bool sameAccount = account && m_container.cloudAuthServiceProvider().userId() == account;
            conclude(sameAccount && sameShop(users) ? QString()
                                                    : l10n::AppLocalizations::of().pinRecoveryWrongAccount());
        }, told);
    }, told);
}

void PinRecoveryScreen::save()
{
    if (m_busy || !m_verified)
        return;
    const l10n::AppLocalizations &texts = l10n::AppLocalizations::of();
    // Checked again at save time: if the shop was switched or another cloud account signed in
    // since the verification, the proof is dropped and the identity stage comes back.
    if (!sameShop(m_keptUsers) || m_container.cloudAuthServiceProvider().userId() != m_keptAccount) {
        m_verified = false;
        m_keptUsers.reset();
        m_keptAccount.reset();
        setError(texts.pinRecoveryWrongAccount());
        showStage();
        return;
    }
    // validateNewPin takes the repeated PIN first. A too-short PIN gets the length message; any
    // other refusal is shown as a mismatch.
    if (const std::optional<core::NewPinError> refused = core::validateNewPin(m_repeatPin->text(), m_newPin->text())) {
        setError(*refused == core::NewPinError::tooShort ? texts.pinLengthError() : texts.pinMismatch());
        return;
    }
    setBusy(true);
    setError({});
    // The trimmed PIN is both the one stored and the one used to sign in.
    const QString pin = m_newPin->text().trimmed();
    // Either step's failure is told beside the fields.
    const ui::ActionHooks told{.failed = [this](const QString &) {
                                   setBusy(false);
                                   setError(l10n::AppLocalizations::of().shopDataNotDownloaded());
                               }};
    // Runs on the repository kept by the verification, not the container's current one; the user
    // id the result returns is the one signed in below.
    ui::runAction(this, m_keptUsers->secureLegacyAdmin(m_userId, pin),
                  [this, pin, told](const data::LegacyAdminRepairResult &secured) {
        ui::runAction(this, [&] { return m_container.authControllerProvider().login(secured.userId, pin); },
                      [this](bool ok) {
            // In the background: its outcome is not shown here.
            m_container.syncControllerProvider().syncNow();
            setBusy(false);
            // Only a successful sign-in is announced; a refused one just re-enables the button.
            if (ok)
                ui::SnackBar::showMessage(this, l10n::AppLocalizations::of().pinRecoverySaved());
        }, told);
    }, told);
}

} // namespace korvi::auth
