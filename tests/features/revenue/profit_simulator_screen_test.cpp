/*
 * Drives the profit simulator screen on a fixture shop with a fixed clock. Sales and expenses are
 * written with chosen dates, the screen is pushed through the router, and the two cards are read
 * through their labels: the real month and the forecast. The sliders are moved directly to check
 * their steps and the forecast they produce. A sale recorded while the screen is open must update
 * both cards, and a cashier sees a refusal instead of figures.
 */
#include "features/revenue/profit_simulator_screen.h"

#include "core/sale/cart.h"
#include "data/repositories/expenses/expenses_repository.h"
#include "data/repositories/sales/sales_repository.h"
#include "support/stock_screen_fixture.h"

#include <QCoreApplication>
#include <memory>
#include <QLabel>
#include <QSlider>

#include <gtest/gtest.h>

namespace korvi::revenue {
namespace {

using korvi::test::await;
using korvi::test::waitUntil;

// The simulator on a real shop file whose clock reads 15 June 2024 at 10:30.
class ProfitSimulatorScreenTest : public korvi::test::StockScreenFixture
{
protected:
    // Returns 9:00 local time on a day of June 2024, the month the fixture's clock is in.
    static QDateTime june(int day) { return QDateTime(QDate(2024, 6, day), QTime(9, 0), Qt::LocalTime); }

    // A one-line service sale of `total` Ar whose goods cost `cost` Ar.
    void sell(qint64 total, qint64 cost, const QDateTime &when)
    {
        core::Cart cart(core::CartKind::service);
        // One unit (1000 thousandths) priced at `total`, so the sale's revenue is `total` and its
        // margin is total − cost. The item id varies with the total.
        cart = cart.addItem(QStringLiteral("svc-") + QString::number(total), QStringLiteral("Réparation"), total, cost,
                            1000, 0)
                   .withPaymentMethod(QStringLiteral("cash"));
        // The repository's clock returns `when`, so the sale is dated that day.
        data::SalesRepository sales(*container().appDatabaseProvider(), [when] { return when; });
        await(sales.createSale(cart, user.id, std::nullopt, {}));
    }

    void spend(qint64 amount, const QDateTime &when)
    {
        // Records an expense dated `when` that is not taken from the cash drawer.
        await(container().expensesRepositoryProvider()->addExpense(
            {.amount = amount, .category = QStringLiteral("divers"), .createdBy = user.id, .paidFromCash = false, .spentAt = when}));
    }

    ProfitSimulatorScreen *openScreen()
    {
        router().push(QStringLiteral("/profit-simulator"));
        // Returns null when the current screen is not a simulator.
        return qobject_cast<ProfitSimulatorScreen *>(router().currentScreen());
    }

    QString text(const QString &name)
    {
        auto *label = router().currentScreen()->findChild<QLabel *>(name);
        return label ? label->text() : QStringLiteral("<none>");
    }

    QStringList card(const QString &key)
    {
        QStringList values;
        for (const char *line : {"sold", "margin", "profit", "break-even"})
            values.append(text(key + QLatin1Char('-') + QLatin1String(line)));
        return values;
    }

    void look(const QString &name)
    {
        // Resizes the view and processes events so layout settles before the grab.
        router().view()->resize(1280, 720);
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
        grab(name);
    }
};

TEST_F(ProfitSimulatorScreenTest, PutsTheForecastBesideTheMonthAndFollowsTheSliders)
{
    // June has 1 000 000 sold with goods at 700 000 (margin 300 000, 30 %) and 200 000 of
    // expenses, leaving 100 000 profit. The 31 May sale is left out of the month.
    sell(1'000'000, 700'000, june(3));
    sell(400'000, 100'000, QDateTime(QDate(2024, 5, 31), QTime(18, 0), Qt::LocalTime)); // another month
    spend(200'000, june(4));
    ProfitSimulatorScreen *screen = openScreen();
    ASSERT_NE(screen, nullptr);
    const QStringList actual{"1 000 000 Ar", "300 000 Ar", "100 000 Ar", "666 667 Ar"};
    waitUntil([&] { return card(QStringLiteral("simulator-actual")) == actual; });
    EXPECT_EQ(card(QStringLiteral("simulator-actual")), actual);
    // The forecast opens at +10 % price and +0 % volume. Revenue of 1 100 000 over unchanged goods
    // costs of 700 000 gives a margin of 400 000 and a profit of 200 000.
    EXPECT_EQ(card(QStringLiteral("simulator-forecast")),
              (QStringList{"1 100 000 Ar", "400 000 Ar", "200 000 Ar", "550 056 Ar"}));
    EXPECT_EQ(text(QStringLiteral("simulator-price-value")), QStringLiteral("+10 %"));
    EXPECT_EQ(text(QStringLiteral("simulator-volume-value")), QStringLiteral("+0 %"));
    look(QStringLiteral("profit_simulator"));

    auto *price = screen->findChild<QSlider *>(QStringLiteral("simulator-price"));
    auto *volume = screen->findChild<QSlider *>(QStringLiteral("simulator-volume"));
    ASSERT_TRUE(price && volume);
    // Sliders move in 5-point steps: price spans −50 to +100 % in 30 steps, and volume spans −100
    // to +100 % in 40 steps. A value v reads as min + 5v, so price 10 is 0 % and volume 0 is −100
    // %.
    EXPECT_EQ(price->maximum(), 30);
    EXPECT_EQ(volume->maximum(), 40);
    price->setValue(10);  // 0 %
    volume->setValue(0);  // -100 %
    EXPECT_EQ(screen->priceChange(), 0);
    EXPECT_EQ(screen->volumeChange(), -100);
    EXPECT_EQ(text(QStringLiteral("simulator-volume-value")), QStringLiteral("-100 %"));
    // With no volume nothing is sold, so the expenses remain as a loss of 200 000 and there is no
    // break-even, while the real card is unchanged.
    EXPECT_EQ(card(QStringLiteral("simulator-forecast")), (QStringList{"0 Ar", "0 Ar", "-200 000 Ar", "—"}));
    EXPECT_EQ(card(QStringLiteral("simulator-actual")), actual);
    look(QStringLiteral("profit_simulator_no_sales"));

    // A sale recorded while the screen is open moves both cards.
    sell(100'000, 0, june(15));
    // 100 000 at no cost adds to both revenue and margin, giving 1 100 000 sold and a margin of
    // 400 000.
    waitUntil([&] { return text(QStringLiteral("simulator-actual-sold")) == QStringLiteral("1 100 000 Ar"); });
    EXPECT_EQ(text(QStringLiteral("simulator-actual-margin")), QStringLiteral("400 000 Ar"));
}

TEST_F(ProfitSimulatorScreenTest, ExpensesWithoutSalesHaveNoBreakEven)
{
    spend(200'000, june(4));
    openScreen();
    // With only an expense, nothing is sold: the margin is 0, the profit is −200 000, and the
    // break-even shows a dash.
    waitUntil([&] { return text(QStringLiteral("simulator-actual-profit")) == QStringLiteral("-200 000 Ar"); });
    EXPECT_EQ(card(QStringLiteral("simulator-actual")), (QStringList{"0 Ar", "0 Ar", "-200 000 Ar", "—"}));
}

TEST_F(ProfitSimulatorScreenTest, EscapeLeavesTheScreen)
{
    router().go(QStringLiteral("/inventory"));
    openScreen();
    QTest::keyClick(router().view(), Qt::Key_Escape);
    waitUntil([&] { return qobject_cast<ProfitSimulatorScreen *>(router().currentScreen()) == nullptr; });
    EXPECT_EQ(qobject_cast<ProfitSimulatorScreen *>(router().currentScreen()), nullptr);
}

class CashierSimulatorTest : public ProfitSimulatorScreenTest
{
protected:
    CashierSimulatorTest() { role = QStringLiteral("cashier"); }
};

TEST_F(CashierSimulatorTest, RefusesACashier)
{
    sell(1'000'000, 700'000, june(3));
    // The router may keep a cashier away already; the screen refuses by itself too.
    auto screen = std::make_unique<ProfitSimulatorScreen>(container(), router());
    screen->resize(1280, 720);
    screen->show();
    auto *refusal = screen->findChild<QLabel *>(QStringLiteral("simulator-admin-only"));
    ASSERT_NE(refusal, nullptr);
    EXPECT_TRUE(refusal->isVisible());
    EXPECT_EQ(refusal->text(), QStringLiteral("Réservé à l'administrateur"));
    EXPECT_FALSE(screen->findChild<QLabel *>(QStringLiteral("simulator-actual-sold"))->isVisible());
    // The hidden figure is also empty, showing that nothing was filled in for the cashier.
    EXPECT_EQ(screen->findChild<QLabel *>(QStringLiteral("simulator-actual-sold"))->text(), QString());
}

} // namespace
} // namespace korvi::revenue
