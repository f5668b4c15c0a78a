/*
 * Shows one recorded sale and drives its cancellation. Three live reads (the sale with its items,
 * its payments and the active users) and the sign-in state all call rebuild. rebuild picks a
 * spinner, a message page or a SaleDetailView and swaps it in through showPage. A cancellation
 * runs cancelSale, then askReason once the received amount is read, then performCancel once the
 * dialog answers. m_busy is set at the start and cleared on each refusal or failure, and keeps the
 * cancel action out of every view rebuilt in between.
 */
#include "features/history/history_sale_detail_screen.h"

#include "core/format/ariary.h"
#include "core/live/when_finished.h"
#include "core/payment/payment_method.h"
#include "features/common/sale_documents.h"
#include "features/history/cancel_sale_dialog.h"
#include "features/history/history_widgets.h"
#include "features/history/sale_detail_view.h"
#include "l10n/app_localizations.h"
#include "l10n/user_message.h"
#include "runtime/container/app_container.h"
#include "runtime/router/router.h"
#include "ui/app_colors.h"
#include "ui/app_text.h"
#include "ui/app_top_bar.h"
#include "ui/desktop_page.h"
#include "ui/icon_tile_button.h"
#include "ui/loading_state.h"
#include "ui/screen_action.h"
#include "ui/snack_bar.h"

#include <QLabel>
#include <QVBoxLayout>

namespace korvi::history {

HistorySaleDetailScreen::HistorySaleDetailScreen(app::AppContainer &container, app::Router &router, QString saleId,
                                                 QWidget *parent)
    : QWidget(parent)
    , m_container(container)
    , m_router(router)
    , m_saleId(std::move(saleId))
    , m_sale(container.saleWithItemsProvider(m_saleId))
    , m_payments(container.salePaymentsForSaleProvider(m_saleId))
    , m_users(container.activeUsersProvider())
{
    setObjectName(QStringLiteral("HistorySaleDetailScreen"));
    auto *holder = new QWidget;
    m_column = new QVBoxLayout(holder);
    m_column->setContentsMargins(0, 0, 0, 0);
    auto *page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->addWidget(new ui::DesktopPage(holder));

    connect(m_sale.get(), &core::LiveSourceBase::changed, this, &HistorySaleDetailScreen::rebuild);
    connect(m_payments.get(), &core::LiveSourceBase::changed, this, &HistorySaleDetailScreen::rebuild);
    connect(m_users.get(), &core::LiveSourceBase::changed, this, &HistorySaleDetailScreen::rebuild);
    // Sign-in changes rebuild too, because only an administrator gets the cancel action.
    connect(&container.authControllerProvider(), &app::AuthController::stateChanged, this,
            &HistorySaleDetailScreen::rebuild);
    rebuild();
}

HistorySaleDetailScreen::~HistorySaleDetailScreen() = default;

std::optional<data::SaleWithItems> HistorySaleDetailScreen::loadedSale() const
{
    if (!m_sale->value().hasValue())
        return std::nullopt;
    return m_sale->value().value();
}

bool HistorySaleDetailScreen::canCancel() const
{
    const std::optional<data::SaleWithItems> sale = loadedSale();
    return !m_busy && sale && sale->sale.status != u"cancelled" && m_container.authControllerProvider().state().isAdmin();
}

void HistorySaleDetailScreen::rebuild()
{
    const auto &sale = m_sale->value();
    // Both pointers are cleared before any page is replaced, so view() and messageLabel() never
    // point at a widget set for deletion. Each branch below sets the one it builds.
    m_view = nullptr;
    m_message = nullptr;
    // The cashier's name and the payments are read with the sale: the view waits for
    // them rather than changing under the user's eyes a moment later. A failed read of
    // either counts as absent.
    if (sale.isLoading() || m_payments->value().isLoading() || m_users->value().isLoading()) {
        showPage(new ui::LoadingState);
        return;
    }
    const l10n::AppLocalizations &texts = l10n::AppLocalizations::of();
    if (sale.hasError()) {
        showPage(messagePage(texts.saleDetailErrorPrefix() + l10n::userMessage(sale.error()),
                             QStringLiteral("sale-detail-error")));
        return;
    }
    if (!sale.value()) {
        // Not the history's "no sale this day": the id itself leads nowhere.
        showPage(messagePage(texts.errorSaleNotFound(), QStringLiteral("sale-detail-not-found")));
        return;
    }
    // A failed read of the payments gives an absent list, and a failed read of the users gives an
    // empty one, so the view still draws from what it has.
    const std::optional<QList<data::SalePayment>> payments =
        m_payments->value().hasValue() ? std::optional(m_payments->value().value()) : std::nullopt;
    const QList<data::User> users = m_users->value().hasValue() ? m_users->value().value() : QList<data::User>();
    const SaleDetailValues values = saleDetailValues(*sale.value(), payments, users);
    const bool cancellable = canCancel();
    // The live users speak after every write to their table: the same sale stays as drawn.
    if (m_page && m_page.data() == static_cast<QWidget *>(m_shownView.data()) && m_shownValues == values && m_shownCancellable == cancellable) {
        // m_view was cleared above and must point again at the kept view.
        m_view = m_shownView;
        return;
    }
    SaleDetailView::Actions actions;
    actions.back = [this] { leave(); };
    actions.invoice = [this] { shareInvoice(); };
    actions.receipt = [this] { shareReceipt(); };
    // The view gets a cancel callback only while canCancel holds.
    if (cancellable)
        actions.cancel = [this] { cancelSale(); };
    auto *view = new SaleDetailView(values, std::move(actions));
    m_shownValues = values;
    m_shownCancellable = cancellable;
    showPage(view);
    m_view = view;
    m_shownView = view;
}

void HistorySaleDetailScreen::showPage(QWidget *page)
{
    if (m_page) {
        m_page->hide();
        m_page->deleteLater(); // it may be the sender of the click that led here
    }
    m_page = page;
    m_column->addWidget(page);
    page->show(); // at once, not at the next turn of the event loop
}

QWidget *HistorySaleDetailScreen::messagePage(const QString &text, const QString &name)
{
    auto *top = new ui::AppTopBar(QString());
    top->setOnBack([this] { leave(); });
    top->backButton()->setObjectName(QStringLiteral("sale-detail-back"));
    // The label is kept in m_message so that messageLabel() reaches the error or not-found text.
    m_message = ui::styledLabel(text, ui::AppText::po(600, 15, ui::colors::mutedGrey), name);
    m_message->setAlignment(Qt::AlignCenter);
    m_message->setWordWrap(true);
    auto *page = new QWidget;
    auto *column = new QVBoxLayout(page);
    column->setContentsMargins(20, 16, 20, 16);
    column->addWidget(top);
    column->addWidget(m_message, 1);
    return page;
}

ui::ActionHooks HistorySaleDetailScreen::documentHooks()
{
    return {.busy =
                [this](bool busy) {
                    // A rebuild may have replaced the page since the action started, so a late
                    // busy report with no view is dropped.
                    if (m_view)
                        m_view->setDocumentsBusy(busy);
                },
            .failed = {}};
}

void HistorySaleDetailScreen::shareInvoice()
{
    // Nothing happens while the sale is unread.
    if (const std::optional<data::SaleWithItems> sale = loadedSale())
        ui::runAction(this, common::shareSaleInvoice(this, m_container, *sale),
                      documentHooks());
}

void HistorySaleDetailScreen::shareReceipt()
{
    if (const std::optional<data::SaleWithItems> sale = loadedSale())
        ui::runAction(this, common::shareSaleReceipt(this, m_container, *sale),
                      documentHooks());
}

void HistorySaleDetailScreen::setBusy(bool busy)
{
    // A repeated value skips the rebuild.
    if (m_busy == busy)
        return;
    m_busy = busy;
    // The cancel button goes while a cancellation runs.
    rebuild();
}

void HistorySaleDetailScreen::cancelSale()
{
    // Checked again here, because the callback may run after the state changed.
    if (!canCancel())
        return;
    // Set before anything is read, so a second press finds canCancel false and the rebuilt view
    // has no cancel action.
    setBusy(true);
    const data::Sale sale = loadedSale()->sale;
    // The money already received stays counted as collected: the dialog says how much.
    const QFuture<qint64> received = sale.paymentMethod == core::payment_method::credit
                                         ? m_container.salesRepositoryProvider()->paidTotalForSale(sale.id)
                                         : QtFuture::makeReadyFuture(sale.total);
    // A successful read moves on to the reason dialog; a failed read clears busy and shows its
    // message.
    ui::runAction(this, received, [this](qint64 amount) { askReason(amount); },
                  {.busy = {}, .failed = [this](const QString &text) {
                       setBusy(false);
                       ui::SnackBar::showMessage(this, text);
                   }});
}

void HistorySaleDetailScreen::askReason(qint64 received)
{
    std::optional<QString> warning;
    // A zero amount, such as a credit sale with nothing paid yet, gives no warning.
    if (received > 0)
        warning = l10n::AppLocalizations::of().cancelPaidSaleWarning(core::Ariary::format(received));
    core::whenFinished(CancelSaleDialog::ask(this, warning), this, [this](QFuture<std::optional<QString>> asked) {
        // A dialog that ends without a result counts as a refusal, like a nullopt reason, and
        // frees the busy flag.
        const std::optional<QString> reason = asked.resultCount() > 0 ? asked.result() : std::nullopt;
        if (!reason) {
            setBusy(false);
            return;
        }
        performCancel(*reason);
    });
}

void HistorySaleDetailScreen::performCancel(const QString &reason)
{
    const app::AuthState &auth = m_container.authControllerProvider().state();
    // The user may have changed while the dialog was open.
    if (!auth.isAdmin() || !auth.user) {
        setBusy(false);
        return;
    }
    // The busy hook keeps m_busy in step with the write while it runs.
    ui::runAction(
        this, m_container.salesRepositoryProvider()->cancelSale(reason, m_saleId, auth.user->id),
        [this] {
            // Both reads are invalidated because the write changed the sale they hold.
            m_sale->invalidate();
            m_payments->invalidate();
            ui::SnackBar::showMessage(this, l10n::AppLocalizations::of().cancelSaleDone());
            leave();
        },
        {.busy = [this](bool busy) { setBusy(busy); }, .failed = {}});
}

void HistorySaleDetailScreen::leave()
{
    internal::leave(m_router, QStringLiteral("/history"));
}

} // namespace korvi::history
