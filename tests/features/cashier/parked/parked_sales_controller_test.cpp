/*
 * Tests how the parked-sales controller numbers carts, stores them through the repository and
 * reloads them after a restart. Each test works on a temporary shop file; after a restart the
 * saved carts are read back through `ParkedSalesBoot`. Writes are not awaited by the controller,
 * so a test reads the repository afterwards to be sure they have reached the file. Failing storage
 * is brought about by dropping the table or closing the database. The last two tests check
 * `parkCart` and the snack bar that shows storage failures over a real window.
 */
#include "features/common/cart/cart_controller.h"
#include "features/cashier/parked/parked_sales_actions.h"
#include "features/common/cart/parked_sales_boot.h"
#include "features/common/cart/parked_sales_controller.h"

#include "../cashier_test_support.h"
#include "data/repositories/cash/parked_sales_repository.h"
#include "ui/snack_bar.h"

#include <QSignalSpy>

namespace korvi::cashier {
namespace {

using namespace Qt::StringLiterals;
using korvi::test::await;
using korvi::test::waitUntil;

// The parked carts as the boot of the shop reads them.
QList<core::ParkedCart> bootLoad(data::ParkedSalesRepository &repository)
{
    common::ParkedSalesBoot boot(repository);
    // Throws rather than returning an empty list, so a boot that never ends does not pass for one
    // that found nothing.
    if (!waitUntil([&boot] { return boot.isEnded(); }))
        throw std::runtime_error("the boot never settled");
    return boot.value().value();
}

QList<qint64> numbersOf(const QList<core::ParkedCart> &carts)
{
    QList<qint64> numbers;
    for (const core::ParkedCart &cart : carts)
        numbers.append(cart.number());
    return numbers;
}

class ParkedSalesControllerTest : public ::testing::Test
{
protected:
    // The stored writes are not awaited by the controller; the test waits for them by
    // reading after them on the same worker.
    QList<core::ParkedCart> stored() { return await(repository().loadAll()); }

    data::ParkedSalesRepository &repository()
    {
        // Built on first use over whatever database the shop holds at that moment.
        if (!m_repository)
            m_repository = std::make_unique<data::ParkedSalesRepository>(shop.db());
        return *m_repository;
    }
    void restart()
    {
        // The repository was built over the database object that `restart` replaces, so it is
        // dropped first and rebuilt on the next `repository()` call.
        m_repository.reset();
        shop.restart();
    }

    test::ShopFile shop;

private:
    std::unique_ptr<data::ParkedSalesRepository> m_repository;
};

TEST_F(ParkedSalesControllerTest, NumbersAreNeverGivenTwiceWhileTheProgramRuns)
{
    common::ParkedSalesController parked(repository(), bootLoad(repository()));
    EXPECT_EQ(parked.park(test::cartOf(u"a"_s, 1000, 100), std::nullopt), 1);
    EXPECT_EQ(parked.park(test::cartOf(u"b"_s, 1000, 200), std::nullopt), 2);
    EXPECT_EQ(parked.park(test::cartOf(u"c"_s, 1000, 300), std::nullopt), 3);

    // Resuming removes number 3 from the parked list.
    const std::optional<core::Cart> third = parked.resume(3);
    ASSERT_TRUE(third.has_value());
    EXPECT_EQ(*third, test::cartOf(u"c"_s, 1000, 300));
    // 4, not the freed 3: while the program runs, a number is not handed out again.
    EXPECT_EQ(parked.park(test::cartOf(u"d"_s, 1000, 400), std::nullopt), 4);
    EXPECT_EQ(numbersOf(parked.state().carts()), (QList<qint64>{1, 2, 4}));
    // The stored list matches the one in memory, so the resume deleted the row and the park added
    // one.
    EXPECT_EQ(numbersOf(stored()), (QList<qint64>{1, 2, 4}));
}

TEST_F(ParkedSalesControllerTest, AfterARestartTheNextNumberFollowsTheHighestStored)
{
    {
        common::ParkedSalesController parked(repository(), bootLoad(repository()));
        parked.park(test::cartOf(u"a"_s, 1000, 100), std::nullopt);
        parked.park(test::cartOf(u"b"_s, 1000, 200), u"Table 4"_s);
        parked.park(test::cartOf(u"c"_s, 1000, 300), std::nullopt);
        ASSERT_TRUE(parked.resume(3).has_value());
        stored(); // the delete has reached the file
    }
    restart();

    common::ParkedSalesController parked(repository(), bootLoad(repository()));
    // Only 1 and 2 remain after 3 was resumed, and the note of cart 2 survived the restart.
    EXPECT_EQ(numbersOf(parked.state().carts()), (QList<qint64>{1, 2}));
    EXPECT_EQ(parked.state().carts()[1].note(), u"Table 4"_s);
    // The highest stored number is 2, so the next is 3; across a restart the freed 3 is given
    // again.
    EXPECT_EQ(parked.park(test::cartOf(u"e"_s, 1000, 500), std::nullopt), 3);
}

TEST_F(ParkedSalesControllerTest, ACartComesBackWithItsCustomerAndRateAfterARestart)
{
    const core::Cart withCustomer =
        test::cartOf(u"a"_s, 500, 3000).withCustomer(u"c-1"_s, 1000, u"Rasoa"_s).withPaymentMethod(u"mvola"_s);
    {
        // No boot list is passed here, and the file is still empty.
        common::ParkedSalesController parked(repository());
        // A note of spaces only is stored as no note, as checked after the restart.
        parked.park(withCustomer, u"  "_s);
        stored();
    }
    restart();
    common::ParkedSalesController parked(repository(), bootLoad(repository()));
    ASSERT_EQ(parked.state().count(), 1);
    EXPECT_FALSE(parked.state().carts().first().note().has_value()) << "a blank note is no note";
    EXPECT_EQ(parked.resume(1), withCustomer);
    // The first resume removed cart 1, so a second one finds nothing.
    EXPECT_FALSE(parked.resume(1).has_value()) << "a number no longer parked gives nothing";
    EXPECT_TRUE(stored().isEmpty());
}

TEST_F(ParkedSalesControllerTest, ABootThatFailsGivesNoParkedSaleAndNumbersFromOne)
{
    common::ParkedSalesController(repository()).park(test::cartOf(u"a"_s, 1000, 100), std::nullopt);
    // A second database on the same file, closed at once, so reads through it fail.
    std::unique_ptr<data::AppDatabase> closed = data::AppDatabase::open(shop.path(), data::shopSchema());
    closed->close().waitForFinished();
    data::ParkedSalesRepository unreadable(*closed);

    const QList<core::ParkedCart> loaded = bootLoad(unreadable);
    EXPECT_TRUE(loaded.isEmpty());
    // A failed boot gives an empty list, and with nothing loaded numbering starts at 1.
    EXPECT_EQ(common::ParkedSalesController(unreadable, loaded).state().nextNumber(), 1);
}

TEST_F(ParkedSalesControllerTest, AFailedSaveOrDeleteIsToldAndTheListStaysAsChanged)
{
    common::ParkedSalesController parked(repository());
    QSignalSpy failures(&parked, &common::ParkedSalesController::storageFailed);
    // With the table gone, every later save or delete fails in the database.
    shop.exec(u"DROP TABLE parked_carts"_s);

    // The number is still returned and the cart is kept in memory; the failure arrives later
    // through `storageFailed`.
    EXPECT_EQ(parked.park(test::cartOf(u"a"_s, 1000, 100), std::nullopt), 1);
    ASSERT_TRUE(waitUntil([&failures] { return failures.count() == 1; }));
    EXPECT_EQ(failures.at(0).at(0).toString(),
              u"La vente en attente n°1 n'a pas pu être enregistrée. Elle sera perdue à la fermeture."_s);
    EXPECT_EQ(parked.state().count(), 1);

    // The cart leaves the list at once, even though removing it from the file then fails.
    parked.forget(1);
    ASSERT_TRUE(waitUntil([&failures] { return failures.count() == 2; }));
    EXPECT_TRUE(failures.at(1).at(0).toString().startsWith(u"La vente en attente n°1 n'a pas pu être retirée."_s));
    EXPECT_TRUE(parked.state().isEmpty());
}

TEST_F(ParkedSalesControllerTest, AWriteStaysWithTheShopOfItsControllerAcrossASwitch)
{
    test::ShopFile otherShop;
    data::ParkedSalesRepository otherRepository(otherShop.db());
    {
        auto parked = std::make_unique<common::ParkedSalesController>(repository());
        // Parked in the first shop, whose repository is the fixture's.
        parked->park(test::cartOf(u"a"_s, 1000, 100), std::nullopt);
        // The switch: the controller and the first shop's database go at once, before
        // the write had any chance to finish; the other shop's controller starts.
        parked.reset();
    }
    restart();
    // The other shop boots empty, so the write did not follow the switch.
    common::ParkedSalesController other(otherRepository, bootLoad(otherRepository));
    EXPECT_TRUE(other.state().isEmpty());
    // The first shop's file holds cart 1, so the write finished there even after its controller
    // was destroyed.
    EXPECT_EQ(numbersOf(stored()), (QList<qint64>{1}));
}

class ParkCartTest : public test::WindowTest
{
protected:
    test::ShopFile shop;
    // Declared after `shop`, so it is built over a database that already exists.
    data::ParkedSalesRepository repository{shop.db()};
};

TEST_F(ParkCartTest, ParkingEmptiesTheCartAndConfirmsWithTheNumber)
{
    common::CartController cart;
    common::ParkedSalesController parked(repository);
    for (qint64 n = 1; n <= 3; ++n)
        parked.park(test::cartOf(QString::number(n), 1000, 100), std::nullopt);
    ASSERT_TRUE(parked.resume(3).has_value());

    // An empty cart gives no number and parks nothing, so the count stays at 2.
    EXPECT_FALSE(parkCart(&window, cart, parked, std::nullopt).has_value()) << "an empty cart is not parked";
    EXPECT_EQ(parked.state().count(), 2);

    cart.replaceState(test::cartOf(u"riz"_s, 2000, 3000).withPaymentMethod(u"carte"_s));
    // Number 4 is given while 3 is free, and the note and payment method stay with the parked
    // cart.
    EXPECT_EQ(parkCart(&window, cart, parked, u"Table 2"_s), 4);
    EXPECT_EQ(cart.state(), core::Cart());
    ASSERT_NE(ui::SnackBar::current(&window), nullptr);
    EXPECT_EQ(ui::SnackBar::current(&window)->message(), u"Vente mise en attente (n°4)"_s);
    EXPECT_EQ(parked.state().carts().last().note(), u"Table 2"_s);
    EXPECT_EQ(parked.state().carts().last().cart().paymentMethod(), u"carte"_s);
}

TEST_F(ParkCartTest, StorageFailuresReachTheBottomOfTheScreen)
{
    common::ParkedSalesController parked(repository);
    // Connects the controller's failures to a snack bar over the window, before the table is
    // dropped so the first failure is caught.
    showParkedStorageFailures(&window, parked);
    shop.exec(u"DROP TABLE parked_carts"_s);
    parked.park(test::cartOf(u"a"_s, 1000, 100), std::nullopt);
    ASSERT_TRUE(waitUntil([this] { return ui::SnackBar::current(&window) != nullptr; }));
    EXPECT_TRUE(ui::SnackBar::current(&window)->message().contains(u"n'a pas pu être enregistrée"_s));
}

} // namespace
} // namespace korvi::cashier
