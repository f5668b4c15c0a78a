/*
 * Builds the "Mes boutiques" screen: a top bar above a stack that shows either the
 * administrator-only notice or the shop list with its add button. rebuild() runs at construction
 * and whenever the account or sign-in state changes. It recreates one ShopRow per shop, wiring a
 * tap to the switcher sheet and the menu to rename or sleep. Changes go through the account
 * controller via runAction, and the list is expected to follow the state changes they cause.
 * Outcomes such as a created shop or the last-awake refusal are reported in a snack bar.
 */
#include "features/shops/shops_screen.h"

#include "features/common/form_widgets.h"
#include "features/shops/add_shop_sheet.h"
#include "features/shops/shop_row.h"
#include "features/shops/shop_switcher_sheet.h"
#include "core/live/when_finished.h"
#include "l10n/app_localizations.h"
#include "runtime/container/app_container.h"
#include "runtime/router/router.h"
#include "ui/app_colors.h"
#include "ui/app_icon.h"
#include "ui/app_icons.h"
#include "ui/app_text.h"
#include "ui/app_theme.h"
#include "ui/app_top_bar.h"
#include "ui/icon_tile_button.h"
#include "ui/list_row_parts.h"
#include "ui/confirm_dialog.h"
#include "ui/desktop_page.h"
#include "ui/screen_action.h"
#include "ui/snack_bar.h"
#include "ui/text_input_dialog.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QStackedLayout>
#include <QVBoxLayout>

namespace korvi::shops {

ShopsScreen::ShopsScreen(app::AppContainer &container, app::Router &router, ShopsHooks hooks, QWidget *parent)
    : QWidget(parent)
    , m_container(container)
    , m_router(router)
    , m_hooks(std::move(hooks))
{
    const l10n::AppLocalizations &texts = l10n::AppLocalizations::of();
    setObjectName(QStringLiteral("ShopsScreen"));
    // Strong focus lets the screen hold keyboard focus itself, which showEvent() gives it.
    setFocusPolicy(Qt::StrongFocus);
    m_top = new ui::AppTopBar(texts.shopsTitle());
    m_top->setOnBack([this] { leave(); });
    m_top->backButton()->setObjectName(QStringLiteral("shops-back"));

    m_adminOnly = new QWidget;
    auto *adminColumn = new QVBoxLayout(m_adminOnly);
    QLabel *adminOnly = new QLabel(texts.adminOnly());
    adminOnly->setObjectName(QStringLiteral("shops-admin-only"));
    ui::AppText::po(600, 15, ui::colors::mutedGrey).applyTo(adminOnly);
    adminColumn->addStretch(1);
    adminColumn->addWidget(adminOnly, 0, Qt::AlignCenter);
    adminColumn->addStretch(2);

    m_add = ui::listPageButton(
        common::kindButton(texts.shopsAdd(), ui::buttonKind::primary, QStringLiteral("shops-add")),
        ui::icons::plus, devicePixelRatioF());
    connect(m_add, &QPushButton::clicked, this, &ShopsScreen::add);
    // cardListPage fills m_list. Rows are later inserted before its last item.
    m_listPage = ui::cardListPage(QStringLiteral("shops-list"), m_list, m_add);

    auto *area = new QWidget;
    m_pages = new QStackedLayout(area);
    m_pages->addWidget(m_adminOnly);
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

    // Either state change rebuilds the list, so a user who stops being an administrator sees the
    // notice at once.
    connect(&container.accountControllerProvider(), &app::AccountController::stateChanged, this, &ShopsScreen::rebuild);
    connect(&container.authControllerProvider(), &app::AuthController::stateChanged, this, &ShopsScreen::rebuild);
    rebuild();
}

void ShopsScreen::rebuild()
{
    // For non-administrators, only the page changes; the old rows stay in the hidden list until
    // the next rebuild as an administrator.
    if (!m_container.authControllerProvider().state().isAdmin()) {
        m_pages->setCurrentWidget(m_adminOnly);
        return;
    }
    // m_rows tracks the rows so that only they are deleted, and other items of m_list are left
    // alone.
    for (ShopRow *row : std::as_const(m_rows))
        delete row;
    m_rows.clear();
    const core::AccountState &account = m_container.accountControllerProvider().state();
    for (const core::ShopEntry &shop : account.shops) {
        auto *row = new ShopRow(shop, shop.id == account.activeShopId);
        connect(row, &ShopRow::tapped, this,
                [this, id = shop.id] { showShopSwitcherSheet(this, m_container, id, m_hooks); });
        connect(row, &ShopRow::menuRequested, this, [this, shop](const QPoint &at) { openMenu(shop, at); });
        // Inserts before the last item: with three items, for example, the new row goes in at
        // index 2.
        m_list->insertWidget(m_list->count() - 1, row);
        m_rows.append(row);
    }
    m_pages->setCurrentWidget(m_listPage);
}

QMenu *ShopsScreen::openMenu(const core::ShopEntry &shop, const QPoint &globalPos)
{
    const l10n::AppLocalizations &texts = l10n::AppLocalizations::of();
    // The menu deletes itself when closed. popup() does not block, and the menu is returned to the
    // caller.
    auto *menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("shop-menu"));
    menu->setAttribute(Qt::WA_DeleteOnClose);
    QAction *rename = menu->addAction(texts.shopsRename());
    rename->setObjectName(QStringLiteral("shop-rename"));
    connect(rename, &QAction::triggered, this, [this, shop] { this->rename(shop); });
    // The second action reads "Réveiller" or "Mettre en sommeil" depending on whether the shop is
    // already asleep.
    QAction *sleep = menu->addAction(shop.sleeping ? texts.shopsWake() : texts.shopsSleep());
    sleep->setObjectName(QStringLiteral("shop-sleep"));
    connect(sleep, &QAction::triggered, this, [this, shop] { toggleSleep(shop); });
    menu->popup(globalPos);
    return menu;
}

void ShopsScreen::rename(const core::ShopEntry &shop)
{
    const l10n::AppLocalizations &texts = l10n::AppLocalizations::of();
    // The dialog starts with the current name. An empty optional means the dialog was dismissed,
    // and nothing is sent. Only the id is kept for the request.
    core::whenFinished(ui::TextInputDialog::ask(this, {.title = texts.shopsRenameTitle(),
                                                       .initialText = shop.name,
                                                       .placeholder = texts.shopsNameField(),
                                                       .confirmLabel = texts.shopsSave()}),
                       this, [this, id = shop.id](QFuture<std::optional<QString>> done) {
                           const std::optional<QString> name = done.result();
                           if (name)
                               ui::runAction(this, m_container.accountControllerProvider().rename(id, *name));
                       });
}

void ShopsScreen::toggleSleep(const core::ShopEntry &shop)
{
    app::AccountController &account = m_container.accountControllerProvider();
    // Waking a shop needs no confirmation.
    if (shop.sleeping) {
        ui::runAction(this, account.setSleeping(shop.id, false));
        return;
    }
    const l10n::AppLocalizations &texts = l10n::AppLocalizations::of();
    // Refuses to put the last awake shop to sleep: with one awake shop, for example, a message
    // shows and no dialog opens. The count includes the shop itself.
    if (account.state().awakeShops().size() <= 1) {
        say(texts.shopsLastAwake());
        return;
    }
    core::whenFinished(ui::ConfirmDialog::ask(this, {.title = texts.shopsSleepTitle(),
                                                     .message = texts.shopsSleepMessage(),
                                                     .confirmLabel = texts.shopsSleep()}),
                       this, [this, id = shop.id](QFuture<bool> done) {
                           if (done.result())
                               ui::runAction(this, m_container.accountControllerProvider().setSleeping(id, true));
                       });
}

void ShopsScreen::add()
{
    // The add sheet resolves to true when a shop was created; only then is the success message
    // shown.
    core::whenFinished(showAddShopSheet(this, m_container, m_hooks), this, [this](QFuture<bool> done) {
        if (done.result())
            say(l10n::AppLocalizations::of().shopsCreated());
    });
}

void ShopsScreen::say(const QString &message)
{
    ui::SnackBar::showMessage(this, message);
}

void ShopsScreen::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Escape and Alt+Left work without a click first.
    setFocus(Qt::OtherFocusReason);
}

void ShopsScreen::leave()
{
    // When the router has nothing to pop, the screen falls back to "/settings".
    if (!m_router.pop())
        m_router.go(QStringLiteral("/settings"));
}

} // namespace korvi::shops
