#pragma once

#include "core/sale/cart.h"
#include "features/cashier/till/cart_line_row.h"
#include "features/cashier/till/catalog_index.h"

#include <QHash>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

class QLabel;
class QPushButton;
class QScrollArea;
class QVBoxLayout;

namespace korvi::ui {
class AmountText;
class IconTileButton;
} // namespace korvi::ui

namespace korvi::cashier {

// What the cart panel's controls ask of the sale screen.
struct CartPanelActions
{
    std::function<void()> openParked{};
    std::function<void(const QString &method)> setPaymentMethod{};
    CartLineActions line{};
    std::function<void()> editLastLineQty{};
    std::function<void()> park{};
    std::function<void()> clear{};
    std::function<void()> checkout{};
    std::function<void()> pickCustomer{};
    std::function<void()> clearCustomer{};
};

// What the cart panel shows.
struct CartPanelView
{
    core::Cart cart{core::CartKind::product};
    // The active products and categories, for each line's picture; none while loading.
    std::shared_ptr<const CatalogIndex> catalog{};
    qint64 parkedCount = 0;
    // The customer's rate as written ("2,5"), empty without a rate; and the name of
    // the loyalty tier with that rate, if any.
    QString loyaltyText{};
    std::optional<QString> tierName{};
};

// The right-hand column of the till, 336 wide: the header with the line count and
// "Vider", the parked sales button, the customer, the stock warning, the lines, the
// small-quantity tile, the totals, the payment chips, "Encaisser" and the small
// actions. It keeps no state of its own but the lines last shown, so that the list
// scrolls to the line just added or changed: setView() shows a cart, and every control
// calls back into the screen. Actions that need lines are inert, half-transparent,
// while the cart is empty.
class CartPanel : public QWidget
{
    Q_OBJECT

public:
    static constexpr int panelWidth = 336;

    explicit CartPanel(CartPanelActions actions, QWidget *parent = nullptr);

    void setView(const CartPanelView &view);
    // While a customer is being chosen, the customer button waits.
    void setCustomerBusy(bool busy);

    // The row of a line, or null.
    CartLineRow *lineRow(const QString &productId) const { return m_rows.value(productId); }

    // The stock warning for the first line, in cart order, asked beyond the stock it
    // had when added; empty when there is none.
    static QString stockWarning(const core::Cart &cart);
    // The customer chip's second line: "Or · −2,5 %", or "−2,5 %" without a tier name;
    // empty without a rate.
    static QString loyaltyLine(const QString &loyaltyText, const std::optional<QString> &tierName);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QWidget *buildHeader();
    QWidget *buildCustomer();
    QWidget *buildLines();
    QWidget *buildFooter();
    void showLines(const CartPanelView &view);
    void showCustomer(const CartPanelView &view);
    void showTotals(const core::Cart &cart);
    void orderTabs();
    // Scrolls the lines so that `row` shows whole.
    void bringIntoView(CartLineRow *row);

    CartPanelActions m_actions;
    QLabel *m_count = nullptr;
    QPushButton *m_clearLink = nullptr;
    QPushButton *m_parked = nullptr;
    QPushButton *m_customerButton = nullptr;
    QWidget *m_customerChip = nullptr;
    ui::IconTileButton *m_customerClear = nullptr;
    QLabel *m_customerName = nullptr;
    QLabel *m_customerLoyalty = nullptr;
    QLabel *m_stockBanner = nullptr;
    QScrollArea *m_linesScroll = nullptr;
    QVBoxLayout *m_lines = nullptr;
    QLabel *m_empty = nullptr;
    QHash<QString, CartLineRow *> m_rows;
    // The lines as last shown, by product: what changed since is brought into view.
    QHash<QString, core::CartLine> m_shownLines;
    QPushButton *m_smallQty = nullptr;
    QLabel *m_smallQtyDetail = nullptr;
    QLabel *m_subtotal = nullptr;
    QWidget *m_loyaltyRow = nullptr;
    QLabel *m_loyaltyAmount = nullptr;
    ui::AmountText *m_total = nullptr;
    QList<QPushButton *> m_paymentChips;
    QPushButton *m_checkout = nullptr;
    QPushButton *m_parkAction = nullptr;
    QPushButton *m_clearAction = nullptr;
};

} // namespace korvi::cashier
