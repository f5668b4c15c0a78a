/*
 * Tests drive the parked-sales bottom sheet through a fixture that holds a shop file, a
 * parked-sales repository over its database, a cart controller and a parked-sales controller built
 * on that repository. Each test parks carts through the controller before calling open(), so the
 * sheet lists them from the start. It then clicks controls found by object name and checks three
 * things: the visible labels, the controller and stored rows, and the future that finishes when
 * the sheet closes. The fields are declared in dependency order, because members are built in
 * declaration order: the shop comes before the repository that uses its database, and the
 * repository before the controller that uses it.
 */
#include "features/common/cart/cart_controller.h"
#include "features/common/cart/parked_sales_controller.h"
#include "features/cashier/parked/parked_sales_sheet.h"

#include "../cashier_test_support.h"
#include "data/repositories/cash/parked_sales_repository.h"
#include "ui/bottom_sheet.h"
#include "ui/confirm_dialog.h"
#include "ui/icon_tile_button.h"
#include "ui/snack_bar.h"

#include <QLabel>
#include <QPushButton>

namespace korvi::cashier {
namespace {

using namespace Qt::StringLiterals;
using korvi::test::await;
using korvi::test::waitUntil;

class ParkedSalesSheetTest : public test::WindowTest
{
protected:
    // Keeps the sheet's closing future in closed, so a test can later tell whether the sheet went
    // away. Returns the bottom sheet now on show, which each test asserts is non-null before using
    // it.
    ui::BottomSheet *open()
    {
        closed = showParkedSalesSheet(&window, parked, cart);
        return shown<ui::BottomSheet>();
    }
    template<class T>
    T *control(ui::BottomSheet *sheet, const QString &name)
    {
        // findChild searches all descendants by object name and gives null when no child has that
        // name, so a renamed control shows up as a null pointer.
        return sheet->findChild<T *>(name);
    }
    QStringList texts(QWidget *widget)
    {
        // Collects the text of each label that would be visible within the widget. Hidden labels,
        // such as the empty-list message while sales remain, are left out, so contains() checks
        // only what the cashier would read.
        QStringList all;
        for (QLabel *label : widget->findChildren<QLabel *>()) {
            if (label->isVisibleTo(widget))
                all.append(label->text());
        }
        return all;
    }
    qint64 storedCount()
    {
        // Blocks on the repository's own load, so the count reflects rows actually in the database
        // rather than the controller's state.
        return await(repository.loadAll()).size();
    }

    test::ShopFile shop;
    data::ParkedSalesRepository repository{shop.db()};
    common::CartController cart;
    common::ParkedSalesController parked{repository};
    // Stays a default future until open() runs; tests check isFinished() on it to tell whether the
    // sheet closed.
    QFuture<void> closed;
};

TEST_F(ParkedSalesSheetTest, ListsEachParkedSaleWithItsCountInTheRightForm)
{
    // The quantity is in thousandths: 500 thousandths of a unit at 3 000 Ar gives the 1 500 Ar
    // seen in the first summary. Sales are numbered in the order they are parked, so this one is
    // n°1 and the labelled one below is n°2.
    parked.park(test::cartOf(u"Huile"_s, 500, 3000), std::nullopt); // half a unit counts one product
    parked.park(test::cartOf(u"Riz"_s, 3000, 2500).addItem(u"Sel"_s, u"Sel"_s, 500, 0, 2000, 10000),
                u"Table 4"_s);
    ui::BottomSheet *sheet = open();
    ASSERT_NE(sheet, nullptr);

    const QStringList shownTexts = texts(sheet);
    EXPECT_TRUE(shownTexts.contains(u"Ventes en attente"_s));
    EXPECT_TRUE(shownTexts.contains(u"Commande n°1"_s));
    EXPECT_TRUE(shownTexts.contains(u"Commande n°2"_s));
    EXPECT_TRUE(shownTexts.contains(u"Table 4"_s));
    // Each summary label is named after its sale's number and joins the product count and the
    // total with a middle dot.
    EXPECT_EQ(control<QLabel>(sheet, u"parked-summary-1"_s)->text(), u"1 produit · 1 500 Ar"_s);
    EXPECT_EQ(control<QLabel>(sheet, u"parked-summary-2"_s)->text(), u"5 produits · 8 500 Ar"_s);
    // The empty-list label exists even when sales are listed; it is only hidden.
    EXPECT_FALSE(control<QLabel>(sheet, u"parked-empty"_s)->isVisible());
    ui::test::grabForLooking(&window, u"parked-sales-sheet"_s);
}

TEST_F(ParkedSalesSheetTest, TheDeleteIconDropsTheSaleAndTheSheetStays)
{
    parked.park(test::cartOf(u"Riz"_s, 1000, 2500), std::nullopt);
    ui::BottomSheet *sheet = open();
    ASSERT_NE(sheet, nullptr);
    auto *remove = control<ui::IconTileButton>(sheet, u"parked-delete-1"_s);
    ASSERT_NE(remove, nullptr);
    QTest::mouseClick(remove, Qt::LeftButton);

    // Controller state and storage are checked straight after the click. The empty label is waited
    // for instead, because the sheet updates after the click returns.
    EXPECT_TRUE(parked.state().isEmpty());
    EXPECT_EQ(storedCount(), 0);
    ASSERT_TRUE(waitUntil([&] { return control<QLabel>(sheet, u"parked-empty"_s)->isVisible(); }));
    EXPECT_TRUE(texts(sheet).contains(u"Aucune vente en attente"_s));
    // Deleting keeps the sheet open: it is still visible and its closing future has not finished.
    EXPECT_TRUE(sheet->isVisible());
    EXPECT_FALSE(closed.isFinished());
    ui::test::grabForLooking(&window, u"parked-sales-sheet-empty"_s);
}

TEST_F(ParkedSalesSheetTest, ResumingOverAnEmptyCartTakesTheSaleBackAndCloses)
{
    // The cart carries a customer, so comparing it after resuming shows that the whole cart comes
    // back, customer included, not just its lines.
    const core::Cart withCustomer = test::cartOf(u"Riz"_s, 1000, 2500).withCustomer(u"c-1"_s, 500, u"Rasoa"_s);
    parked.park(withCustomer, std::nullopt);
    ui::BottomSheet *sheet = open();
    ASSERT_NE(sheet, nullptr);
    // The cart is empty, so resuming asks nothing and goes straight ahead.
    QTest::mouseClick(control<QPushButton>(sheet, u"parked-resume-1"_s), Qt::LeftButton);

    // The sheet closes after a resume, and settle waits for its future to finish before the cart
    // is checked.
    ASSERT_TRUE(settle(closed));
    EXPECT_EQ(cart.state(), withCustomer);
    // A resumed sale leaves both the controller and the database.
    EXPECT_TRUE(parked.state().isEmpty());
    EXPECT_EQ(storedCount(), 0);
}

TEST_F(ParkedSalesSheetTest, ResumingOverACartWithLinesAsksFirst)
{
    parked.park(test::cartOf(u"Riz"_s, 1000, 2500), std::nullopt);
    const core::Cart current = test::cartOf(u"Huile"_s, 1000, 7000);
    // A cart with a line makes resuming ask before replacing it.
    cart.replaceState(current);
    ui::BottomSheet *sheet = open();
    ASSERT_NE(sheet, nullptr);

    QTest::mouseClick(control<QPushButton>(sheet, u"parked-resume-1"_s), Qt::LeftButton);
    ui::ConfirmDialog *question = shown<ui::ConfirmDialog>();
    ASSERT_NE(question, nullptr);
    EXPECT_EQ(question->titleLabel()->text(), u"Remplacer le panier en cours ?"_s);
    EXPECT_EQ(question->messageLabel()->text(),
              u"Le panier en cours (1 produit · 7 000 Ar) sera remplacé par la commande n°1 et perdu."_s);
    ui::test::grabForLooking(&window, u"parked-sales-replace-question"_s);
    // Cancelling keeps the current cart, keeps the parked sale and leaves the sheet open.
    QTest::mouseClick(question->cancelButton(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return !question->isVisible(); }));
    EXPECT_EQ(cart.state(), current) << "declining keeps the current cart";
    EXPECT_EQ(parked.state().count(), 1);
    EXPECT_FALSE(closed.isFinished());

    QTest::mouseClick(control<QPushButton>(sheet, u"parked-resume-1"_s), Qt::LeftButton);
    question = shown<ui::ConfirmDialog>();
    ASSERT_NE(question, nullptr);
    // Confirming the second time replaces the cart with the parked one and removes the parked row.
    QTest::mouseClick(question->confirmButton(), Qt::LeftButton);
    ASSERT_TRUE(settle(closed));
    EXPECT_EQ(cart.state(), test::cartOf(u"Riz"_s, 1000, 2500));
    EXPECT_EQ(storedCount(), 0);
}

TEST_F(ParkedSalesSheetTest, AFailedDeleteIsShownWhileTheSheetIsOpen)
{
    parked.park(test::cartOf(u"Riz"_s, 1000, 2500), std::nullopt);
    ASSERT_EQ(storedCount(), 1);
    // Dropping the table after parking leaves the sale listed in the controller while any database
    // delete must fail, which is the error the sheet has to show.
    shop.exec(u"DROP TABLE parked_carts"_s);
    ui::BottomSheet *sheet = open();
    ASSERT_NE(sheet, nullptr);
    QTest::mouseClick(control<ui::IconTileButton>(sheet, u"parked-delete-1"_s), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([this] { return ui::SnackBar::current(&window) != nullptr; }));
    // Only the start of the message is checked, so whatever follows the first sentence does not
    // matter here.
    EXPECT_TRUE(ui::SnackBar::current(&window)->message().startsWith(u"La vente en attente n°1 n'a pas pu être retirée."_s));
}

} // namespace
} // namespace korvi::cashier
