#include "../checkout_test_support.h"

#include "support/no_room_disk.h"

#include <QPushButton>

namespace korvi::cashier::test {
namespace {

using namespace Qt::StringLiterals;

// The payment page over a shop file on a disk that can run out of room: the shop's
// connection writes through it from the start.
class DiskFullTest : public CheckoutTest
{
protected:
    korvi::test::NoRoomDisk disk; // in place before the fixture opens the shop
};

TEST_F(DiskFullTest, ASaleRefusedForWantOfRoomSaysSoKeepsTheCartAndPassesOnceRoomIsMade)
{
    PaymentScreen *screen = openPayment(2);
    ASSERT_NE(screen, nullptr);
    disk.setFull(true);
    click(u"payment-confirm"_s);
    ASSERT_TRUE(waitUntil([&] { return !snack().isEmpty() && !screen->isBusy(); }));
    EXPECT_EQ(snack(), u"Le disque est plein : libérez de la place, puis réessayez."_s);
    EXPECT_GT(disk.refusedWrites(), 0) << "the sale reached the disk";
    EXPECT_EQ(salesCount(), 0);
    EXPECT_EQ(cart().state().itemCount(), 2) << "the cart is kept for when room is made";
    EXPECT_TRUE(named<QPushButton>(u"payment-confirm"_s)->isEnabled());
    ui::test::grabForLooking(screen, u"payment-screen-disk-full"_s);

    disk.setFull(false);
    click(u"payment-confirm"_s);
    const std::optional<data::SaleWithItems> sale = recordedSale();
    ASSERT_TRUE(sale);
    EXPECT_EQ(sale->sale.total, 25000);
    EXPECT_EQ(salesCount(), 1);
}

} // namespace
} // namespace korvi::cashier::test
