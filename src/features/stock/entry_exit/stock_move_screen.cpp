/*
 * Shared base of the entry and exit screens. It owns the form view, the live lists of active
 * products and categories, the chosen product id and the date. It rebuilds the view's state
 * whenever the quantity text or either list changes. direction is +1 or −1 and signs the quantity
 * in the stock-after preview. Subclasses implement save with validatedQuantity, setBusy and
 * finishWhenRecorded, which runs the recording, shows a snack bar on the window and leaves the
 * route; focus is placed after show and after a product pick by zero-delay timers.
 */
#include "features/stock/entry_exit/stock_move_screen.h"

#include "runtime/container/app_container.h"
#include "runtime/router/router.h"
#include "core/live/when_finished.h"
#include "core/sale/line_total.h"
#include "core/format/quantity_format.h"
#include "data/local/tables/product_quantity.h"
#include "features/stock/entry_exit/product_choice_sheet.h"
#include "features/stock/stock_widgets.h"
#include "l10n/app_localizations.h"
#include "ui/date_picker_dialog.h"
#include "ui/desktop_page.h"
#include "ui/screen_action.h"
#include "ui/number_field_check.h"
#include "ui/snack_bar.h"

#include <QApplication>
#include <QLineEdit>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

namespace korvi::stock {

namespace {

// The quantity as the stock-after box and the steps read it: 0 when it does not read.
qint64 typedOrZero(const QString &text)
{
    // Empty or unreadable text counts as 0, so the preview and the steps still work while the user
    // types.
    return core::parseQty(text, true).value_or(0);
}

} // namespace

StockMoveScreen::StockMoveScreen(app::AppContainer &container, app::Router &router,
                                 std::optional<QString> productId, int direction,
                                 const StockEntryView::Texts &texts, bool withUnitCost,
                                 const QList<QWidget *> &extraFields, QWidget *parent)
    : QWidget(parent)
    , m_container(container)
    , m_router(router)
    , m_direction(direction)
    , m_products(container.activeProductsProvider())
    , m_categories(container.categoriesProvider())
    , m_productId(std::move(productId))
    , m_date(container.clockProvider()())
{
    // Each action calls back into this screen; save is virtual, so the subclass's save runs.
    StockEntryView::Actions actions;
    actions.back = [this] { internal::leave(m_router); };
    actions.pickProduct = [this] { pickProduct(); };
    actions.plus = [this] { bumpQuantity(1); };
    actions.minus = [this] { bumpQuantity(-1); };
    actions.pickDate = [this] { pickDate(); };
    actions.save = [this] { save(); };
    m_view = new StockEntryView(texts, withUnitCost, extraFields, std::move(actions));

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(new ui::DesktopPage(m_view));

    connect(m_view->quantityField(), &QLineEdit::textChanged, this, &StockMoveScreen::rebuild);
    connect(m_products.get(), &core::LiveSourceBase::changed, this, &StockMoveScreen::rebuild);
    connect(m_categories.get(), &core::LiveSourceBase::changed, this, &StockMoveScreen::rebuild);
    // This first rebuild fills the product, date and preview before any change arrives.
    rebuild();
}

StockMoveScreen::~StockMoveScreen() = default;

std::optional<data::Product> StockMoveScreen::activeChosenProduct() const
{
    // No id and a list not yet loaded both read as no product.
    if (!m_productId || !m_products->value().hasValue())
        return std::nullopt;
    // Only the active list is searched, so a deactivated or deleted product reads as none.
    for (const data::Product &product : m_products->value().value()) {
        if (product.id == *m_productId)
            return product;
    }
    return std::nullopt;
}

void StockMoveScreen::rebuild()
{
    StockEntryView::State state;
    if (const std::optional<data::Product> product = activeChosenProduct()) {
        const QList<data::Category> categories =
            m_categories->value().hasValue() ? m_categories->value().value() : QList<data::Category>();
        const qint64 stock = data::ProductQuantity(*product).stockMilli();
        state.product = StockFormProduct{data::productDisplayName(*product), stock,
                                         product->photoPath.value_or(QString()),
                                         internal::productEmoji(*product, categories)};
        // Quantities are in thousandths. With a stock of 12000 and "3" typed (3000), an entry
        // shows 15000 and an exit shows 9000.
        state.stockAfterMilli = stock + m_direction * typedOrZero(m_view->quantityField()->text());
    }
    // The date is shown as day/month/year.
    state.dateText = m_date.toString(QStringLiteral("dd/MM/yyyy"));
    state.busy = m_busy;
    m_view->setState(state);
}

void StockMoveScreen::bumpQuantity(int step)
{
    // Each step is one whole unit (1000); unreadable text starts from 0. The clamp keeps the
    // result between 0 and maxStepMilli, so minus on "0.5" gives 0.
    const qint64 bumped = typedOrZero(m_view->quantityField()->text()) + qint64(step) * 1000;
    m_view->quantityField()->setText(core::formatQty(std::clamp<qint64>(bumped, 0, maxStepMilli)));
}

void StockMoveScreen::pickProduct()
{
    const QList<data::Product> products =
        m_products->value().hasValue() ? m_products->value().value() : QList<data::Product>();
    // false because these forms have no all-products row.
    core::whenFinished(chooseProduct(this, products, m_productId, false), this,
                       [this](QFuture<std::optional<QString>> chosen) {
                           if (const std::optional<QString> id = chosen.result()) {
                               // A dismissed sheet yields none and leaves the choice unchanged.
                               m_productId = *id;
                               m_view->setProductError(QString());
                               rebuild();
                               // The product chosen, the quantity comes next: once the
                               // closed sheet has handed the keyboard back to the box.
                               QTimer::singleShot(0, this, &StockMoveScreen::focusQuantityAfterPick);
                           }
                       });
}

void StockMoveScreen::focusQuantityAfterPick()
{
    QWidget *focused = QApplication::focusWidget();
    // Focus moves only if it is nowhere, on the product box or outside this screen, so a field the
    // user already reached keeps it.
    if (isVisible() && (!focused || focused == m_view->productBox() || !isAncestorOf(focused)))
        m_view->quantityField()->setFocus(Qt::OtherFocusReason);
}

void StockMoveScreen::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Later: the router places the screen before it hands the keyboard to anything.
    QTimer::singleShot(0, this, &StockMoveScreen::landKeyboard);
}

void StockMoveScreen::landKeyboard()
{
    // The form is filled from its top: its product, unless the route has chosen it. The
    // keyboard that Qt passed on to the back arrow meanwhile comes here; a field of the
    // form already worked in keeps it.
    QWidget *first = m_productId ? static_cast<QWidget *>(m_view->quantityField()) : m_view->productBox();
    QWidget *focused = QApplication::focusWidget();
    if (!isVisible() || focused == first || (focused && isAncestorOf(focused) && qobject_cast<QLineEdit *>(focused)))
        return;
    first->setFocus(Qt::OtherFocusReason);
}

void StockMoveScreen::pickDate()
{
    const QDate first(2020, 1, 1);
    // Dates from 1 January 2020 up to tomorrow by the app's clock can be picked.
    const QDate last = m_container.clockProvider()().addDays(1).date();
    core::whenFinished(ui::DatePickerDialog::pick(this, m_date.date(), first, last), this,
                       [this](QFuture<std::optional<QDate>> picked) {
                           if (const std::optional<QDate> day = picked.result()) {
                               // startOfDay also resets the time part to midnight.
                               m_date = day->startOfDay();
                               rebuild();
                           }
                       });
}

std::optional<qint64> StockMoveScreen::validatedQuantity()
{
    const l10n::AppLocalizations &texts = l10n::AppLocalizations::of();
    const std::optional<qint64> quantity = core::parseQty(m_view->quantityField()->text());
    // The quantity message and the product check both run before the return, so every bad field
    // shows its message from a single save.
    m_view->setQuantityError(ui::decimalQuantityFieldError(m_view->quantityField()->text()));
    // A product that left the active list (deactivated, deleted) shows as no product
    // chosen, so it is refused like one rather than moved unseen.
    const bool productOk = activeChosenProduct().has_value();
    m_view->setProductError(productOk ? QString() : texts.stockFormProductRequired());
    if (!quantity || !productOk)
        return std::nullopt;
    return quantity;
}

QString StockMoveScreen::signedInUserId() const
{
    const app::AuthState &auth = m_container.authControllerProvider().state();
    // With no signed-in user the id is empty.
    return auth.user ? auth.user->id : QString();
}

void StockMoveScreen::setBusy(bool busy)
{
    m_busy = busy;
    // rebuild passes the flag to the view, which dims the button and ignores further saves.
    rebuild();
}

std::optional<QString> StockMoveScreen::typedSupplier() const
{
    const QString supplier = m_view->supplierField()->text().trimmed();
    return supplier.isEmpty() ? std::nullopt : std::optional(supplier);
}

void StockMoveScreen::finishWhenRecorded(const QFuture<void> &recorded, const QString &message)
{
    // The busy option lets runAction change the busy state through setBusy, which also rebuilds
    // the view.
    ui::runAction(this, recorded,
                  [this, message] {
                      // The message belongs to the window, which stays when this screen goes.
                      ui::SnackBar::showMessage(m_router.view(), message);
                      // The screen leaves only after the snack bar is placed on the window.
                      internal::leave(m_router);
                  },
                  {.busy = [this](bool busy) { setBusy(busy); }});
}

} // namespace korvi::stock
