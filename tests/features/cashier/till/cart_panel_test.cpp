/*
 * Drives a lone CartPanel through successive views and checks what it draws: the article count,
 * empty text, totals, the customer chip, the stock banner, line discounts, payment chips and the
 * reuse of line rows. Each test builds a CartPanelView, hands it to show(), and reads widgets back
 * by object name, so those names are the contract between panel and tests. The panel is built with
 * default actions, so only rendering is checked. Because show() reuses the one panel, calling it
 * twice in a test checks how a new view updates the widgets already there.
 */
#include "features/cashier/till/cart_panel.h"

#include "../cashier_test_support.h"
#include "ui/amount_text.h"

#include <QLabel>
#include <QPushButton>

namespace korvi::cashier {
namespace {

using namespace Qt::StringLiterals;

class CartPanelTest : public ::testing::Test
{
protected:
    // Runs after the panel member has been constructed but before any show(), so the theme is in
    // place by the time a view is drawn.
    void SetUp() override { ui::test::ensureTheme(); }

    void show(const CartPanelView &view)
    {
        // Each call replaces the view on the same panel; tests call it several times to watch
        // labels and rows change in place.
        panel.setView(view);
        // Fixed width from the panel's own constant and a height of 760, so every test lays the
        // panel out at the same size.
        panel.resize(CartPanel::panelWidth, 760);
        panel.show();
    }
    template<class T = QWidget>
    T *visibleChild(const QString &name)
    {
        // Several widgets can share an object name; only the first one visible relative to the
        // panel answers, so a hidden twin never does.
        for (T *child : panel.findChildren<T *>(name)) {
            if (child->isVisibleTo(&panel))
                return child;
        }
        // Null when no match exists or all matches are hidden, which the tests use to assert that
        // a part is absent.
        return nullptr;
    }
    QString text(const QString &name)
    {
        QLabel *label = visibleChild<QLabel>(name);
        // Hidden or missing labels read as the marker "<hidden>", which test expectations compare
        // against directly.
        return label ? label->text() : u"<hidden>"_s;
    }

    // Built with default-constructed actions; these tests only check what the panel draws.
    CartPanel panel{CartPanelActions{}};
};

TEST_F(CartPanelTest, AnEmptyCartShowsZerosAndItsActionsAreInert)
{
    // A default view: no lines and no customer.
    show({});
    // The count stays singular at zero.
    EXPECT_EQ(text(u"cart-count"_s), u"0 article"_s);
    EXPECT_EQ(text(u"cart-empty"_s), u"Panier vide. Recherchez ou scannez un produit."_s);
    EXPECT_EQ(visibleChild(u"small-qty-mode"_s), nullptr);
    EXPECT_EQ(visibleChild(u"cart-clear-link"_s), nullptr);
    EXPECT_EQ(text(u"cart-subtotal"_s), u"0 Ar"_s);
    EXPECT_EQ(panel.findChild<ui::AmountText *>(u"cart-total"_s)->amount(), 0);
    EXPECT_EQ(visibleChild(u"cart-loyalty"_s), nullptr);
    // Each of the three cart actions must be disabled and also carry a graphics effect, which the
    // message ties to drawing it half-transparent.
    for (const QString &name : {u"desktop-checkout-button"_s, u"cart-park-action"_s, u"cart-clear-action"_s}) {
        auto *button = panel.findChild<QPushButton *>(name);
        EXPECT_FALSE(button->isEnabled()) << name.toStdString();
        EXPECT_NE(button->graphicsEffect(), nullptr) << name.toStdString() << " is drawn half-transparent";
    }
    // The parked-sales button shows the count from the default view.
    auto *parked = panel.findChild<QPushButton *>(u"desktop-parked-sales"_s);
    EXPECT_EQ(parked->text(), u"En attente (0)"_s);
}

TEST_F(CartPanelTest, LinesAreCountedNotUnits)
{
    // cartOf takes id, quantity in thousandths and price: 2 500 thousandths is 2,5 units, still
    // one article, and the dose detail names that line by its id.
    show({.cart = test::cartOf(u"sugar"_s, 2500, 2000)});
    EXPECT_EQ(text(u"cart-count"_s), u"1 article"_s);
    EXPECT_EQ(text(u"small-qty-detail"_s), u"Choisir la dose pour « sugar »"_s);
    // addItem appends tea at price 500 with 1 000 thousandths; two lines read "2 articles", and
    // the dose detail now names the added line by its display name.
    show({.cart = test::cartOf(u"sugar"_s, 2500, 2000).addItem(u"tea"_s, u"Thé"_s, 500, 0, 1000, 10000)});
    EXPECT_EQ(text(u"cart-count"_s), u"2 articles"_s);
    EXPECT_EQ(text(u"small-qty-detail"_s), u"Choisir la dose pour « Thé »"_s);
    EXPECT_TRUE(panel.findChild<QPushButton *>(u"desktop-checkout-button"_s)->isEnabled());
}

TEST_F(CartPanelTest, TheCustomerChipShowsTheTierAndRate)
{
    // rate is in basis points, while loyaltyText is the already formatted rate the view supplies.
    struct Case {
        const char *label;
        qint64 rate;
        QString loyaltyText;
        std::optional<QString> tier;
        QString expected; // "<hidden>" when the line is absent
    };
    // A zero rate hides the loyalty line; 250 basis points shows the supplied "2,5" with the tier
    // name before it when a tier is given, or alone otherwise.
    const Case cases[] = {
        {"no rate", 0, {}, std::nullopt, u"<hidden>"_s},
        {"a tier of that rate", 250, u"2,5"_s, u"Or"_s, u"Or · \u22122,5 %"_s},
        {"a rate no tier has", 250, u"2,5"_s, std::nullopt, u"\u22122,5 %"_s},
    };
    for (const Case &c : cases) {
        // Each case rebuilds a one-line cart with the customer Rasoa at that case's rate.
        const core::Cart cart = test::cartOf(u"rice"_s, 1000, 4000).withCustomer(u"c1"_s, c.rate, u"Rasoa"_s);
        show({.cart = cart, .loyaltyText = c.loyaltyText, .tierName = c.tier});
        EXPECT_EQ(text(u"cart-customer-name"_s), u"Rasoa"_s) << c.label;
        EXPECT_EQ(text(u"cart-customer-loyalty"_s), c.expected) << c.label;
        // With a customer on the cart the visible widget of that name is a chip, not the push
        // button.
        QWidget *chip = visibleChild(u"desktop-cart-customer"_s);
        ASSERT_NE(chip, nullptr) << c.label;
        EXPECT_EQ(qobject_cast<QPushButton *>(chip), nullptr) << c.label << ": the chip, not the button";
    }
    // With no customer, the same name resolves to a QPushButton.
    show({});
    EXPECT_NE(qobject_cast<QPushButton *>(visibleChild(u"desktop-cart-customer"_s)), nullptr);
}

TEST_F(CartPanelTest, TheLoyaltyDiscountIsTakenOffWithTheMinusSign)
{
    // One rice at 10 000 with a 500 basis-point rate: 5 % of 10 000 is 500, so the total is 9 500
    // while the subtotal stays 10 000.
    const core::Cart cart = test::cartOf(u"rice"_s, 1000, 10000).withCustomer(u"c1"_s, 500, u"Rasoa"_s);
    show({.cart = cart, .loyaltyText = u"5"_s});
    EXPECT_EQ(text(u"cart-loyalty-amount"_s), u"\u2212 500 Ar"_s);
    EXPECT_EQ(text(u"cart-subtotal"_s), u"10 000 Ar"_s);
    EXPECT_EQ(panel.findChild<ui::AmountText *>(u"cart-total"_s)->amount(), 9500);
}

TEST_F(CartPanelTest, TheStockBannerNamesTheFirstLineBeyondItsStock)
{
    // Savon asks 1 with 5 in stock; Huile asks 3 with 1; Riz asks 2,5 with 0. Both Huile and Riz
    // exceed stock, and the banner names only Huile, the earlier line.
    const core::Cart cart = core::Cart()
                                .addItem(u"a"_s, u"Savon"_s, 1000, 0, 1000, 5000)
                                .addItem(u"b"_s, u"Huile"_s, 9000, 0, 3000, 1000)
                                .addItem(u"c"_s, u"Riz"_s, 3000, 0, 2500, 0);
    show({.cart = cart});
    EXPECT_EQ(text(u"cart-stock-banner"_s), u"Stock insuffisant : Huile (1 en stock, 3 demandés)"_s);
    // A cart without any line beyond its stock hides the banner.
    show({.cart = test::cartOf(u"ok"_s, 1000, 500)});
    EXPECT_EQ(text(u"cart-stock-banner"_s), u"<hidden>"_s);
}

TEST_F(CartPanelTest, ALineShowsTheDiscountActuallyApplied)
{
    // Two lines of 4 000 and 3 000 wholly discounted, then a 10 % loyalty rate: the
    // cart can take 6 300 in all, so the second line carries only 2 300.
    const core::Cart cart = core::Cart()
                                .addItem(u"a"_s, u"Savon"_s, 4000, 0, 1000, 9000)
                                .addItem(u"b"_s, u"Huile"_s, 3000, 0, 1000, 9000)
                                .setLineDiscount(u"a"_s, 4000)
                                .setLineDiscount(u"b"_s, 3000)
                                .withCustomer(u"c"_s, 1000, u"Rasoa"_s);
    show({.cart = cart});
    // Reads the discount button of the row shown for that product id.
    const auto labelOf = [this](const QString &id) {
        return panel.lineRow(id)->findChild<QPushButton *>(u"cart-line-discount"_s)->text();
    };
    EXPECT_EQ(labelOf(u"a"_s), u"\u2212 4 000 Ar"_s);
    EXPECT_EQ(labelOf(u"b"_s), u"\u2212 2 300 Ar"_s);
    EXPECT_EQ(panel.lineRow(u"b"_s)->findChild<QLabel *>(u"cart-line-total"_s)->text(), u"3 000 Ar"_s)
        << "the line total is before its discount";
    // A line with no discount shows the plain "Remise" label.
    show({.cart = test::cartOf(u"a"_s, 1000, 4000)});
    EXPECT_EQ(labelOf(u"a"_s), u"Remise"_s);
}

TEST_F(CartPanelTest, OnlyTheChipOfTheCartsMethodIsHighlighted)
{
    // Each method maps to the one chip expected checked; "orange" matches no chip, so none is.
    const struct {
        const char *method;
        const char *checked;
    } cases[] = {{"cash", "payment-chip-cash"}, {"mvola", "payment-chip-mvola"}, {"carte", "payment-chip-carte"},
                 {"orange", nullptr}};
    for (const auto &c : cases) {
        show({.cart = test::cartOf(u"a"_s, 1000, 4000).withPaymentMethod(QString::fromLatin1(c.method))});
        QStringList checked;
        // Every checked payment chip is collected, so a second checked chip fails the test, not
        // only a wrong one.
        for (QPushButton *chip : panel.findChildren<QPushButton *>()) {
            if (chip->objectName().startsWith(u"payment-chip-"_s) && chip->isChecked())
                checked.append(chip->objectName());
        }
        EXPECT_EQ(checked, c.checked ? QStringList{QString::fromLatin1(c.checked)} : QStringList()) << c.method;
    }
}

TEST_F(CartPanelTest, RowsAreKeptAndUpdatedInPlace)
{
    show({.cart = test::cartOf(u"a"_s, 1000, 4000)});
    // The row pointer is kept to check later that it survives the next view.
    CartLineRow *first = panel.lineRow(u"a"_s);
    // Line a goes to 2 000 thousandths at 4 000, so 2 units and 8 000, and line b is added; a must
    // keep its original row object.
    show({.cart = test::cartOf(u"a"_s, 2000, 4000).addItem(u"b"_s, u"b"_s, 100, 0, 1000, 10)});
    EXPECT_EQ(panel.lineRow(u"a"_s), first);
    EXPECT_EQ(first->findChild<QPushButton *>(u"cart-line-qty"_s)->text(), u"2"_s);
    EXPECT_EQ(first->findChild<QLabel *>(u"cart-line-total"_s)->text(), u"8 000 Ar"_s);
    // Dropping a from the cart removes its row while b's row remains.
    show({.cart = core::Cart().addItem(u"b"_s, u"b"_s, 100, 0, 1000, 10)});
    EXPECT_EQ(panel.lineRow(u"a"_s), nullptr);
    EXPECT_NE(panel.lineRow(u"b"_s), nullptr);
}

} // namespace
} // namespace korvi::cashier
