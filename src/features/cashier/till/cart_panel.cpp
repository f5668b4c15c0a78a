/*
 * The till's cart panel. The constructor builds the header, the customer area, the stock banner,
 * the scrolling list of lines and the footer once. setView then refreshes every part from a
 * CartPanelView snapshot. No click changes the cart itself: each one calls a CartPanelActions
 * callback, and the panel reflects the result only when setView is called again. showLines keeps
 * one CartLineRow per product id in m_rows and compares each line with m_shownLines to find the
 * changed one. It also carries keyboard focus across removals, deletes dropped rows later, and
 * rebuilds the Tab chain through orderTabs when rows come, go or move.
 */
#include "features/cashier/till/cart_panel.h"

#include "core/format/ariary.h"
#include "core/format/quantity_format.h"
#include "features/cashier/cashier_widgets.h"
#include "l10n/app_localizations.h"
#include "ui/amount_text.h"
#include "ui/app_colors.h"
#include "ui/app_icon.h"
#include "ui/app_icons.h"
#include "ui/app_theme.h"
#include "ui/icon_tile_button.h"
#include "ui/slim_scroll_bar.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

namespace korvi::cashier {

using namespace Qt::StringLiterals;

namespace {

// Left and right padding of the whole panel.
constexpr int kPanelPadding = 16;

// `key` is the suffix of the chip's object name, the value passed to setPaymentMethod and the
// value compared with the cart's payment method. `label` is a pointer to an AppLocalizations
// member, called on the current texts when the footer is built.
struct PaymentChip
{
    const char *key;
    QString (l10n::AppLocalizations::*label)() const;
};
// The entry order is both the left-to-right order of the chips and their Tab order.
constexpr PaymentChip kPaymentChips[] = {
    {"cash", &l10n::AppLocalizations::cartPayCash},
    {"mvola", &l10n::AppLocalizations::cartPayMvola},
    {"carte", &l10n::AppLocalizations::cartPayCard},
};

// The panel's buttons are reached with Tab only: a click leaves the keyboard where it
// was, on the till's search field, ready for the next scan.
QPushButton *plainButton(const QString &text, const QString &name, const QString &style)
{
    QPushButton *button = internal::kindButton(text, "");
    button->setObjectName(name);
    button->setFocusPolicy(Qt::TabFocus);
    button->setStyleSheet(style);
    return button;
}

// A label and its value on one row of the totals.
QWidget *totalRow(const QString &label, QLabel *value, const ui::TextStyle &labelStyle)
{
    auto *row = new QWidget;
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(ui::styledLabel(label, labelStyle));
    layout->addStretch(1);
    layout->addWidget(value);
    return row;
}

// A button showing a text and, on its right, the key that does the same.
QPushButton *keyedButton(const QString &text, const QString &key, const char *kind, const QString &name)
{
    // The button is given no text of its own. The text sits in a label inside a layout on the
    // button, so the key hint can sit beside it.
    QPushButton *button = internal::kindButton(QString(), kind);
    button->setObjectName(name);
    button->setFocusPolicy(Qt::TabFocus);
    auto *layout = new QHBoxLayout(button);
    layout->setContentsMargins(16, 0, 12, 0);
    // Compares the kind's bytes. A primary button gets 16-pixel white text and a height of 52; any
    // other kind gets 13-pixel ink text and a height of 40.
    const bool primary = QByteArray(kind) == ui::buttonKind::primary;
    QLabel *label
        = ui::styledLabel(text, ui::AppText::po(800, primary ? 16 : 13, primary ? ui::colors::white : ui::colors::ink));
    // Lets clicks on the label fall through to the button beneath it.
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    layout->addStretch(1);
    layout->addWidget(label, 0, Qt::AlignVCenter);
    // An empty key, as passed for the clear action, adds no hint.
    if (!key.isEmpty()) {
        QLabel *hint
            = ui::styledLabel(key, ui::AppText::po(700, 11, primary ? ui::colors::white : ui::colors::mutedGrey));
        hint->setStyleSheet(
            primary ? u"background: rgba(255,255,255,0.2); border-radius: 6px; padding: 2px 6px;"_s
                    : ui::colors::css(u"background: $pageBackground; border-radius: 6px; padding: 2px 6px;"_s));
        hint->setAttribute(Qt::WA_TransparentForMouseEvents);
        layout->addSpacing(8);
        layout->addWidget(hint, 0, Qt::AlignVCenter);
    }
    // The two stretches centre the label and hint together inside the button.
    layout->addStretch(1);
    button->setMinimumHeight(primary ? 52 : 40);
    return button;
}

} // namespace

CartPanel::CartPanel(CartPanelActions actions, QWidget *parent)
    : QWidget(parent)
    , m_actions(std::move(actions))
{
    setObjectName(u"desktop-cart-panel"_s);
    setFixedWidth(panelWidth);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(kPanelPadding, 18, kPanelPadding, 16);
    column->setSpacing(10);
    column->addWidget(buildHeader());
    column->addWidget(buildCustomer());
    m_stockBanner = internal::styledLabel(QString(), ui::AppText::po(600, 12, ui::colors::dangerRed), true);
    m_stockBanner->setObjectName(u"cart-stock-banner"_s);
    // Caps the banner at three lines of its font plus 2 pixels. A longer warning is cut at that
    // height.
    m_stockBanner->setMaximumHeight(3 * m_stockBanner->fontMetrics().lineSpacing() + 2);
    column->addWidget(m_stockBanner);
    // Stretch 1 gives the list of lines all height the other parts leave.
    column->addWidget(buildLines(), 1);
    column->addWidget(buildFooter());
    // Filling every part from an empty view means no label starts blank, and the footer actions
    // start inert.
    setView({});
    // Run last, once every widget it chains exists.
    orderTabs();
}

QWidget *CartPanel::buildHeader()
{
    const l10n::AppLocalizations &texts = l10n::AppLocalizations::of();
    auto *header = new QWidget;
    auto *grid = new QVBoxLayout(header);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(2);

    auto *top = new QHBoxLayout;
    top->addWidget(ui::styledLabel(texts.cartTitle(), ui::AppText::po(800, 20)));
    top->addStretch(1);
    m_parked = plainButton(
        QString(), u"desktop-parked-sales"_s,
        ui::colors::css(
            u"QPushButton { background: $paleViolet; color: $brandViolet; border: none; border-radius: 10px;"
            " padding: 6px 10px; font-weight: 700; } QPushButton:hover { background: $lightViolet; }"_s));
    m_parked->setIcon(QIcon(ui::AppIcon::pixmap(QByteArray(ui::icons::pause), 16, ui::colors::brandViolet)));
    ui::AppText::po(700, 12, ui::colors::brandViolet).applyTo(m_parked);
    // Like every lambda in the panel, this calls its action with no check, so each
    // CartPanelActions member must be set.
    connect(m_parked, &QPushButton::clicked, this, [this] { m_actions.openParked(); });
    top->addWidget(m_parked);
    grid->addLayout(top);

    auto *bottom = new QHBoxLayout;
    m_count = ui::styledLabel(QString(), ui::AppText::po(500, 13, ui::colors::mutedGrey));
    m_count->setObjectName(u"cart-count"_s);
    bottom->addWidget(m_count);
    bottom->addStretch(1);
    // Shown only while the cart has lines, via setView. It calls the same clear action as the
    // footer button.
    m_clearLink = plainButton(texts.cartClear(), u"cart-clear-link"_s,
                              ui::colors::css(u"QPushButton { background: transparent; border: none; color: $dangerRed;"
                                              " font-weight: 700; padding: 0; }"_s));
    connect(m_clearLink, &QPushButton::clicked, this, [this] { m_actions.clear(); });
    bottom->addWidget(m_clearLink);
    grid->addLayout(bottom);
    return header;
}

QWidget *CartPanel::buildCustomer()
{
    auto *holder = new QWidget;
    auto *stack = new QVBoxLayout(holder);
    stack->setContentsMargins(0, 0, 0, 0);
    m_customerButton = plainButton(
        l10n::AppLocalizations::of().cartCustomerButton(), QString(),
        ui::colors::css(u"QPushButton { background: $white; border: 1px dashed $lilacLine;"
                        " border-radius: 12px; padding: 9px 12px; color: $brandViolet; font-weight: 600; }"
                        " QPushButton:hover { background: $paleViolet; }"_s));
    m_customerButton->setIcon(QIcon(ui::AppIcon::pixmap(QByteArray(ui::icons::person), 18, ui::colors::brandViolet)));
    ui::AppText::po(600, 13, ui::colors::brandViolet).applyTo(m_customerButton);
    connect(m_customerButton, &QPushButton::clicked, this, [this] { m_actions.pickCustomer(); });
    stack->addWidget(m_customerButton);

    // The chip and the customer button share this holder. showCustomer makes exactly one of them
    // visible.
    m_customerChip = new QWidget;
    m_customerChip->setAttribute(Qt::WA_StyledBackground);
    m_customerChip->setStyleSheet(ui::colors::css(u"background: $lightViolet; border-radius: 12px;"_s));
    auto *chip = new QHBoxLayout(m_customerChip);
    chip->setContentsMargins(12, 8, 6, 8);
    chip->addWidget(new ui::AppIcon(QByteArray(ui::icons::person), 20, ui::colors::brandViolet));
    auto *text = new QVBoxLayout;
    text->setSpacing(0);
    m_customerName = ui::styledLabel(QString(), ui::AppText::po(700, 14, ui::colors::brandViolet));
    m_customerName->setObjectName(u"cart-customer-name"_s);
    m_customerLoyalty = ui::styledLabel(QString(), ui::AppText::po(600, 12, ui::colors::successText));
    m_customerLoyalty->setObjectName(u"cart-customer-loyalty"_s);
    text->addWidget(m_customerName);
    text->addWidget(m_customerLoyalty);
    chip->addLayout(text, 1);
    m_customerClear = new ui::IconTileButton(QByteArray(ui::icons::close), 30, 16);
    m_customerClear->setObjectName(u"desktop-cart-customer-clear"_s);
    m_customerClear->setFocusPolicy(Qt::TabFocus);
    connect(m_customerClear, &QAbstractButton::clicked, this, [this] { m_actions.clearCustomer(); });
    chip->addWidget(m_customerClear);
    stack->addWidget(m_customerChip);
    return holder;
}

QWidget *CartPanel::buildLines()
{
    auto *list = new QWidget;
    m_lines = new QVBoxLayout(list);
    m_lines->setContentsMargins(0, 0, 0, 0);
    m_lines->setSpacing(0);
    // Starts as the list's first item. Rows are inserted at positions from 0 upward, which pushes
    // this label and the stretch below them.
    m_empty = internal::styledLabel(l10n::AppLocalizations::of().cartEmpty(), ui::AppText::body(), true);
    m_empty->setObjectName(u"cart-empty"_s);
    m_empty->setAlignment(Qt::AlignCenter);
    m_empty->setContentsMargins(12, 40, 12, 40);
    m_lines->addWidget(m_empty);
    // Keeps the rows packed at the top when they do not fill the height.
    m_lines->addStretch(1);
    m_linesScroll = new QScrollArea;
    m_linesScroll->setWidget(list);
    // The list follows the viewport's width, which is why the horizontal bar can stay off.
    m_linesScroll->setWidgetResizable(true);
    m_linesScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_linesScroll->setFrameShape(QFrame::NoFrame);
    // Tab stops at the lines' buttons, not at the list, which scrolls to the one focused.
    m_linesScroll->setFocusPolicy(Qt::NoFocus);
    ui::useSlimScrollBar(m_linesScroll);
    return m_linesScroll;
}

QWidget *CartPanel::buildFooter()
{
    const l10n::AppLocalizations &texts = l10n::AppLocalizations::of();
    auto *footer = new QWidget;
    auto *column = new QVBoxLayout(footer);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);

    m_smallQty = plainButton(
        QString(), u"small-qty-mode"_s,
        ui::colors::css(u"QPushButton { background: $paleViolet; border: none; border-radius: 12px; text-align: left; }"
                        " QPushButton:hover { background: $lightViolet; }"_s));
    // A layout on the button stacks the title and the detail. The minimum height taken from that
    // layout lets the button hold both lines, because the button has no text of its own.
    auto *tile = new QVBoxLayout(m_smallQty);
    tile->setContentsMargins(12, 8, 12, 8);
    tile->setSpacing(0);
    QLabel *title = ui::styledLabel(texts.cartSmallQtyTitle(), ui::AppText::po(700, 13, ui::colors::brandViolet));
    m_smallQtyDetail = ui::styledLabel(QString(), ui::AppText::po(500, 12, ui::colors::bodyGrey));
    m_smallQtyDetail->setObjectName(u"small-qty-detail"_s);
    for (QLabel *label : {title, m_smallQtyDetail}) {
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
        tile->addWidget(label);
    }
    m_smallQty->setMinimumHeight(tile->sizeHint().height());
    connect(m_smallQty, &QPushButton::clicked, this, [this] { m_actions.editLastLineQty(); });
    column->addWidget(m_smallQty);

    auto *rule = new QFrame;
    rule->setFixedHeight(1);
    rule->setStyleSheet(ui::colors::css(u"background: $line;"_s));
    column->addWidget(rule);
    m_subtotal = ui::styledLabel(QString(), ui::AppText::po(600, 14));
    m_subtotal->setObjectName(u"cart-subtotal"_s);
    column->addWidget(totalRow(texts.cartSubtotal(), m_subtotal, ui::AppText::po(500, 14, ui::colors::bodyGrey)));
    m_loyaltyAmount = ui::styledLabel(QString(), ui::AppText::po(700, 14, ui::colors::successText));
    m_loyaltyAmount->setObjectName(u"cart-loyalty-amount"_s);
    m_loyaltyRow
        = totalRow(texts.cartLoyaltyDiscount(), m_loyaltyAmount, ui::AppText::po(500, 14, ui::colors::successText));
    m_loyaltyRow->setObjectName(u"cart-loyalty"_s);
    column->addWidget(m_loyaltyRow);
    auto *totalLine = new QHBoxLayout;
    totalLine->addWidget(ui::styledLabel(texts.cartTotalToPay(), ui::AppText::po(800, 13)), 0, Qt::AlignBottom);
    totalLine->addStretch(1);
    m_total = new ui::AmountText(0, 26, 15);
    m_total->setObjectName(u"cart-total"_s);
    totalLine->addWidget(m_total);
    column->addLayout(totalLine);

    auto *chips = new QHBoxLayout;
    chips->setSpacing(6);
    for (const PaymentChip &chip : kPaymentChips) {
        const QString key = QString::fromLatin1(chip.key);
        // Calls the member function stored in the chip on the current texts.
        QPushButton *button = plainButton((texts.*chip.label)(), u"payment-chip-"_s + key, QString());
        // A click toggles the chip locally, but setView sets every chip's checked state from the
        // cart. The check matches the cart once the view is refreshed.
        button->setCheckable(true);
        button->setStyleSheet(ui::colors::css(
            u"QPushButton { background: $white; border: 1px solid $line; border-radius: 10px;"
            " padding: 7px 4px; font-weight: 600; }"
            " QPushButton:checked { background: $lightViolet; border: 1.5px solid $brandViolet; color: $brandViolet; }"_s));
        connect(button, &QPushButton::clicked, this, [this, key] { m_actions.setPaymentMethod(key); });
        m_paymentChips.append(button);
        chips->addWidget(button);
    }
    column->addLayout(chips);

    // "F12" here is only the displayed hint; this panel does not handle the key.
    m_checkout = keyedButton(texts.cartCheckout(), u"F12"_s, ui::buttonKind::primary, u"desktop-checkout-button"_s);
    connect(m_checkout, &QPushButton::clicked, this, [this] { m_actions.checkout(); });
    column->addWidget(m_checkout);
    auto *small = new QHBoxLayout;
    small->setSpacing(8);
    m_parkAction = keyedButton(texts.cartParkAction(), u"F7"_s, ui::buttonKind::secondary, u"cart-park-action"_s);
    m_clearAction = keyedButton(texts.cartClear(), QString(), ui::buttonKind::secondary, u"cart-clear-action"_s);
    connect(m_parkAction, &QPushButton::clicked, this, [this] { m_actions.park(); });
    connect(m_clearAction, &QPushButton::clicked, this, [this] { m_actions.clear(); });
    small->addWidget(m_parkAction, 1);
    small->addWidget(m_clearAction, 1);
    column->addLayout(small);
    return footer;
}

void CartPanel::setView(const CartPanelView &view)
{
    const l10n::AppLocalizations &texts = l10n::AppLocalizations::of();
    const core::Cart &cart = view.cart;
    const bool hasLines = cart.isNotEmpty();
    // Counts lines, not units: one line with a quantity of 3 counts as 1.
    m_count->setText(texts.cashierArticles(cart.lines().size()));
    m_clearLink->setVisible(hasLines);
    m_parked->setText(texts.cashierParkedChip(view.parkedCount));
    showCustomer(view);
    const QString warning = stockWarning(cart);
    m_stockBanner->setText(warning);
    m_stockBanner->setVisible(!warning.isEmpty());
    showLines(view);
    m_smallQty->setVisible(hasLines);
    // Names the last line, the one the tile's action edits.
    if (hasLines)
        m_smallQtyDetail->setText(texts.smallQtyFor(cart.lines().last().name()));
    showTotals(cart);
    for (QPushButton *chip : std::as_const(m_paymentChips))
        chip->setChecked(chip->objectName() == u"payment-chip-"_s + cart.paymentMethod());
    internal::setInert(m_checkout, !hasLines);
    internal::setInert(m_parkAction, !hasLines);
    internal::setInert(m_clearAction, !hasLines);
}

void CartPanel::showCustomer(const CartPanelView &view)
{
    const std::optional<QString> &name = view.cart.customerName();
    // A present but empty name counts as no customer.
    const bool hasCustomer = name.has_value() && !name->isEmpty();
    // One control at a time carries the key: the button, or the chip that replaces it.
    m_customerButton->setObjectName(hasCustomer ? QString() : u"desktop-cart-customer"_s);
    m_customerChip->setObjectName(hasCustomer ? u"desktop-cart-customer"_s : QString());
    // The customer's cross pressed from the keyboard hands it to the button that takes
    // its place. (A customer is picked in a sheet, which gives the keyboard back to the
    // till's search field when it closes.)
    const bool focusOnChip = window()->focusWidget() == m_customerClear && !hasCustomer;
    m_customerButton->setVisible(!hasCustomer);
    m_customerChip->setVisible(hasCustomer);
    if (focusOnChip)
        m_customerButton->setFocus(Qt::TabFocusReason);
    if (!hasCustomer)
        return;
    m_customerName->setText(*name);
    // Builds the loyalty text from the rate and tier. An empty result hides the loyalty label.
    const QString loyalty = loyaltyLine(view.loyaltyText, view.tierName);
    m_customerLoyalty->setText(loyalty);
    m_customerLoyalty->setVisible(!loyalty.isEmpty());
}

void CartPanel::showLines(const CartPanelView &view)
{
    const core::Cart &cart = view.cart;
    // The row holding the keyboard, if any: where it was and which of its buttons. The
    // window's own focus counts, as it comes back there once a dialog over it closes.
    QWidget *focused = window()->focusWidget();
    QString focusedLine;
    int focusedPosition = -1;
    qsizetype focusedControl = -1;
    for (CartLineRow *row : std::as_const(m_rows)) {
        if (focused && row->isAncestorOf(focused)) {
            // indexOf counts items in the list layout. Rows are always kept at positions 0 to n−1,
            // ahead of the empty label.
            focusedPosition = m_lines->indexOf(row);
            focusedControl = row->controls().indexOf(focused);
            focusedLine = m_rows.key(row);
        }
    }

    // Rows are kept by product and updated in place: adding a product touches one row.
    QHash<QString, CartLineRow *> kept;
    bool reordered = false;
    int position = 0;
    CartLineRow *touched = nullptr;
    for (const core::CartLine &line : cart.lines()) {
        // take removes the row from m_rows. Rows still left there after the loop belong to lines
        // no longer in the cart.
        CartLineRow *row = m_rows.take(line.productId());
        if (!row) {
            row = new CartLineRow(line.productId(), m_actions.line);
            // A new row changes the Tab chain, so orderTabs must run.
            reordered = true;
        }
        // `touched` ends as the last row, in cart order, whose line differs from what was last
        // shown. Scanning one product changes one line, so that line's row is the one scrolled to.
        if (const auto shown = m_shownLines.constFind(line.productId()); shown == m_shownLines.cend() || *shown != line)
            touched = row;
        // Without a catalog, or for a product not found in it, the row gets no photo path. Without
        // a catalog it also gets no emoji.
        const data::Product *product = view.catalog ? view.catalog->byId(line.productId()) : nullptr;
        const QString photo = product ? product->photoPath.value_or(QString()) : QString();
        const QString emoji = view.catalog
            ? view.catalog->fallbackEmoji(line.name(), product ? product->categoryId : std::nullopt)
            : QString();
        row->setLine(line, cart.effectiveLineDiscount(line.productId()), photo, emoji);
        row->setDivider(position > 0);
        // A new row is not in the layout yet, so indexOf returns −1 and the row is always
        // inserted. Existing rows move only when out of place.
        if (m_lines->indexOf(row) != position) {
            m_lines->removeWidget(row);
            m_lines->insertWidget(position, row);
            reordered = true;
        }
        row->show();
        kept.insert(line.productId(), row);
        ++position;
    }
    // A line taken away from the keyboard hands it to the line that takes its place (or
    // the one above it), on the same button; to the till's search field after the last.
    if (!focusedLine.isEmpty() && !kept.contains(focusedLine)) {
        if (cart.lines().isEmpty()) {
            if (parentWidget())
                parentWidget()->setFocus(Qt::OtherFocusReason);
        } else {
            const qsizetype next = qMin<qsizetype>(focusedPosition, cart.lines().size() - 1);
            const CartLineRow *row = kept.value(cart.lines().at(next).productId());
            row->controls().value(qMax<qsizetype>(focusedControl, 0))->setFocus(Qt::TabFocusReason);
        }
    }
    // Whatever m_rows still holds here is rows whose lines left the cart.
    for (CartLineRow *gone : std::as_const(m_rows)) {
        // Later, not now: the click that removed the line may come from this row.
        gone->hide();
        gone->deleteLater();
        reordered = true;
    }
    m_rows = std::move(kept);
    // Rebuilt as the baseline for the next call's comparison, which detects the changed line.
    m_shownLines.clear();
    for (const core::CartLine &line : cart.lines())
        m_shownLines.insert(line.productId(), line);
    m_empty->setVisible(cart.lines().isEmpty());
    // The Tab chain is rebuilt only when a row was added, removed or moved.
    if (reordered)
        orderTabs();
    if (touched)
        bringIntoView(touched);
}

void CartPanel::bringIntoView(CartLineRow *row)
{
    // The line just scanned or changed is the one the cashier looks for, however many
    // lines fill the list: later, once the list has laid the row out at its place.
    QTimer::singleShot(0, row, [this, row] {
        if (row->isVisible())
            m_linesScroll->ensureWidgetVisible(row, 0, 0);
    });
}

void CartPanel::orderTabs()
{
    // Rows come and go after the rest of the window was built: Tab takes them where
    // they are seen, between the customer and the small-quantity tile.
    QList<QWidget *> order{m_parked, m_clearLink, m_customerButton, m_customerClear};
    for (int position = 0; position < m_lines->count(); ++position) {
        // Layout items include the empty label and the stretch. For the stretch, widget() is null
        // and the cast yields null, so only rows add their controls.
        if (auto *row = qobject_cast<CartLineRow *>(m_lines->itemAt(position)->widget()))
            order.append(row->controls());
    }
    order.append(m_smallQty);
    for (QPushButton *chip : std::as_const(m_paymentChips))
        order.append(chip);
    order.append({m_checkout, m_parkAction, m_clearAction});
    // Links each widget to the next, so Tab walks the list from first to last.
    for (qsizetype i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(order.at(i - 1), order.at(i));
}

void CartPanel::showTotals(const core::Cart &cart)
{
    m_subtotal->setText(core::Ariary::format(cart.subtotal()));
    const qint64 loyalty = cart.loyaltyDiscount();
    // The text is updated even when the row is hidden, so it is current when the row shows again.
    m_loyaltyRow->setVisible(loyalty > 0);
    m_loyaltyAmount->setText(core::Ariary::formatTakenOff(loyalty));
    m_total->setAmount(cart.total());
}

void CartPanel::setCustomerBusy(bool busy)
{
    // Only the pick button is disabled; the chip and its cross stay usable.
    m_customerButton->setEnabled(!busy);
}

// Only the first line whose quantity exceeds its stock is reported. A line of 3 units (3000
// thousandths) with 1.5 in stock (1500) triggers the banner; a line exactly at stock does not.
QString CartPanel::stockWarning(const core::Cart &cart)
{
    for (const core::CartLine &line : cart.lines()) {
        if (line.availableStockMilli() < line.qtyMilli()) {
            return l10n::AppLocalizations::of().cashierStockBanner(
                line.name(), core::formatQty(line.availableStockMilli()), core::formatQty(line.qtyMilli()));
        }
    }
    return {};
}

// With loyaltyText "5" and tier "Gold", this gives "Gold · −5 %". With no tier it gives "−5 %". An
// empty loyaltyText gives an empty string, whatever the tier.
QString CartPanel::loyaltyLine(const QString &loyaltyText, const std::optional<QString> &tierName)
{
    if (loyaltyText.isEmpty())
        return {};
    const QString rate = u"\u2212"_s + loyaltyText + u" %"_s;
    return tierName ? *tierName + u" \u00B7 "_s + rate : rate;
}

void CartPanel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), ui::colors::white);
    // A one-pixel line down the left edge separates the panel from what lies beside it.
    painter.fillRect(QRect(0, 0, 1, height()), ui::colors::line);
}

} // namespace korvi::cashier
