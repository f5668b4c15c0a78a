/*
 * Builds the account menu's tiles and rebuilds them whenever the auth state or the cloud identity
 * changes, so the entries follow who is signed in. Each tile asks the hosting sheet to close
 * through closeRequested, before its action or once its action has finished. showAccountMenuSheet
 * wraps the content in a BottomSheet and returns a plain future that finishes when the sheet
 * closes, whatever its result.
 */
#include "features/cloud/account_menu_sheet.h"

#include "runtime/container/app_container.h"
#include "runtime/router/router.h"
#include "runtime/router/sign_out_to_login.h"
#include "core/live/when_finished.h"
#include "features/cloud/account_tile.h"
#include "ui/app_icons.h"
#include "l10n/app_localizations.h"
#include "ui/app_text.h"
#include "ui/bottom_sheet.h"

#include <QLabel>
#include <QPointer>
#include <QPromise>
#include <QVBoxLayout>
#include <memory>

namespace korvi::cloud {

AccountMenuSheet::AccountMenuSheet(app::AppContainer &container, app::Router &router, QWidget *parent)
    : QWidget(parent)
    , m_container(container)
    , m_router(router)
    , m_entries(new QVBoxLayout)
{
    setObjectName(QStringLiteral("account-menu"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(14);
    QLabel *title = ui::styledLabel(l10n::AppLocalizations::of().accountMenuTitle(), ui::AppText::po(800, 18));
    title->setObjectName(QStringLiteral("account-menu-title"));
    column->addWidget(title);
    m_entries->setContentsMargins(0, 0, 0, 0);
    m_entries->setSpacing(10);
    column->addLayout(m_entries);

    // Both signals cause a full rebuild, since the admin flag and the cloud email are read only
    // there.
    connect(&container.authControllerProvider(), &app::AuthController::stateChanged, this, &AccountMenuSheet::rebuild);
    connect(&container, &app::AppContainer::cloudIdentityChanged, this, &AccountMenuSheet::rebuild);
    rebuild();
}

QList<AccountTile *> AccountMenuSheet::tiles() const
{
    return findChildren<AccountTile *>(Qt::FindDirectChildrenOnly);
}

void AccountMenuSheet::rebuild()
{
    // Old tiles are hidden and unparented at once so that tiles() and the layout stop seeing them.
    // Deletion waits for the event loop because the clicked tile may still be running the handler
    // that caused this rebuild.
    for (AccountTile *old : tiles()) {
        old->hide();
        old->deleteLater();
        old->setParent(nullptr);
    }
    const l10n::AppLocalizations &texts = l10n::AppLocalizations::of();
    // Captured by reference in the tile handlers below, which therefore rely on both outliving the
    // tiles.
    app::AppContainer &container = m_container;
    app::Router &router = m_router;

    auto *switchUser = new AccountTile(QByteArray(ui::icons::switchAccount), texts.switchUserAction());
    switchUser->setObjectName(QStringLiteral("account-switch-user"));
    // Only the local PIN user changes: the cloud session stays.
    connect(switchUser, &QAbstractButton::clicked, this, [this, &container, &router] {
        emit closeRequested();
        // Logout changes the auth state, which rebuilds these tiles; deleteLater in rebuild keeps
        // this tile alive until the handler returns.
        container.authControllerProvider().logout();
        router.go(QStringLiteral("/login"));
    });
    // The settings are the administrator's: a cashier's push would only land back on
    // the till, so the entry says so instead.
    const bool admin = container.authControllerProvider().state().isAdmin();
    auto *settings = new AccountTile(QByteArray(ui::icons::gear), texts.accountMenuSettings(),
                                     admin ? QString() : texts.adminOnly());
    settings->setObjectName(QStringLiteral("account-settings"));
    // A cashier sees the entry disabled, with the admin-only note as its detail text.
    settings->setEnabled(admin);
    connect(settings, &QAbstractButton::clicked, this, [this, &router] {
        emit closeRequested();
        (void)router.push(QStringLiteral("/settings"));
    });
    m_entries->addWidget(switchUser);
    m_entries->addWidget(settings);

    const app::CloudIdentity identity = container.cloudIdentityProvider();
    // The sign-out tile exists only with a cloud session and shows its email, or nothing when
    // there is none.
    if (identity.signedIn) {
        auto *signOut = new AccountTile(QByteArray(ui::icons::logOut), texts.accountMenuCloudSignOut(),
                                        identity.email.value_or(QString()), true, this);
        signOut->setObjectName(QStringLiteral("account-cloud-sign-out"));
        connect(signOut, &QAbstractButton::clicked, this, [this, &container, &router] {
            // The router is taken now: the navigation to the sign-in happens even when
            // the sheet is already gone.
            QPointer<AccountMenuSheet> self(this);
            const QFuture<void> signedOut = app::signOutToLogin(container, router);
            // The continuation is tied to the router's lifetime, not the sheet's; the QPointer
            // makes the close request a no-op if the sheet was deleted meanwhile.
            core::whenFinished(signedOut, &router, [self](QFuture<void>) {
                if (self)
                    emit self->closeRequested();
            });
        });
        m_entries->addWidget(signOut);
    }
}

QFuture<void> showAccountMenuSheet(QWidget *from, app::AppContainer &container, app::Router &router)
{
    auto *content = new AccountMenuSheet(container, router);
    auto *sheet = new ui::BottomSheet(content, from);
    sheet->setObjectName(QStringLiteral("account-menu-sheet"));
    QObject::connect(content, &AccountMenuSheet::closeRequested, sheet, [sheet] { sheet->finish(QVariant()); });
    // A separate void promise turns the sheet's optional result into a plain completion; the
    // shared_ptr keeps it alive inside the continuation.
    auto promise = std::make_shared<QPromise<void>>();
    promise->start();
    const QFuture<std::optional<bool>> closed = sheet->present<bool>();
    // Finishes on either outcome, chosen or dismissed, since the value is ignored.
    core::whenFinished(closed, &router, [promise](QFuture<std::optional<bool>>) { promise->finish(); });
    return promise->future();
}

} // namespace korvi::cloud
