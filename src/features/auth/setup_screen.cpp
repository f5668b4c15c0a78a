/*
 * Sets up the first shop on a device: a cloud account when online and not yet signed in, the shop
 * name and the administrator PIN. submit() validates, signs up when needed, then createShop()
 * makes the first administrator in the local database, names the shop and signs in. The shop id is
 * the cloud user id online; offline it is the active shop id or a fresh UUID. Each asynchronous
 * step checks that the container still points at the shop and account it began with, and m_busy
 * refuses a second submission while one runs.
 */
#include "features/auth/setup_screen.h"

#include "runtime/container/app_container.h"
#include "runtime/router/router.h"
#include "core/live/failed_future.h"
#include "core/live/when_finished.h"
#include "core/security/pin_rules.h"
#include "data/account/cloud_auth_errors.h"
#include "data/account/cloud_auth_service.h"
#include "data/local/app_database.h"
#include "data/shops/initial_shop_repository.h"
#include "data/sync/sync_controller.h"
#include "features/auth/auth_widgets.h"
#include "l10n/app_localizations.h"
#include "ui/app_card.h"
#include "ui/app_icons.h"
#include "ui/app_theme.h"
#include "ui/auth_field.h"
#include "ui/auth_label.h"
#include "ui/back_keys.h"
#include "ui/confirm_dialog.h"
#include "ui/field_input.h"
#include "ui/first_field_focus.h"
#include "ui/icon_tile_button.h"
#include "ui/plain_widgets.h"
#include "ui/screen_action.h"
#include "ui/snack_bar.h"

#include <QDebug>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QUuid>
#include <QVBoxLayout>

namespace korvi::auth {

namespace {

bool isValidPin(const QString &pin)
{
    // The PIN is passed as both the new and the repeated value, so a mismatch can never arise and
    // only the other rules can refuse it.
    return !core::validateNewPin(pin, pin).has_value();
}

} // namespace

SetupScreen::SetupScreen(app::AppContainer &container, app::Router &router, QWidget *parent)
    : QWidget(parent)
    , m_container(container)
    , m_router(router)
    , m_online(internal::isBackendConfigured(container))
    , m_accountFields(new QWidget)
    , m_signedInBox(new QWidget)
    , m_signedInAs(internal::styledLabel({}, ui::AppText::po(700, 14), Qt::AlignLeft, true))
    , m_email(new ui::AuthField(0))
    , m_password(new ui::AuthField(0))
    , m_shopName(new ui::AuthField(0))
    , m_pin(internal::pinField())
    , m_start(ui::kindButton(l10n::AppLocalizations::of().setupStart(), ui::buttonKind::primary, {}, 46))
{
    const l10n::AppLocalizations &texts = l10n::AppLocalizations::of();
    setObjectName(QStringLiteral("SetupScreen"));
    // A form opens with the focus in its first field.
    new ui::FirstFieldFocus(this);
    m_email->setObjectName(QStringLiteral("setup-email"));
    m_password->setObjectName(QStringLiteral("setup-password"));
    m_shopName->setObjectName(QStringLiteral("setup-shop-name"));
    ui::capitalizeWords(m_shopName->lineEdit());
    m_pin->setObjectName(QStringLiteral("setup-pin"));
    m_start->setObjectName(QStringLiteral("setup-start"));
    m_start->setDefault(true);

    m_email->lineEdit()->setInputMethodHints(Qt::ImhEmailCharactersOnly);
    // Any text with an "@" passes: "a@" is accepted, "ab" is refused.
    m_email->setValidator([message = texts.setupEmailInvalid()](const QString &text) {
        return text.contains(QLatin1Char('@')) ? QString() : message;
    });
    internal::addPasswordToggle(m_password);
    // Counted untrimmed: "abcde" (5) is refused, "abcdef" (6) passes.
    m_password->setValidator([message = texts.setupPasswordTooShort()](const QString &text) {
        return text.size() >= 6 ? QString() : message;
    });
    m_shopName->setValidator([message = texts.fieldRequired()](const QString &text) {
        return text.trimmed().isEmpty() ? message : QString();
    });
    // Trimmed before the check, as createShop() trims it before storing.
    m_pin->setValidator([message = texts.pinLengthError()](const QString &text) {
        return isValidPin(text.trimmed()) ? QString() : message;
    });

    auto *back = new ui::IconTileButton(QByteArray(ui::icons::chevronLeft));
    back->setObjectName(QStringLiteral("setup-back"));
    ui::addBackKeys(back);
    back->setToolTip(texts.commonBack());
    back->setCursor(Qt::PointingHandCursor);
    // Returns to the previous page when there is one, otherwise goes to "/welcome".
    connect(back, &QAbstractButton::clicked, this, [this] {
        if (m_router.depth() > 1)
            m_router.pop();
        else
            m_router.go(QStringLiteral("/welcome"));
    });

    QLabel *greeting = internal::styledLabel(texts.setupGreeting(), ui::AppText::po(700, 13, ui::colors::brandViolet),
                                             Qt::AlignCenter, true);
    greeting->setObjectName(QStringLiteral("setup-greeting"));

    auto *accountColumn = new QVBoxLayout(m_accountFields);
    accountColumn->setContentsMargins(0, 0, 0, 0);
    accountColumn->setSpacing(14);
    accountColumn->addWidget(internal::labelledField(texts.authEmailLabel(), m_email));
    accountColumn->addWidget(internal::labelledField(texts.authPasswordLabel(), m_password));

    auto *signedInColumn = new QVBoxLayout(m_signedInBox);
    signedInColumn->setContentsMargins(0, 0, 0, 0);
    signedInColumn->setSpacing(4);
    m_signedInAs->setObjectName(QStringLiteral("setup-signed-in-as"));
    signedInColumn->addWidget(m_signedInAs);
    signedInColumn->addWidget(
        internal::styledLabel(texts.setupNameYourShop(), ui::AppText::po(500, 13, ui::colors::bodyGrey), Qt::AlignLeft, true));

    QPushButton *existing = internal::linkButton(texts.setupExistingShop());
    existing->setObjectName(QStringLiteral("setup-existing-shop"));
    // Pushed rather than replaced, so back on the sign-in page returns here.
    connect(existing, &QPushButton::clicked, this, [this] { m_router.push(QStringLiteral("/sign-in")); });

    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(40, 22, 40, 24);
    column->setSpacing(0);
    column->addWidget(back, 0, Qt::AlignLeft);
    column->addWidget(internal::logoHeader(texts.setupSubtitle()));
    column->addSpacing(14);
    column->addWidget(new ui::AppCard(greeting, 12, ui::colors::paleViolet, 14, ui::colors::lightViolet));
    column->addSpacing(12);
    // Chosen once, from m_online as it was when the screen was built.
    QLabel *intro = internal::styledLabel(m_online ? texts.setupIntroOnline() : texts.setupIntroOffline(),
                                          ui::AppText::body(), Qt::AlignLeft, true);
    intro->setObjectName(QStringLiteral("setup-intro"));
    column->addWidget(intro);
    column->addSpacing(16);
    column->addWidget(m_accountFields);
    // The card wraps m_signedInBox, which refreshIdentity() relies on when it hides the box's
    // parent.
    column->addWidget(new ui::AppCard(m_signedInBox, 14, ui::colors::white, 14, ui::colors::line));
    column->addSpacing(14);
    column->addWidget(internal::labelledField(texts.setupShopNameLabel(), m_shopName));
    column->addSpacing(14);
    column->addWidget(internal::labelledField(texts.setupPinLabel(), m_pin));
    column->addSpacing(20);
    column->addWidget(m_start);
    column->addSpacing(6);
    column->addWidget(existing, 0, Qt::AlignHCenter);
    column->addStretch(1);
    internal::placeInAuthFrame(this, content, 520, 680);

    connect(m_start, &QPushButton::clicked, this, &SetupScreen::submit);
    for (ui::AuthField *field : {m_email, m_password, m_shopName, m_pin})
        connect(field->lineEdit(), &QLineEdit::returnPressed, this, &SetupScreen::submit);
    // Signing in or out elsewhere redraws which account part the form shows.
    connect(&container, &app::AppContainer::cloudIdentityChanged, this, &SetupScreen::refreshIdentity);
    refreshIdentity();
}

bool SetupScreen::asksForAccount() const
{
    // The account fields are asked for only with a backend and no e-mail known for the cloud
    // identity.
    return m_online && !m_container.cloudIdentityProvider().email;
}

void SetupScreen::refreshIdentity()
{
    const std::optional<QString> email = m_container.cloudIdentityProvider().email;
    m_accountFields->setVisible(asksForAccount());
    // The box stands in the card around it: hide that card with it.
    m_signedInBox->parentWidget()->setVisible(m_online && email.has_value());
    // Without an e-mail the text is built from an empty address, but the card holding it is hidden
    // then.
    m_signedInAs->setText(l10n::AppLocalizations::of().setupSignedInAs(email.value_or(QString())));
}

void SetupScreen::setBusy(bool busy)
{
    m_busy = busy;
    // The button is only dimmed; it is the m_busy check in submit() that refuses a second run.
    internal::setDimmed(m_start, busy);
}

void SetupScreen::fail(const QString &message)
{
    setBusy(false);
    ui::SnackBar::showMessage(this, message);
}

void SetupScreen::submit()
{
    if (m_busy)
        return;
    const bool asksAccount = asksForAccount();
    bool valid = true;
    if (asksAccount) {
        // validate() is called before the &&, so every field runs its check and shows its message
        // even after an earlier one failed.
        valid = m_email->validate() && valid;
        valid = m_password->validate() && valid;
    }
    valid = m_shopName->validate() && valid;
    valid = m_pin->validate() && valid;
    if (!valid)
        return;
    setBusy(true);

    // Offline there is no sign-up: the shop is created locally at once.
    if (!m_online) {
        // The device's first shop stands for the cloud account it does not have. Should
        // the account boot have found no shop, any fresh id serves the same purpose.
        QString shopId = m_container.activeShopIdProvider();
        if (shopId.isEmpty())
            shopId = QUuid::createUuid().toString(QUuid::WithoutBraces);
        createShop(shopId);
        return;
    }
    data::CloudAuthService &cloud = m_container.cloudAuthServiceProvider();
    // An existing cloud session skips the sign-up and goes straight to creating the shop.
    if (cloud.hasSession()) {
        afterSignUp();
        return;
    }
    const QString email = m_email->text().trimmed();
    // An address that already has an account is offered the sign-in rather than told.
    auto alreadyRegistered = std::make_shared<bool>(false);
    ui::runAction(this, [&] { return cloud.signUp(email, m_password->text()); },
                  [this] {
                      // A sign-up that leaves no session means the account still needs confirming,
                      // so the shop is not created.
                      if (!m_container.cloudAuthServiceProvider().hasSession()) {
                          fail(l10n::AppLocalizations::of().setupAccountNotConfirmed());
                          return;
                      }
                      m_container.invalidateCloudIdentity();
                      afterSignUp();
                  },
                  {.failed = [this, email, alreadyRegistered](const QString &text) {
                       setBusy(false);
                       if (*alreadyRegistered)
                           offerSignIn(email);
                       else
                           ui::SnackBar::showMessage(this, text);
                   },
                   .describe = [alreadyRegistered](std::exception_ptr error) {
                       *alreadyRegistered = data::isEmailAlreadyRegistered(error);
                       return data::cloudAuthErrorText(error);
                   }});
}

void SetupScreen::afterSignUp()
{
    // Online, the shop id is the cloud user id; without one nothing can be created.
    const std::optional<QString> shopId = m_container.cloudAuthServiceProvider().userId();
    if (!shopId) {
        fail(l10n::AppLocalizations::of().shopDataNotDownloaded());
        return;
    }
    createShop(*shopId);
}

void SetupScreen::createShop(const QString &shopId)
{
    // The shop the set-up started on: the users repository and its database, taken together.
    const std::shared_ptr<data::UsersRepository> users = m_container.usersRepositoryProvider();
    const std::shared_ptr<data::AppDatabase> database = m_container.appDatabaseProvider();
    const QString pin = m_pin->text().trimmed();
    const QString shopName = m_shopName->text().trimmed();

    // Every failure through these hooks shows the fixed text given, whatever the error was.
    auto failWith = [this](QString text) {
        return ui::ActionHooks{.failed = [this](const QString &shown) { fail(shown); },
                               .describe = [text](std::exception_ptr) { return text; }};
    };
    ui::runAction(this, users->hasAnyUser(), [=, this](bool any) {
        if (any) {
            // Another device or an earlier run got there first: sign in with a PIN. The
            // router takes the first-run check into account once it is computed again.
            const auto firstRun = m_container.firstRunProvider();
            // The first-run value is marked stale and recomputed; the router goes to "/login" only
            // once the new value is there.
            firstRun->invalidate();
            core::whenFinished(firstRun->future(), this,
                               [this](QFuture<bool>) { m_router.go(QStringLiteral("/login")); });
            return;
        }
        // Offline the shop is created with no remote.
        data::SyncRemote *remote = m_online ? &m_container.syncRemoteProvider() : nullptr;
        const auto create = [&] {
            return data::InitialShopRepository(*database, m_container.clockProvider()).create(pin, remote, shopId, shopName);
        };
        const l10n::AppLocalizations &texts = l10n::AppLocalizations::of();
        ui::runAction(this, create, [=, this](const std::optional<data::User> &admin) {
            const l10n::AppLocalizations &messages = l10n::AppLocalizations::of();
            // If the container switched shop or account during the creation, the result is left
            // alone: online the user is sent to sign in, offline the button is simply freed.
            const bool sameShop = &m_container.usersRepositoryProvider()->database() == database.get();
            const bool sameAccount = !m_online || m_container.cloudAuthServiceProvider().userId() == shopId;
            if (!sameShop || !sameAccount) {
                setBusy(false);
                if (m_online)
                    m_router.go(QStringLiteral("/sign-in"));
                return;
            }
            // No administrator returned means the shop was already there (offline) or its data
            // could not be fetched (online); the first-run value is recomputed either way.
            if (!admin) {
                m_container.firstRunProvider()->invalidate();
                fail(m_online ? messages.shopDataNotDownloaded() : messages.setupShopAlreadyHere());
                return;
            }
            nameShop(shopName);
            signInCreated(*admin);
        }, failWith(m_online ? texts.shopDataNotDownloaded() : texts.actionFailed()));
    }, failWith(l10n::AppLocalizations::of().actionFailed()));
}

void SetupScreen::nameShop(const QString &shopName)
{
    // The settings row has the name; the account's entry names the shop in the shop list
    // and in the backup file names.
    const QFuture<void> named
        = m_container.accountControllerProvider().rename(m_container.activeShopIdProvider(), shopName);
    // Tied to the container rather than the screen, so the outcome is still handled after the
    // screen is gone.
    core::whenFinished(named, &m_container, [](QFuture<void> done) {
        try {
            // waitForFinished() rethrows the exception stored in the future, which is how a failed
            // rename reaches the warning.
            done.waitForFinished();
        } catch (const std::exception &error) {
            qWarning() << "shop name not written to the account:" << error.what();
        }
    });
}

void SetupScreen::signInCreated(const data::User &admin)
{
    // Copied to locals because setUser() makes the router leave this screen, and nothing after it
    // may rely on this.
    app::AppContainer &container = m_container;
    app::Router &router = m_router;
    // Signing in makes the router leave the set-up at once (its rules send a signed-in
    // user away from "/setup"), so what follows the synchronisation belongs to the
    // router and holds only while this administrator is still the one signed in.
    container.authControllerProvider().setUser(admin);
    container.firstRunProvider()->invalidate();
    const QFuture<void> synced = core::startedFuture([&] { return container.syncControllerProvider().syncNow(); });
    // Should the container be destroyed before the synchronisation ends, the state read is empty
    // and no navigation happens.
    QPointer<app::AppContainer> guard(&container);
    core::whenFinished(synced, &router, [guard, &router, adminId = admin.id](QFuture<void>) {
        // A failed synchronisation is no reason to keep the till closed.
        const app::AuthState &state = guard ? guard->authControllerProvider().state() : app::AuthState{};
        // Goes to the till only when the same administrator is still signed in, whether the
        // synchronisation succeeded or failed.
        if (state.user && state.user->id == adminId)
            router.go(QStringLiteral("/cashier"));
    });
}

void SetupScreen::offerSignIn(const QString &email)
{
    const l10n::AppLocalizations &texts = l10n::AppLocalizations::of();
    const QFuture<bool> answer = ui::ConfirmDialog::ask(this, {.message = texts.setupEmailExists(),
                                                               .confirmLabel = texts.setupSignInInstead(),
                                                               .cancelLabel = texts.commonCancel()});
    core::whenFinished(answer, this, [this, email](QFuture<bool> done) {
        if (done.result())
            m_router.push(QStringLiteral("/sign-in?email=") + QString::fromLatin1(QUrl::toPercentEncoding(email)));
    });
}

} // namespace korvi::auth
