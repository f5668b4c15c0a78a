/*
 * Checks the invoices list reached at /invoices. For both an administrator and a cashier it lists
 * every sale across days, newest first, with titles built from the receipt number, subtitles of
 * date plus an optional customer name, and an empty message when the shop has no sale. Clicking a
 * row opens the sale's detail. For the administrator the detail shows the cancelled badge and goes
 * back with Alt+Left. For the cashier it hides cancelling and shares the A4 invoice through the
 * fixture's recording output.
 */
#include "features/history/history_sale_detail_screen.h"
#include "features/history/history_sales_model.h"
#include "features/history/invoice_card_delegate.h"
#include "features/history/invoices_screen.h"
#include "features/history/sale_detail_view.h"
#include "history_screen_fixture.h"

#include <QLabel>
#include <QListView>
#include <QPushButton>

#include <gtest/gtest.h>

namespace korvi::history {
namespace {

using namespace Qt::StringLiterals;
using korvi::test::waitUntil;

class InvoicesScreenTest : public korvi::test::HistoryScreenFixture
{
protected:
    InvoicesScreen *openInvoices() { return open<InvoicesScreen>(u"/invoices"_s); }

    // The titles of the model's sales in order, formatted the way the card delegate draws them.
    static QStringList titles(const InvoicesScreen *screen)
    {
        QStringList shown;
        for (const data::Sale &sale : screen->invoiceModel()->sales())
            shown.append(InvoiceCardDelegate::titleFor(sale.receiptNumber));
        return shown;
    }

    // Four sales over three days, two of them at the same minute; the newest cancelled.
    void sellOverThreeDays()
    {
        // Five receipts, 1 to 5: one twenty days ago, one yesterday with a customer name, two at
        // the same minute today, and one at 9:30 that is cancelled at once.
        sell(1500, at(kToday.addDays(-20), 9));
        sell(2500, at(kToday.addDays(-1), 18), u"cash"_s, withCustomerName(u"Hery"_s));
        sell(3500, at(kToday, 8));
        sell(4500, at(kToday, 8));
        cancel(sell(5500, at(kToday, 9, 30)));
    }
};

TEST_F(InvoicesScreenTest, AnAdministratorSeesEverySaleNewestFirst)
{
    sellOverThreeDays();
    InvoicesScreen *screen = openInvoices();
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(waitUntil([&] { return screen->invoiceModel()->rowCount() == 5; }));
    // Receipts are zero-padded to four digits, and of the two same-minute sales the later receipt
    // comes first.
    EXPECT_EQ(titles(screen), (QStringList{u"Facture N° 0005"_s, u"Facture N° 0004"_s, u"Facture N° 0003"_s,
                                           u"Facture N° 0002"_s, u"Facture N° 0001"_s}));
    const data::Sale &named = screen->invoiceModel()->saleAt(3);
    // A customer name is added after the date.
    EXPECT_EQ(InvoiceCardDelegate::subtitleFor(named.soldAt, named.customerName), u"14/06/2024 · Hery"_s);
    const data::Sale &anonymous = screen->invoiceModel()->saleAt(4);
    // Without a customer name only the date shows.
    EXPECT_EQ(InvoiceCardDelegate::subtitleFor(anonymous.soldAt, anonymous.customerName), u"26/05/2024"_s);
    // Receipts longer than four digits are shown whole.
    EXPECT_EQ(InvoiceCardDelegate::titleFor(12345), u"Facture N° 12345"_s);
    grab(u"invoices"_s);

    // The cancelled one is still there, and opens with its badge.
    QListView *list = screen->invoiceList();
    // Row 0 is the cancelled receipt 5.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(list->model()->index(0, 0)).center());
    auto *detail = qobject_cast<HistorySaleDetailScreen *>(router().currentScreen());
    ASSERT_NE(detail, nullptr);
    ASSERT_TRUE(waitUntil([&] { return detail->view() != nullptr; }));
    ASSERT_NE(detail->view()->badge(), nullptr);
    EXPECT_EQ(detail->view()->badge()->text(), u"Annulée"_s);
    // The key press is sent only once the detail holds focus, so that the detail is the widget
    // that gets it.
    ASSERT_TRUE(waitUntil([&] { return detail->hasFocus(); }));
    // Alt+Left goes back to the invoices list.
    QTest::keyClick(detail, Qt::Key_Left, Qt::AltModifier);
    ASSERT_TRUE(waitUntil([&] { return qobject_cast<InvoicesScreen *>(router().currentScreen()) != nullptr; }));
}

TEST_F(InvoicesScreenTest, AShopWithoutSalesHasNoInvoiceYet)
{
    InvoicesScreen *screen = openInvoices();
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(waitUntil([&] { return screen->emptyLabel()->isVisible(); }));
    EXPECT_EQ(screen->emptyLabel()->text(), u"Aucune facture pour le moment"_s);
    grab(u"invoices_empty"_s);
}

class CashierInvoicesTest : public InvoicesScreenTest
{
protected:
    void SetUp() override
    {
        // Set before the base SetUp, which creates the signed-in user with this role.
        role = u"cashier"_s;
        InvoicesScreenTest::SetUp();
    }
};

TEST_F(CashierInvoicesTest, ACashierListsEveryDayAndReissuesYesterdaysInvoice)
{
    sellOverThreeDays();
    InvoicesScreen *screen = openInvoices();
    ASSERT_NE(screen, nullptr);
    // A cashier gets the same five rows over every day, not only today's.
    ASSERT_TRUE(waitUntil([&] { return screen->invoiceModel()->rowCount() == 5; }));
    EXPECT_EQ(titles(screen), (QStringList{u"Facture N° 0005"_s, u"Facture N° 0004"_s, u"Facture N° 0003"_s,
                                           u"Facture N° 0002"_s, u"Facture N° 0001"_s}));
    grab(u"invoices_cashier"_s);

    // Yesterday's sale opens and its A4 invoice is shared again.
    const data::Sale &yesterday = screen->invoiceModel()->saleAt(3);
    ASSERT_EQ(yesterday.soldAt.date(), kToday.addDays(-1));
    QListView *list = screen->invoiceList();
    // The fourth row is scrolled into view first, since its rect is clicked and it may lie below
    // the visible part.
    list->scrollTo(list->model()->index(3, 0));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(list->model()->index(3, 0)).center());
    auto *detail = qobject_cast<HistorySaleDetailScreen *>(router().currentScreen());
    ASSERT_NE(detail, nullptr);
    ASSERT_TRUE(waitUntil([&] { return detail->view() != nullptr; }));
    EXPECT_EQ(detail->view()->cancelButton(), nullptr) << "cancelling stays the administrator's";
    click(detail->view()->invoiceButton());
    ASSERT_TRUE(waitUntil([&] { return output->shared.size() == 1; }));
    // The shared file is named after the receipt, padded to four digits like the card title.
    EXPECT_EQ(output->shared.at(0).fileName, u"facture_0002.pdf"_s);
}

} // namespace
} // namespace korvi::history
