/*
 * Tests for the sale detail screen reached from the history: what it shows for cash, credit and
 * cancelled sales, how its cancel dialog guards and carries out a cancellation, and how it shares
 * the invoice and receipt. Each test builds sales through the fixture's repositories, opens the
 * detail with openSale, and checks both the widgets and the rows read back from the database.
 * Stock is counted in thousandths, so 10000 is ten units. A cashier variant repeats the checks
 * under a role that may not cancel.
 */
#include "data/local/tables/stock_movements_table.h"
#include "features/history/cancel_sale_dialog.h"
#include "features/history/desktop_history_screen.h"
#include "features/history/history_sale_detail_screen.h"
#include "features/history/sale_detail_view.h"
#include "history_screen_fixture.h"
#include "support/pdf_file.h"
#include "ui/app_top_bar.h"
#include "ui/elided_label.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>
#include <memory>

#include <gtest/gtest.h>

namespace korvi::history {
namespace {

using namespace Qt::StringLiterals;
using korvi::test::await;
using korvi::test::waitUntil;

// The helpers read the database directly, so each check can compare what the screen did with what
// was actually stored.
class SaleDetailScreenTest : public korvi::test::HistoryScreenFixture
{
protected:
    // The history first, then the sale over it, as a click on a row does.
    HistorySaleDetailScreen *openSale(const QString &saleId)
    {
        // The history is pushed first so the detail sits at depth 2, and Escape or a finished
        // cancellation pops back to a depth of 1 at /history.
        router().go(u"/history"_s);
        auto *screen = open<HistorySaleDetailScreen>(u"/history/sale/"_s + saleId);
        // Loading ends either in a view for a found sale or in a message label for an unknown id.
        // Waiting for either one lets the caller inspect whichever was built.
        if (screen)
            waitUntil([&] { return screen->view() != nullptr || screen->messageLabel() != nullptr; });
        return screen;
    }

    data::Product addProduct(const QString &name, qint64 stockMilli)
    {
        // The product is made with no stock of its own. Its stock is then set through an
        // adjustment by the fixture's user, like a real count.
        const data::Product product = await(container().productsRepositoryProvider()->createProduct(
            {.name = name, .purchasePrice = 500, .salePrice = 1500}, 0));
        await(container().stockRepositoryProvider()->adjustToCount(stockMilli, product.id, user.id));
        return product;
    }

    qint64 stockOf(const QString &productId)
    {
        const data::Product product = *await(container().productsRepositoryProvider()->getById(productId));
        // Products without a thousandths count fall back to the whole-unit count scaled up, so a
        // stock of 10 reads as 10000.
        return product.stockQtyMilli.value_or(product.stockQty * 1000);
    }

    data::Sale saleRow(const QString &id)
    {
        return onDb([id](data::SqlConnection &c) { return data::SalesTable::selectSingle(c, u"id = ?"_s, {id}); });
    }

    QList<data::StockMovement> cancellationMoves()
    {
        return onDb([](data::SqlConnection &c) {
            // Selects only adjustments whose reason starts with cancel:, in insertion order.
            // Movements from the sale itself are left out.
            return data::StockMovementsTable::select(c, u"type = 'adjustment' AND reason LIKE 'cancel:%'"_s, {},
                                                     u"rowid"_s);
        });
    }

    // Presses "Annuler la vente" and gives the dialog that opens.
    CancelSaleDialog *startCancel(HistorySaleDetailScreen *screen)
    {
        // Returns null rather than clicking when the button is absent, as for a cashier or while a
        // cancellation runs. Tests then fail on the null instead of crashing.
        if (!screen->view() || !screen->view()->cancelButton())
            return nullptr;
        click(screen->view()->cancelButton());
        return surface<CancelSaleDialog>();
    }
};

TEST_F(SaleDetailScreenTest, AnUnknownIdSaysTheSaleCannotBeFound)
{
    // An id that no sale has leads to the message branch, with no view built.
    HistorySaleDetailScreen *screen = openSale(u"no-such-sale"_s);
    ASSERT_NE(screen, nullptr);
    ASSERT_NE(screen->messageLabel(), nullptr);
    EXPECT_EQ(screen->messageLabel()->text(), u"Cette vente est introuvable."_s);
    EXPECT_EQ(screen->view(), nullptr);
    // Escape only reaches the screen once it holds focus, so the key press waits for it.
    ASSERT_TRUE(waitUntil([&] { return screen->hasFocus(); }));
    QTest::keyClick(screen, Qt::Key_Escape);
    EXPECT_TRUE(waitUntil([&] { return router().depth() == 1; }));
    EXPECT_EQ(router().path(), u"/history"_s);
}

TEST_F(SaleDetailScreenTest, ACashCancellationWarnsOfTheMoneyReceivedAndReturnsTheStockOnce)
{
    const data::Product rice = addProduct(u"Riz"_s, 10000);
    const data::Product oil = addProduct(u"Huile"_s, 5000);
    core::Cart cart(core::CartKind::product);
    // Rice is 2 units at 3000 and oil 1 unit at 6000, giving a subtotal of 12000. A 500 discount
    // on the rice line brings it to 5500, so the total is 11500. Selling 2000 thousandths of rice
    // takes its stock from 10000 to 8000.
    cart = cart.addItem(rice.id, u"Riz"_s, 3000, 500, 2000, 10000)
               .addItem(oil.id, u"Huile"_s, 6000, 500, 1000, 5000)
               .setLineDiscount(rice.id, 500)
               .withPaymentMethod(u"cash"_s);
    const data::Sale sale =
        await(salesAt(at(kToday, 9, 12)).createSale(cart, user.id, std::nullopt, withCashReceived(15000)));
    ASSERT_EQ(sale.total, 11500);
    ASSERT_EQ(stockOf(rice.id), 8000);

    HistorySaleDetailScreen *screen = openSale(sale.id);
    ASSERT_NE(screen, nullptr);
    SaleDetailView *view = screen->view();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->topBar()->titleLabel()->text(), u"Vente #1"_s);
    EXPECT_EQ(view->topBar()->subtitleLabel()->text(), u"15/06/2024 · 09:12 · Patron"_s);
    EXPECT_EQ(view->badge(), nullptr);
    EXPECT_EQ(view->lineTexts(0), (QStringList{u"Riz"_s, u"2 × 3 000 Ar"_s, u"Remise: − 500 Ar"_s, u"5 500 Ar"_s}));
    EXPECT_EQ(view->lineTexts(1), (QStringList{u"Huile"_s, u"1 × 6 000 Ar"_s, u"6 000 Ar"_s}));
    EXPECT_EQ(view->totalsValue(u"Sous-total"_s), u"12 000 Ar"_s);
    EXPECT_EQ(view->totalsValue(u"Remise"_s), u"− 500 Ar"_s);
    EXPECT_EQ(view->totalsValue(u"Mode de paiement"_s), u"Espèces"_s);
    EXPECT_EQ(view->totalsValue(u"TOTAL"_s), u"11 500 Ar"_s);
    // A sale paid in cash owes nothing, so this row stays empty.
    EXPECT_TRUE(view->totalsValue(u"Reste dû"_s).isEmpty());
    ASSERT_NE(view->cancelButton(), nullptr);
    grab(u"history_sale_detail"_s);

    CancelSaleDialog *dialog = startCancel(screen);
    ASSERT_NE(dialog, nullptr);
    // The screen is busy from the moment the dialog opens, not only once the cancellation is
    // confirmed.
    EXPECT_TRUE(screen->isBusy());
    ASSERT_NE(dialog->warningLabel(), nullptr);
    EXPECT_EQ(dialog->warningLabel()->text(),
              u"Déjà reçu : 11 500 Ar. Cette somme reste dans les encaissements. Le remboursement se fait séparément. "
              u"Pour un remboursement en espèces, enregistrez une sortie de caisse."_s);
    EXPECT_EQ(dialog->reasonEdit()->maxLength(), 500);

    // A reason of spaces is refused in the dialog, which stays open.
    ui::test::typeText(dialog->reasonEdit(), u"   "_s);
    click(dialog->confirmButton());
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_TRUE(dialog->errorLabel()->isVisible());
    EXPECT_EQ(dialog->errorLabel()->text(), u"Indiquez le motif d’annulation."_s);
    grab(u"history_cancel_dialog"_s);

    // The surrounding spaces are trimmed before saving, which the stored reason checks further
    // down.
    dialog->reasonEdit()->setText(u"  erreur de caisse  "_s);
    click(dialog->confirmButton());
    EXPECT_EQ(snack(), u"Vente annulée, stock réintégré"_s);
    ASSERT_TRUE(waitUntil([&] { return router().depth() == 1; }));
    EXPECT_EQ(router().path(), u"/history"_s);

    const data::Sale cancelled = saleRow(sale.id);
    EXPECT_EQ(cancelled.status, u"cancelled"_s);
    EXPECT_EQ(cancelled.cancellationReason, u"erreur de caisse"_s);
    // Both stocks are back to their values from before the sale: 8000 + 2000 for the rice, and
    // 5000 for the oil.
    EXPECT_EQ(stockOf(rice.id), 10000);
    EXPECT_EQ(stockOf(oil.id), 5000);
    const QList<data::StockMovement> moves = cancellationMoves();
    // One movement for each sold line, and no more, each tagged with the sale id and the user who
    // cancelled.
    ASSERT_EQ(moves.size(), 2);
    for (const data::StockMovement &move : moves) {
        EXPECT_EQ(move.reason, u"cancel:"_s + sale.id);
        EXPECT_EQ(move.createdBy, user.id);
    }
}

TEST_F(SaleDetailScreenTest, ReturnOrEscapeInTheCancelDialogKeepsTheSale)
{
    // sell creates a service sale with no stock lines, so only the sale's status can change here.
    const data::Sale sale = sell(8000, at(kToday, 9));
    HistorySaleDetailScreen *screen = openSale(sale.id);
    ASSERT_NE(screen, nullptr);
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Escape}) {
        SCOPED_TRACE(key == Qt::Key_Return ? "Return" : "Escape");
        // The previous pass's dismissal finishes on its own. Waiting for the screen to be idle
        // with its button back keeps the second key from meeting the old state.
        ASSERT_TRUE(waitUntil([&] { return !screen->isBusy() && screen->view() && screen->view()->cancelButton(); }));
        CancelSaleDialog *dialog = startCancel(screen);
        ASSERT_NE(dialog, nullptr);
        // A reason already typed does not turn a reflex key into a cancellation.
        ui::test::typeText(dialog->reasonEdit(), u"erreur"_s);
        // Neither Return nor Escape confirms, even with a reason already filled in. The sale stays
        // completed and the screen stays open at depth 2.
        QTest::keyClick(dialog->reasonEdit(), key);
        ASSERT_TRUE(waitUntil([&] { return !screen->isBusy(); }));
        EXPECT_EQ(saleRow(sale.id).status, u"completed"_s);
        EXPECT_EQ(router().depth(), 2);
    }
}

TEST_F(SaleDetailScreenTest, PressingCancelTwiceOpensOneDialogAndDismissingItChangesNothing)
{
    const data::Sale sale = sell(8000, at(kToday, 9));
    HistorySaleDetailScreen *screen = openSale(sale.id);
    ASSERT_NE(screen, nullptr);
    // The second call arrives while the first dialog is up and must not open another.
    screen->cancelSale();
    screen->cancelSale();
    ASSERT_NE(surface<CancelSaleDialog>(), nullptr);
    // Gives a second dialog time to show if one were going to, before counting.
    QTest::qWait(50);
    EXPECT_EQ(visibleSurfaces<CancelSaleDialog>(), 1);
    EXPECT_EQ(screen->view()->cancelButton(), nullptr); // gone while the cancellation runs

    // The dialog's own dismiss button ends the busy state and brings the cancel button back, with
    // nothing written.
    click(surface<CancelSaleDialog>()->cancelButton());
    ASSERT_TRUE(waitUntil([&] { return !screen->isBusy(); }));
    ASSERT_TRUE(waitUntil([&] { return screen->view() && screen->view()->cancelButton(); }));
    EXPECT_EQ(saleRow(sale.id).status, u"completed"_s);
    EXPECT_EQ(router().depth(), 2);
}

TEST_F(SaleDetailScreenTest, ARefusedCancellationShowsItsOwnReason)
{
    const data::Sale sale = sell(8000, at(kToday, 9));
    HistorySaleDetailScreen *screen = openSale(sale.id);
    ASSERT_NE(screen, nullptr);
    CancelSaleDialog *dialog = startCancel(screen);
    ASSERT_NE(dialog, nullptr);
    // Another till cancels it meanwhile.
    cancel(sale);
    dialog->reasonEdit()->setText(u"doublon"_s);
    click(dialog->confirmButton());
    EXPECT_EQ(snack(), u"Cette vente est déjà annulée."_s);
    EXPECT_TRUE(waitUntil([&] { return !screen->isBusy(); }));
    EXPECT_EQ(router().depth(), 2);
    // No movements would appear even on success, since a service sale moves no stock.
    EXPECT_EQ(cancellationMoves().size(), 0); // a service sale
}

TEST_F(SaleDetailScreenTest, ACreditSaleShowsItsLatestPaymentAndWhatIsStillOwed)
{
    // Of 10000, 4000 is paid at the sale and 3000 is collected later. That leaves 3000 owed, and
    // 7000 received for the cancel warning.
    const data::Sale credit = sellOnCredit(10000, at(kToday.addDays(-3), 9), 4000);
    collect(credit, 3000, at(kToday.addDays(-1), 16, 45));
    HistorySaleDetailScreen *screen = openSale(credit.id);
    ASSERT_NE(screen, nullptr);
    // Waits for the owed amount, which is only filled once the payments have been read.
    ASSERT_TRUE(waitUntil([&] { return screen->view() && !screen->view()->totalsValue(u"Reste dû"_s).isEmpty(); }));
    SaleDetailView *view = screen->view();
    EXPECT_EQ(view->totalsValue(u"Mode de paiement"_s), u"Crédit (payer plus tard)"_s);
    EXPECT_EQ(view->totalsValue(u"Dernier versement"_s), u"3 000 Ar"_s);
    EXPECT_EQ(view->totalsValue(u"Date du versement"_s), u"14/06/2024 · 16:45"_s);
    EXPECT_EQ(view->totalsValue(u"Reste dû"_s), u"3 000 Ar"_s);
    grab(u"history_sale_detail_credit"_s);

    // What was received is the sum of its payments.
    CancelSaleDialog *dialog = startCancel(screen);
    ASSERT_NE(dialog, nullptr);
    ASSERT_NE(dialog->warningLabel(), nullptr);
    EXPECT_TRUE(dialog->warningLabel()->text().startsWith(u"Déjà reçu : 7 000 Ar."_s));
}

TEST_F(SaleDetailScreenTest, ACreditSaleWithNothingPaidAsksWithoutTheWarning)
{
    // Nothing paid means nothing received, so the dialog has no warning label at all.
    const data::Sale credit = sellOnCredit(10000, at(kToday, 9));
    HistorySaleDetailScreen *screen = openSale(credit.id);
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(screen->view()->totalsValue(u"Dernier versement"_s).isEmpty());
    CancelSaleDialog *dialog = startCancel(screen);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->warningLabel(), nullptr);
}

TEST_F(SaleDetailScreenTest, ACancelledServiceSaleReadsCancelledWithItsReasonAndOffersNoCancel)
{
    const data::Sale sale = sell(8000, at(kToday, 9));
    // Cancelled through the repository before the screen opens, so the view is built straight from
    // a cancelled sale.
    await(container().salesRepositoryProvider()->cancelSale(u"client parti"_s, sale.id, user.id));
    HistorySaleDetailScreen *screen = openSale(sale.id);
    ASSERT_NE(screen, nullptr);
    SaleDetailView *view = screen->view();
    ASSERT_NE(view, nullptr);
    ASSERT_NE(view->badge(), nullptr);
    EXPECT_EQ(view->badge()->text(), u"Annulée"_s);
    ASSERT_NE(view->reasonLabel(), nullptr);
    EXPECT_EQ(view->reasonLabel()->text(), u"Motif d’annulation : client parti"_s);
    EXPECT_EQ(view->cancelButton(), nullptr);
    // A cancelled sale still offers both documents.
    EXPECT_TRUE(view->invoiceButton()->isVisible());
    EXPECT_TRUE(view->receiptButton()->isVisible());
}

TEST_F(SaleDetailScreenTest, TheDocumentsAreSharedUnderTheirNames)
{
    const data::Sale sale = sell(8000, at(kToday, 9));
    HistorySaleDetailScreen *screen = openSale(sale.id);
    ASSERT_NE(screen, nullptr);
    click(screen->view()->invoiceButton());
    // Each click should add exactly one entry to the recording output, named after the document.
    ASSERT_TRUE(waitUntil([&] { return output->shared.size() == 1; }));
    EXPECT_EQ(output->shared.at(0).fileName, u"facture_0001.pdf"_s);
    // The next click waits for the invoice button to be enabled again, so it is not lost while the
    // first share is still running.
    ASSERT_TRUE(waitUntil([&] { return screen->view()->invoiceButton()->isEnabled(); }));
    click(screen->view()->receiptButton());
    ASSERT_TRUE(waitUntil([&] { return output->shared.size() == 2; }));
    EXPECT_EQ(output->shared.at(1).fileName, u"recu_1.pdf"_s);

    // From here the recording output refuses to share, and the screen reports the failure in a
    // snack.
    output->answer = korvi::test::RecordingOutput::Answer::Fail;
    ASSERT_TRUE(waitUntil([&] { return screen->view()->receiptButton()->isEnabled(); }));
    click(screen->view()->receiptButton());
    EXPECT_EQ(snack(), u"Impossible de partager le reçu"_s);
}

using CancelledSaleDocumentsTest = SaleDetailScreenTest;

// The invoice and the receipt of a cancelled sale once printed as those of a valid sale:
// nothing on the paper said that it no longer counts.
TEST_F(CancelledSaleDocumentsTest, TheInvoiceAndTheReceiptOfACancelledSaleSayAnnuleeInTheirHeadingOnly)
{
    const data::Sale sale = sell(8000, at(kToday, 9), u"cash"_s, withCustomerName(u"Hery"_s));
    // The sale's invoice and receipt as shared from its detail, in that order.
    using Pdf = std::shared_ptr<korvi::test::PdfFile>;
    // Opens the detail anew and shares the invoice, then the receipt. It returns their PDFs in
    // that order, or an empty list if either share did not arrive.
    const auto documents = [&]() -> QList<Pdf> {
        const qsizetype before = output->shared.size();
        HistorySaleDetailScreen *screen = openSale(sale.id);
        if (!screen || !screen->view())
            return {};
        click(screen->view()->invoiceButton());
        waitUntil([&] { return output->shared.size() == before + 1 && screen->view()->receiptButton()->isEnabled(); });
        click(screen->view()->receiptButton());
        waitUntil([&] { return output->shared.size() == before + 2; });
        // waitUntil may time out without failing. This check turns a missing share into an empty
        // list, which the size assertions then catch.
        if (output->shared.size() != before + 2)
            return {};
        return {std::make_shared<korvi::test::PdfFile>(output->shared.at(before).pdf),
                std::make_shared<korvi::test::PdfFile>(output->shared.at(before + 1).pdf)};
    };
    const QList<Pdf> valid = documents();
    ASSERT_EQ(valid.size(), 2);
    cancel(sale);
    // As the detail's own cancellation does: the sale shown is read again.
    auto shown = container().saleWithItemsProvider(sale.id);
    // Forces the sale with its items to be read again, so the second documents() call renders the
    // cancelled status instead of a cached completed one.
    shown->invalidate();
    ASSERT_TRUE(waitUntil([&] {
        return !shown->isComputing() && shown->value().hasValue() && shown->value().value()
            && shown->value().value()->sale.status == u"cancelled"_s;
    }));
    const QList<Pdf> cancelled = documents();
    ASSERT_EQ(cancelled.size(), 2);
    const auto words = [](const Pdf &pdf) {
        QStringList texts;
        for (const korvi::test::PdfFile::Word &word : pdf->words())
            texts.append(word.text);
        return texts;
    };
    const QString mark = u"ANNULÉE"_s;
    // The invoice's heading stands above its table, the receipt's above its columns.
    const QString tableHeads[] = {u"Désignation"_s, u"Article"_s};
    for (int i = 0; i < 2; ++i) {
        const QStringList validWords = words(valid.at(i));
        EXPECT_FALSE(validWords.contains(mark)) << i << ": " << validWords.join(u' ').toStdString();
        QStringList cancelledWords = words(cancelled.at(i));
        // The mark must appear exactly once on a cancelled document, and never on the valid one.
        EXPECT_EQ(cancelledWords.count(mark), 1) << i << ": " << cancelledWords.join(u' ').toStdString();
        qreal markTop = -1;
        qreal tableTop = -1;
        for (const korvi::test::PdfFile::Word &word : cancelled.at(i)->words()) {
            if (word.text == mark)
                markTop = word.box.top();
            // Only the first occurrence of the table heading word counts, so a later word with the
            // same text does not move the threshold.
            if (word.text == tableHeads[i] && tableTop < 0)
                tableTop = word.box.top();
        }
        EXPECT_GE(markTop, 0) << i;
        // A smaller top is higher on the page, so the mark must stand above the table.
        EXPECT_LT(markTop, tableTop) << i << ": in the heading";
        // With the mark removed, the two documents are compared as sorted word lists. Any other
        // added, missing or changed word fails the check, while word order does not matter.
        cancelledWords.removeAll(mark);
        std::sort(cancelledWords.begin(), cancelledWords.end());
        QStringList sortedValid = validWords;
        std::sort(sortedValid.begin(), sortedValid.end());
        EXPECT_EQ(cancelledWords, sortedValid) << i << ": nothing else changes";
    }
    cancelled.at(0)->keepForLooking(u"cancelled_invoice"_s);
    cancelled.at(1)->keepForLooking(u"cancelled_receipt"_s);
}

class CashierSaleDetailTest : public SaleDetailScreenTest
{
protected:
    void SetUp() override
    {
        // The role is set before the base SetUp runs, so the session it opens is a cashier's.
        role = u"cashier"_s;
        SaleDetailScreenTest::SetUp();
    }
};

TEST_F(CashierSaleDetailTest, ACashierSeesTheSaleAndItsDocumentsButCannotCancelIt)
{
    const data::Sale sale = sell(8000, at(kToday, 9));
    HistorySaleDetailScreen *screen = openSale(sale.id);
    ASSERT_NE(screen, nullptr);
    ASSERT_NE(screen->view(), nullptr);
    EXPECT_EQ(screen->view()->cancelButton(), nullptr);
    EXPECT_TRUE(screen->view()->invoiceButton()->isVisible());
    // Calling the action directly, without the button, must also do nothing for a cashier: no
    // dialog opens and the screen does not go busy.
    screen->cancelSale();
    QTest::qWait(50);
    EXPECT_EQ(visibleSurfaces<CancelSaleDialog>(), 0);
    EXPECT_FALSE(screen->isBusy());
    grab(u"history_sale_detail_cashier"_s);
}

} // namespace
} // namespace korvi::history
