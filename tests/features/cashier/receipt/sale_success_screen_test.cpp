/*
 * Checks the screen reached at "/sale-success/<id>" after a sale. It covers the total, the change,
 * the detail rows, and the change pill that is hidden when nothing is given back. It also covers
 * which cart the new-sale button empties and where it leads, invoice sharing, the receipt opened
 * over the screen, and an unknown id. Tests go through the router and wait for SaleSuccessView,
 * which appears only once the sale has loaded. One test puts the routed view in a 1280×720 main
 * window and checks that the first-sale message covers none of the controls.
 */
#include "data/repositories/catalog/products_repository.h"
#include "features/common/cart/cart_controller.h"
#include "features/common/cart/cashier_providers.h"
#include "features/cashier/receipt/line_kv.h"
#include "features/cashier/receipt/receipt_screen.h"
#include "features/cashier/receipt/sale_success_screen.h"
#include "features/cashier/receipt/sale_success_view.h"
#include "features/common/cart/service_cart_controller.h"
#include "../till_screen_test_support.h"
#include "ui/amount_text.h"

#include <QLabel>
#include <QMainWindow>
#include <QScopeGuard>

namespace korvi::cashier::test {
namespace {

using internal::LineKv;

class SaleSuccessScreenTest : public TillScreenTest
{
protected:
    // Goes to the sale's success screen and waits until it shows the sale.
    SaleSuccessView *showSuccess(const QString &saleId)
    {
        // The sale id is appended to the route, and the screen loads that sale from it.
        router().go(QStringLiteral("/sale-success/") + saleId);
        SaleSuccessView *view = nullptr;
        // Waits for the view, because it is built only after the sale has been read.
        waitUntil([&] { return (view = router().view()->findChild<SaleSuccessView *>()) != nullptr; });
        return view;
    }

    static QString rowValue(QWidget *view, const char *name)
    {
        auto *row = view->findChild<LineKv *>(QString::fromLatin1(name));
        return row ? row->value() : QStringLiteral("<none>");
    }
};

TEST_F(SaleSuccessScreenTest, ShowsTheTotalTheChangeAndTheDetailsOfTheSale)
{
    signIn(cashier);
    data::CreateSaleOptions paid;
    paid.cashReceived = 10000;
    // 10 000 received against 8 500 gives 1 500 back, which the change amount must show.
    const data::Sale sale = recordSale(cartOf(QStringLiteral("Riz"), 1, 8500), cashier, paid);

    SaleSuccessView *view = showSuccess(sale.id);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->findChild<QLabel *>(QStringLiteral("sale-success-title"))->text(), QStringLiteral("Vente réussie !"));
    EXPECT_EQ(view->findChild<ui::AmountText *>(QStringLiteral("sale-success-total"))->amount(), 8500);
    EXPECT_EQ(view->findChild<QLabel *>(QStringLiteral("sale-success-change-label"))->text(), QStringLiteral("À RENDRE"));
    EXPECT_EQ(view->findChild<QLabel *>(QStringLiteral("sale-success-change-amount"))->text(), QStringLiteral("1 500 Ar"));
    EXPECT_EQ(rowValue(view, "sale-success-method"), QStringLiteral("Espèces"));
    EXPECT_EQ(rowValue(view, "sale-success-reference"), QStringLiteral("#00001"));
    EXPECT_EQ(rowValue(view, "sale-success-datetime"), QStringLiteral("15/06/2024 · 10:30"));
    EXPECT_EQ(rowValue(view, "sale-success-seller"), QStringLiteral("Aina Rakoto"));
    grab(QStringLiteral("sale_success_cash_with_change"));
}

// One case where no change is handed back. The name becomes the test name's suffix, and method is
// the payment method the cart is recorded with.
struct ChangeCase
{
    const char *name;
    const char *method;
    std::optional<qint64> cashReceived;
};

class NoChangePillTest : public SaleSuccessScreenTest, public ::testing::WithParamInterface<ChangeCase>
{
};

// Covers cash received equal to the 8 500 total, cash with no amount entered, and a non-cash
// method. In each case the change widget must be absent.
TEST_P(NoChangePillTest, ShowsNoChangeWhenNothingIsHandedBack)
{
    signIn(admin);
    data::CreateSaleOptions paid;
    paid.cashReceived = GetParam().cashReceived;
    const data::Sale sale =
        recordSale(cartOf(QStringLiteral("Riz"), 1, 8500, QString::fromLatin1(GetParam().method)), admin, paid);
    SaleSuccessView *view = showSuccess(sale.id);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->findChild<QWidget *>(QStringLiteral("sale-success-change")), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Sales, NoChangePillTest,
                         ::testing::Values(ChangeCase{"exact_cash", "cash", 8500},
                                           ChangeCase{"cash_without_amount", "cash", std::nullopt},
                                           ChangeCase{"mobile_money", "mvola", std::nullopt}),
                         [](const auto &instance) { return std::string(instance.param.name); });

// The cart kind of the sale, and the route the new-sale button is expected to open for it.
struct KindCase
{
    const char *name;
    core::CartKind kind;
    const char *home;
};

class NewSaleTest : public SaleSuccessScreenTest, public ::testing::WithParamInterface<KindCase>
{
};

TEST_P(NewSaleTest, EmptiesOnlyTheCartOfTheSalesKindAndOpensItsTill)
{
    signIn(cashier);
    common::CartController &products = common::cartControllerProvider(container());
    common::ServiceCartController &services = common::serviceCartControllerProvider(container());
    // Both carts hold items and use the same non-cash method, so a reset of the wrong cart would
    // show up.
    products.replaceState(cartOf(QStringLiteral("Riz"), 2, 1000, QStringLiteral("mvola")));
    services.addServiceLine(QStringLiteral("s1"), QStringLiteral("Coupe"), 5000);
    services.setPaymentMethod(QStringLiteral("mvola"));
    const bool serviceSale = GetParam().kind == core::CartKind::service;
    const data::Sale sale = recordSale(serviceSale ? services.state() : products.state(), cashier);

    SaleSuccessView *view = showSuccess(sale.id);
    ASSERT_NE(view, nullptr);
    click(view, "sale-success-new-sale");

    EXPECT_EQ(router().location(), QString::fromLatin1(GetParam().home));
    // Both branches of the conditional must have one type, so the service controller is bound
    // through its CartController base.
    common::CartController &emptied = serviceSale ? static_cast<common::CartController &>(services) : products;
    common::CartController &kept = serviceSale ? products : static_cast<common::CartController &>(services);
    EXPECT_FALSE(emptied.state().isNotEmpty());
    // The emptied cart goes back to cash and keeps its kind. The other cart keeps its items and
    // its method.
    EXPECT_EQ(emptied.state().paymentMethod(), QStringLiteral("cash"));
    EXPECT_EQ(emptied.state().kind(), GetParam().kind);
    EXPECT_TRUE(kept.state().isNotEmpty());
    EXPECT_EQ(kept.state().paymentMethod(), QStringLiteral("mvola"));
}

INSTANTIATE_TEST_SUITE_P(Kinds, NewSaleTest,
                         ::testing::Values(KindCase{"product", core::CartKind::product, "/cashier"},
                                           KindCase{"service", core::CartKind::service, "/services"}),
                         [](const auto &instance) { return std::string(instance.param.name); });

TEST_F(SaleSuccessScreenTest, LeavingOtherwiseKeepsTheCart)
{
    signIn(cashier);
    common::CartController &products = common::cartControllerProvider(container());
    products.replaceState(cartOf(QStringLiteral("Riz"), 2, 1000));
    const data::Sale sale = recordSale(products.state(), cashier);
    ASSERT_NE(showSuccess(sale.id), nullptr);
    // Leaving by any other route must leave the cart as it was.
    router().go(QStringLiteral("/products"));
    EXPECT_TRUE(products.state().isNotEmpty());
}

TEST_F(SaleSuccessScreenTest, TheInvoiceIsSharedAsAnA4FileAndAFailureIsTold)
{
    signIn(cashier);
    const data::Sale sale = recordSale(cartOf(QStringLiteral("Riz"), 3, 1200), cashier);
    SaleSuccessView *view = showSuccess(sale.id);
    ASSERT_NE(view, nullptr);

    click(view, "sale-success-invoice");
    ASSERT_TRUE(waitUntil([&] { return output.shared.size() == 1; }));
    // Only the sale's invoice is shared. The test checks its file name and that its bytes start
    // with the PDF header.
    EXPECT_EQ(output.shared[0].fileName, QStringLiteral("facture_0001.pdf"));
    EXPECT_TRUE(output.shared[0].pdf.startsWith("%PDF"));

    output.answer = korvi::test::RecordingOutput::Answer::Fail;
    click(view, "sale-success-invoice");
    EXPECT_EQ(snackOver(view), QStringLiteral("Impossible de partager le reçu"));
    // A failed share shows a message and leaves the user on this screen.
    EXPECT_EQ(router().location(), QStringLiteral("/sale-success/") + sale.id);
}

TEST_F(SaleSuccessScreenTest, TheReceiptOpensOverTheScreenWithTheSellerAndClosesBackToIt)
{
    signIn(cashier);
    const data::Sale sale = recordSale(cartOf(QStringLiteral("Riz"), 1, 2500), cashier);
    ASSERT_NE(showSuccess(sale.id), nullptr);
    // receipt() is null until the receipt is opened, and null again after it is closed.
    auto *screen = screenAs<SaleSuccessScreen>();
    ASSERT_NE(screen, nullptr);
    click(screen, "sale-success-receipt");
    ASSERT_NE(screen->receipt(), nullptr);
    LineKv *payment = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (payment = screen->receipt()->findChild<LineKv *>(QStringLiteral("receipt-payment"))); }));
    EXPECT_EQ(payment->label(), QStringLiteral("Paiement : Espèces"));
    // Over this screen, the payment row carries the method as its label and the seller as its
    // value.
    EXPECT_EQ(payment->value(), QStringLiteral("Vendeur : Aina Rakoto"));
    grab(QStringLiteral("receipt_over_success"));

    click(screen->receipt(), "receipt-back");
    EXPECT_TRUE(waitUntil([&] { return screen->receipt() == nullptr; }));
    // Closing the receipt returns to the same success view rather than navigating away.
    EXPECT_NE(screen->findChild<SaleSuccessView *>(), nullptr);
}

TEST_F(SaleSuccessScreenTest, TheFirstSaleMessageHidesNothingOfTheSuccessScreenAt1280x720)
{
    // The routed view in a window of its own, as the program holds it: the message then
    // stands over every page, whichever comes after it.
    QMainWindow frame;
    QWidget *routed = router().view();
    frame.setCentralWidget(routed);
    // The main window owns its central widget. The guard takes the routed view back and unparents
    // it before the frame is destroyed, so the router's view is not deleted with it.
    const auto giveBack = qScopeGuard([&frame, routed] {
        frame.takeCentralWidget();
        routed->setParent(nullptr);
    });
    ASSERT_TRUE(ui::test::showActive(&frame, QSize(1280, 720)));
    signIn(cashier);
    openSession(0, cashier);
    const data::Product soap = await(container().productsRepositoryProvider()->createProduct(
        {.name = QStringLiteral("Savon"), .salePrice = 12500}, 50));
    common::cartControllerProvider(container()).addProduct(soap);
    router().go(QStringLiteral("/cashier"));
    // The checkout is pushed over the till, as when paying from the cashier page.
    router().push(QStringLiteral("/checkout"));
    QLineEdit *cash = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (cash = router().view()->findChild<QLineEdit *>(QStringLiteral("cash-received-field"))); }));
    // 15 000 cash against the 12 500 soap.
    typeInto(cash, QStringLiteral("15000"));
    click(router().view(), "payment-confirm");
    SaleSuccessView *view = nullptr;
    // The full sale path is slower than loading a recorded sale, so this wait allows 3 000 ms.
    ASSERT_TRUE(waitUntil([&] { return (view = router().view()->findChild<SaleSuccessView *>()) && view->isVisible(); }, 3000));
    ASSERT_EQ(snackOver(view), QStringLiteral("🎉 Première vente du jour ! Bonne journée !"));
    ui::SnackBar *bar = ui::SnackBar::current(view);

    // Everything the cashier reads or presses then: the title, the total, the change,
    // each row of the card and the three buttons.
    QList<QWidget *> needed{view->findChild<QWidget *>(QStringLiteral("sale-success-title")),
                            view->findChild<QWidget *>(QStringLiteral("sale-success-total")),
                            view->findChild<QWidget *>(QStringLiteral("sale-success-change"))};
    for (const char *name : {"sale-success-method", "sale-success-reference", "sale-success-datetime",
                             "sale-success-seller", "sale-success-invoice", "sale-success-receipt",
                             "sale-success-new-sale"})
        needed.append(view->findChild<QWidget *>(QString::fromLatin1(name)));
    // Maps each widget's top-left corner into the message's parent and collects the names of the
    // widgets whose rectangles meet the message's geometry.
    const auto covered = [&] {
        QString names;
        for (QWidget *widget : std::as_const(needed)) {
            const QRect place(widget->mapTo(bar->parentWidget(), QPoint(0, 0)), widget->size());
            if (bar->geometry().intersects(place))
                names += widget->objectName() + QLatin1Char(' ');
        }
        return names;
    };
    // The page settles under the message, which follows it.
    waitUntil([&] { return covered().isEmpty(); }, 1000);
    grab(QStringLiteral("sale_success_first_sale_1280"));
    EXPECT_EQ(covered().toStdString(), "");
    // Parented to the main window, the message stays above whichever page the router shows.
    EXPECT_EQ(bar->parentWidget(), &frame);
    // QRect::bottom() is top + height − 1, so a 24-pixel margin in a 720-pixel window gives 695.
    EXPECT_EQ(bar->geometry().bottom(), 720 - 24 - 1) << "at the bottom of the window";
}

TEST_F(SaleSuccessScreenTest, AnUnknownSaleShowsThePlainWordAndNoAction)
{
    signIn(cashier);
    router().go(QStringLiteral("/sale-success/nope"));
    QWidget *missing = nullptr;
    ASSERT_TRUE(waitUntil(
        [&] { return (missing = router().view()->findChild<QWidget *>(QStringLiteral("sale-success-missing"))); }));
    EXPECT_EQ(missing->findChild<QLabel *>()->text(), QStringLiteral("Vente réussie"));
    // With no sale, the screen offers no new-sale button.
    EXPECT_EQ(router().view()->findChild<QAbstractButton *>(QStringLiteral("sale-success-new-sale")), nullptr);
    grab(QStringLiteral("sale_success_missing"));
}

} // namespace
} // namespace korvi::cashier::test
