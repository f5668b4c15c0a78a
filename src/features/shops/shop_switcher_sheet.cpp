/*
 * Builds the shop-switching sheet as two stacked pages: a list of the account's awake shops, and a
 * code page for the shop that was chosen. The constructor opens on the code page when the
 * requested shop is awake and not the active one, and on the list otherwise. choose() goes through
 * the sale warning before take(), which fills the code page and calls countDown(). confirm() sends
 * the trimmed code to the shop switcher and then, by the outcome, emits switched or shows an
 * error. countDown() and setBusy() share one rule: Continue is enabled only when no request is
 * running and no wait remains.
 */
#include "features/shops/shop_switcher_sheet.h"

#include "features/common/form_widgets.h"
#include "features/shops/switcher_row.h"
#include "core/live/when_finished.h"
#include "l10n/app_localizations.h"
#include "runtime/container/app_container.h"
#include "runtime/container/shop_switcher.h"
#include "ui/app_colors.h"
#include "ui/app_text.h"
#include "ui/app_theme.h"
#include "ui/bottom_sheet.h"
#include "ui/confirm_dialog.h"
#include "ui/screen_action.h"
#include "ui/snack_bar.h"

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QStackedLayout>
#include <QTimer>
#include <QVBoxLayout>

namespace korvi::shops {

using app::ShopSwitchResult;

namespace {

// Title label of the sheet, in weight 800 at size 18, with its own object name.
QLabel *switcherTitle(const QString &text)
{
    auto *title = new QLabel(text);
    title->setObjectName(QStringLiteral("shop-switcher-title"));
    ui::AppText::po(800, 18).applyTo(title);
    return title;
}

} // namespace

ShopSwitcherSheet::ShopSwitcherSheet(app::AppContainer &container, const std::optional<QString> &chosenShopId,
                                     ShopsHooks hooks, QWidget *parent)
    : QWidget(parent)
    , m_container(container)
    , m_hooks(std::move(hooks))
{
    const l10n::AppLocalizations &texts = l10n::AppLocalizations::of();
    setObjectName(QStringLiteral("shop-switcher"));

    auto *listPage = new QWidget;
    m_list = new QVBoxLayout(listPage);
    m_list->setContentsMargins(0, 0, 0, 0);
    m_list->setSpacing(8);

    auto *codePage = new QWidget;
    auto *codeColumn = new QVBoxLayout(codePage);
    codeColumn->setContentsMargins(0, 0, 0, 0);
    codeColumn->setSpacing(6);
    m_shopName = new QLabel;
    m_shopName->setObjectName(QStringLiteral("shop-switcher-shop"));
    ui::AppText::po(700, 16, ui::colors::brandViolet).applyTo(m_shopName);
    codeColumn->addWidget(m_shopName);
    codeColumn->addSpacing(4);
    QLabel *caption = new QLabel(texts.shopSwitcherCode());
    ui::AppText::po(600, 12, ui::colors::mutedGrey).applyTo(caption);
    codeColumn->addWidget(caption);
    // The code field is masked like a password, and its validator accepts only runs of digits, the
    // empty text included. Its length is capped at 12. The validator is parented to the field, so
    // it is deleted with it.
    m_code = common::outlinedField(QStringLiteral("shop-switcher-code"), QString());
    m_code->setEchoMode(QLineEdit::Password);
    m_code->setInputMethodHints(Qt::ImhDigitsOnly | Qt::ImhHiddenText);
    m_code->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), m_code));
    m_code->setMaxLength(12);
    codeColumn->addWidget(m_code);
    m_error = new QLabel;
    m_error->setObjectName(QStringLiteral("shop-switcher-error"));
    m_error->setWordWrap(true);
    ui::AppText::po(600, 12, ui::colors::dangerRed).applyTo(m_error);
    m_error->hide();
    codeColumn->addWidget(m_error);
    codeColumn->addSpacing(8);
    m_continue = common::kindButton(texts.shopSwitcherContinue(), ui::buttonKind::primary,
                                              QStringLiteral("shop-switcher-continue"));
    codeColumn->addWidget(m_continue);
    // Both the button and Enter in the field lead to confirm(). confirm() checks whether Continue
    // is enabled, so Enter is ignored during a wait or a request.
    connect(m_continue, &QPushButton::clicked, this, &ShopSwitcherSheet::confirm);
    connect(m_code, &QLineEdit::returnPressed, this, &ShopSwitcherSheet::confirm);

    auto *pages = new QWidget;
    // Page 0 is the list and page 1 is the code page; showList() and take() switch between them by
    // these indices.
    m_pages = new QStackedLayout(pages);
    m_pages->addWidget(listPage);
    m_pages->addWidget(codePage);

    m_cancel = common::kindButton(texts.commonCancel(), ui::buttonKind::secondary,
                                            QStringLiteral("shop-switcher-cancel"));
    connect(m_cancel, &QPushButton::clicked, this, &ShopSwitcherSheet::cancelled);
    // Enter belongs to the code field: no button of the sheet takes it for itself.
    m_continue->setAutoDefault(false);
    m_cancel->setAutoDefault(false);

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    column->addWidget(switcherTitle(texts.shopSwitcherTitle()));
    column->addWidget(pages);
    column->addWidget(m_cancel);

    // Ticks once a second to re-read the remaining wait, for as long as it lasts.
    m_wait = new QTimer(this);
    m_wait->setInterval(1000);
    connect(m_wait, &QTimer::timeout, this, &ShopSwitcherSheet::countDown);

    const core::AccountState &account = container.accountControllerProvider().state();
    const std::optional<core::ShopEntry> active = account.activeShop();
    std::optional<core::ShopEntry> preset;
    // A preset is taken only when chosenShopId matches a shop that is awake and not active. Asking
    // for the active shop's id, for example, leaves preset empty, so the sheet opens on the list.
    // If ids repeat, the last match wins.
    for (const core::ShopEntry &shop : account.shops) {
        if (chosenShopId && shop.id == *chosenShopId && !shop.sleeping && (!active || active->id != shop.id))
            preset = shop;
    }
    // Account changes rebuild the list only while no shop is chosen. Once the code page is
    // showing, it stays put.
    connect(&container.accountControllerProvider(), &app::AccountController::stateChanged, this, [this] {
        if (!m_chosen)
            showList();
    });
    if (preset)
        take(*preset);
    else
        showList();
}

void ShopSwitcherSheet::showList()
{
    // Each old row widget and its layout item are deleted before the list is refilled, so repeated
    // rebuilds do not pile up rows.
    while (QLayoutItem *item = m_list->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    const core::AccountState &account = m_container.accountControllerProvider().state();
    // Only awake shops are listed. The active row gets no click connection, so it can never be
    // chosen. Each lambda holds its own copy of the entry.
    for (const core::ShopEntry &shop : account.awakeShops()) {
        const bool active = shop.id == account.activeShopId;
        auto *row = new SwitcherRow(shop.name, active);
        row->setObjectName(QStringLiteral("shop-switcher-row-") + shop.id);
        if (!active)
            connect(row, &QAbstractButton::clicked, this, [this, shop] { choose(shop); });
        m_list->addWidget(row);
    }
    m_pages->setCurrentIndex(0);
}

void ShopSwitcherSheet::choose(const core::ShopEntry &shop)
{
    // While a switch request is running, any new choice is ignored.
    if (m_busy)
        return;
    // With no hook, or no sale in progress, the choice goes straight to the code page. Otherwise
    // the shop is taken only if the warning is confirmed; dismissing it leaves the sheet as it
    // was.
    if (!m_hooks.saleInProgress || !m_hooks.saleInProgress()) {
        take(shop);
        return;
    }
    const l10n::AppLocalizations &texts = l10n::AppLocalizations::of();
    core::whenFinished(ui::ConfirmDialog::ask(this, {.title = texts.shopSwitcherTitle(),
                                                     .message = texts.shopSwitcherCartWarning(),
                                                     .confirmLabel = texts.shopSwitcherContinue()}),
                       this, [this, shop](QFuture<bool> done) {
                           if (done.result())
                               take(shop);
                       });
}

void ShopSwitcherSheet::take(const core::ShopEntry &shop)
{
    // The code and error from an earlier attempt are cleared before the page shows. countDown()
    // then puts back any wait that is still running and sets Continue.
    m_chosen = shop;
    m_shopName->setText(shop.name);
    m_code->clear();
    m_error->hide();
    m_pages->setCurrentIndex(1);
    countDown();
    // Focus is set on the next event-loop turn, after the page switch. The QPointer skips the call
    // if the field has been destroyed by then.
    QTimer::singleShot(0, m_code, [code = QPointer<QLineEdit>(m_code)] {
        if (code)
            code->setFocus();
    });
}

void ShopSwitcherSheet::confirm()
{
    // Does nothing when no shop is chosen, a request is running, or Continue is disabled.
    if (!m_chosen || m_busy || !m_continue->isEnabled())
        return;
    // The name is copied before the request, so the signal carries the shop that was asked for.
    const QString name = m_chosen->name;
    // setBusy() serves as the busy callback, which locks the field and the button while the
    // request runs; no failure handler is given.
    ui::runAction(
        this, app::shopSwitcherProvider(m_container).switchWithPin(m_chosen->id, m_code->text().trimmed()),
        [this, name](const app::ShopSwitchOutcome &outcome) {
            const l10n::AppLocalizations &texts = l10n::AppLocalizations::of();
            switch (outcome.result) {
            // Returns without countDown(): the sheet is about to be closed by whoever shows it.
            case ShopSwitchResult::switched:
                emit switched(name);
                return;
            case ShopSwitchResult::refused:
                m_code->clear();
                showError(texts.shopSwitcherWrongCode());
                break;
            // Shows no text here; the countDown() below displays the wait that the refusal
            // started.
            case ShopSwitchResult::tooManyAttempts:
                break;
            case ShopSwitchResult::syncInProgress:
                showError(texts.shopSwitcherSyncBusy());
                break;
            }
            // A wrong code may have started a wait: it shows at once.
            countDown();
            m_code->setFocus();
        },
        {.busy = [this](bool busy) { setBusy(busy); }, .failed = {}});
}

void ShopSwitcherSheet::countDown()
{
    // For example, with 30 seconds left, Continue is disabled, the wait message for 30 shows, and
    // the timer starts if it is not running. Each tick calls this again until the count reaches 0,
    // when the timer stops and the error hides. The error is hidden only if the timer was running,
    // so a wrong-code message with no wait stays visible.
    const int seconds = app::shopSwitcherProvider(m_container).secondsBeforeNextAttempt();
    m_continue->setEnabled(!m_busy && seconds == 0);
    if (seconds > 0) {
        showError(l10n::AppLocalizations::of().shopSwitchWait(seconds));
        if (!m_wait->isActive())
            m_wait->start();
        return;
    }
    if (m_wait->isActive()) {
        m_wait->stop();
        m_error->hide();
    }
}

// Recomputes Continue with the same rule as countDown(), so the end of a request does not
// re-enable it during a wait.
void ShopSwitcherSheet::setBusy(bool busy)
{
    m_busy = busy;
    m_continue->setEnabled(!busy && app::shopSwitcherProvider(m_container).secondsBeforeNextAttempt() == 0);
    m_code->setEnabled(!busy);
}

void ShopSwitcherSheet::showError(const QString &text)
{
    m_error->setText(text);
    m_error->show();
}

void showShopSwitcherSheet(QWidget *from, app::AppContainer &container, const std::optional<QString> &chosenShopId,
                           ShopsHooks hooks)
{
    // The content has no parent at first; the bottom sheet built around it takes it.
    auto *content = new ShopSwitcherSheet(container, chosenShopId, std::move(hooks));
    auto *sheet = new ui::BottomSheet(content, from);
    // Cancel rejects the sheet's dialog.
    QObject::connect(content, &ShopSwitcherSheet::cancelled, sheet, &QDialog::reject);
    // The message goes to the window, which outlives the sheet.
    QPointer<QWidget> window = from ? from->window() : nullptr;
    // The sheet finishes with true first, then the message goes to the window if it still exists.
    QObject::connect(content, &ShopSwitcherSheet::switched, sheet, [sheet, window](const QString &name) {
        sheet->finish(true);
        if (window)
            ui::SnackBar::showMessage(window, l10n::AppLocalizations::of().shopSwitchDone(name));
    });
    // present<bool>() is called on the sheet, which was built over from; this function hands
    // nothing back to its caller.
    sheet->present<bool>();
}

} // namespace korvi::shops
