/*
 * Checks the receipt screen built for one recorded sale and the ticket it draws. Each test records
 * a sale through the fixture, opens a ReceiptScreen for its id, and waits for the asynchronously
 * loaded ReceiptView. It then reads the rows and labels by object name. Some tests change stored
 * rows with raw SQL, or write settings or payments while the screen is open, to check that the
 * ticket is redrawn. The cases covered are loyalty and other discounts, credit balances, split
 * payments, fees, the footer, invoice naming, sharing and printing, and an unknown sale.
 */
#include "data/local/app_database.h"
#include "features/cashier/receipt/line_kv.h"
#include "features/cashier/receipt/receipt_screen.h"
#include "features/cashier/receipt/receipt_view.h"
#include "../till_screen_test_support.h"
#include "ui/text_input_dialog.h"

#include <QLabel>

namespace korvi::cashier::test {
namespace {

using internal::LineKv;

class ReceiptScreenTest : public TillScreenTest
{
protected:
    void SetUp() override
    {
        TillScreenTest::SetUp();
        // Every test runs signed in as the cashier, whose name is also handed to the screen as the
        // seller.
        signIn(cashier);
    }

    // The receipt of the sale, shown in a window of its own, once it shows the ticket.
    ReceiptScreen *showReceipt(const QString &saleId)
    {
        // The screen is kept in the fixture rather than a local, so it outlives this helper and is
        // destroyed with the test.
        m_screen = std::make_unique<ReceiptScreen>(container(), saleId, cashier.name);
        // A fixed size keeps the layout, and the images kept for looking, the same from run to
        // run.
        m_screen->resize(640, 900);
        m_screen->show();
        // The ticket is built only once the sale has loaded, so until then the screen has no
        // ReceiptView child.
        waitUntil([&] { return m_screen->findChild<ReceiptView *>() != nullptr; });
        return m_screen.get();
    }

    // Waits for the ticket to be drawn again, then reads it anew.
    void waitForNewTicket()
    {
        // A redraw replaces the ReceiptView with a new object, so a different pointer means the
        // ticket has been rebuilt.
        ReceiptView *before = m_screen->findChild<ReceiptView *>();
        waitUntil([&] {
            ReceiptView *now = m_screen->findChild<ReceiptView *>();
            return now && now != before;
        });
    }

    // Returns null when no row has that object name, which lets tests assert that a row is absent.
    LineKv *row(const char *name) { return m_screen->findChild<LineKv *>(QString::fromLatin1(name)); }
    QList<LineKv *> rows(const char *name) { return m_screen->findChildren<LineKv *>(QString::fromLatin1(name)); }
    QString text(const char *name)
    {
        auto *label = m_screen->findChild<QLabel *>(QString::fromLatin1(name));
        return label ? label->text() : QStringLiteral("<none>");
    }

    void execute(const QString &sql)
    {
        // Runs raw SQL on the app database's own connection, to set stored values that the sale
        // recorder would not produce.
        await(container().appDatabaseProvider()->run([sql](data::SqlConnection &c) { c.execute(sql); }));
    }

    std::unique_ptr<ReceiptScreen> m_screen;
};

TEST_F(ReceiptScreenTest, TheLoyaltyDiscountIsRecomputedAndTheOtherDiscountIsWhatIsLeft)
{
    // 10 001 Ar at 5 %: (10 001 × 500 + 5 000) / 10 000 = 500, and 300 off the line.
    core::Cart cart = cartOf(QStringLiteral("Huile"), 1, 10001)
                          .withCustomer(std::nullopt, 500, QStringLiteral("Rabe"))
                          .setLineDiscount(productId(QStringLiteral("Huile"), 10001), 300);
    const data::Sale sale = recordSale(cart, cashier);
    // The stored discount is the loyalty amount plus the line discount: 500 + 300 = 800.
    ASSERT_EQ(sale.discount, 800);
    showReceipt(sale.id);

    ASSERT_NE(row("receipt-loyalty"), nullptr);
    EXPECT_EQ(row("receipt-loyalty")->label(), QStringLiteral("Remise fidélité (5 %)"));
    EXPECT_EQ(row("receipt-loyalty")->value(), QStringLiteral("\u2212 500 Ar"));
    EXPECT_EQ(row("receipt-discount")->value(), QStringLiteral("\u2212 300 Ar"));
    EXPECT_EQ(row("receipt-subtotal")->value(), QStringLiteral("10 001 Ar"));
    // The total is 10 001 − 500 − 300 = 9 201.
    EXPECT_EQ(row("receipt-total")->value(), QStringLiteral("9 201 Ar"));
    EXPECT_EQ(text("receipt-invoice-heading"), QStringLiteral("FACTURE"));
    EXPECT_EQ(text("receipt-customer"), QStringLiteral("Client : Rabe"));
    ui::test::keepForLooking(m_screen->grab().toImage(), QStringLiteral("receipt_loyalty_invoice"));
}

TEST_F(ReceiptScreenTest, TheOtherDiscountIsNeverNegativeAndAlwaysShown)
{
    const data::Sale plain = recordSale(cartOf(QStringLiteral("Riz"), 2, 1500), cashier);
    showReceipt(plain.id);
    // A sale with no loyalty rate gets no loyalty row, but the other-discount row still shows 0.
    EXPECT_EQ(row("receipt-loyalty"), nullptr);
    EXPECT_EQ(row("receipt-discount")->value(), QStringLiteral("0 Ar"));

    // A stored discount below the loyalty amount read back from the rate.
    const data::Sale loyal =
        recordSale(cartOf(QStringLiteral("Riz"), 10, 1000).withCustomer(std::nullopt, 500, std::nullopt), cashier);
    // The stored discount of 100 is below the 500 that the 5 % rate gives on 10 000. The
    // difference, 100 − 500 = −400, must be shown as 0 and not as a negative amount.
    execute(QStringLiteral("UPDATE sales SET discount = 100 WHERE id = '%1'").arg(loyal.id));
    showReceipt(loyal.id);
    EXPECT_EQ(row("receipt-loyalty")->value(), QStringLiteral("\u2212 500 Ar"));
    EXPECT_EQ(row("receipt-discount")->value(), QStringLiteral("0 Ar"));
}

TEST_F(ReceiptScreenTest, ACreditSaleShowsWhatIsPaidAndWhatIsLeftUntilItIsPaidOff)
{
    const data::Customer customer =
        await(container().customersRepositoryProvider()->createCustomer(QStringLiteral("Rasoa")));
    // The down payment is the part paid at the till. The rest of the 10 000 stays owed on the
    // customer's account.
    data::CreateSaleOptions credit;
    credit.customerId = customer.id;
    credit.downPayment = core::PaymentPart(QStringLiteral("cash"), 2000);
    const data::Sale sale =
        recordSale(cartOf(QStringLiteral("Sac"), 1, 10000, QStringLiteral("credit")), cashier, credit);
    showReceipt(sale.id);
    // What was paid counts as nothing until it is read.
    ASSERT_TRUE(waitUntil([&] { return row("receipt-paid") && row("receipt-paid")->value() == QStringLiteral("2 000 Ar"); }));
    EXPECT_EQ(row("receipt-paid")->label(), QStringLiteral("PAYÉ"));
    EXPECT_EQ(row("receipt-paid")->value(), QStringLiteral("2 000 Ar"));
    EXPECT_EQ(row("receipt-remaining")->label(), QStringLiteral("RESTE À PAYER"));
    // The remaining amount is 10 000 − 2 000 = 8 000.
    EXPECT_EQ(row("receipt-remaining")->value(), QStringLiteral("8 000 Ar"));
    EXPECT_EQ(row("receipt-payment")->label(), QStringLiteral("Paiement : Crédit (payer plus tard)"));
    ui::test::keepForLooking(m_screen->grab().toImage(), QStringLiteral("receipt_credit"));

    // Paying the whole 8 000 balance against this sale settles it.
    await(container().salesRepositoryProvider()->recordCustomerPayment(8000, cashier.id, customer.id,
                                                                      QStringLiteral("cash"), std::nullopt, sale.id,
                                                                      std::nullopt));
    // The paid total comes from a provider keyed by sale id. Invalidating it makes the screen
    // reread the total and redraw the ticket, without reopening the screen.
    container().salePaidTotalProvider(sale.id)->invalidate();
    waitForNewTicket();
    // Once nothing is owed, both the paid row and the remaining row disappear.
    EXPECT_TRUE(waitUntil([&] { return row("receipt-remaining") == nullptr; }));
    EXPECT_EQ(row("receipt-paid"), nullptr);
}

TEST_F(ReceiptScreenTest, ASplitSaleListsItsPartsWithTheSellerUnderThem)
{
    data::CreateSaleOptions split;
    split.split = {core::PaymentPart(QStringLiteral("cash"), 6000), core::PaymentPart(QStringLiteral("mvola"), 4000)};
    const data::Sale sale = recordSale(cartOf(QStringLiteral("Sac"), 1, 10000), cashier, split);
    showReceipt(sale.id);
    // One "receipt-part" row is expected per payment part, in the order the parts were given.
    const QList<LineKv *> parts = rows("receipt-part");
    ASSERT_EQ(parts.size(), 2);
    EXPECT_EQ(parts[0]->label(), QStringLiteral("Espèces"));
    EXPECT_EQ(parts[0]->value(), QStringLiteral("6 000 Ar"));
    EXPECT_EQ(parts[1]->label(), QStringLiteral("MVola"));
    EXPECT_EQ(parts[1]->value(), QStringLiteral("4 000 Ar"));
    EXPECT_EQ(text("receipt-seller"), QStringLiteral("Vendeur : Aina Rakoto"));
    // A split sale lists its parts instead of showing the single payment row.
    EXPECT_EQ(row("receipt-payment"), nullptr);
}

TEST_F(ReceiptScreenTest, TheTicketNamesTheShopItsLinesFeesAndFooter)
{
    core::Cart cart = cartOf(QStringLiteral("Savon"), 3, 1200)
                          .withFees({core::SaleFee(QStringLiteral("Livraison"), 250, true),
                                     core::SaleFee(QStringLiteral("Emballage"), 500, false)});
    const data::Sale sale = recordSale(cart, cashier);
    // Setting a six-digit receipt number directly checks how the number is formatted on the
    // ticket.
    execute(QStringLiteral("UPDATE sales SET receipt_number = 123456 WHERE id = '%1'").arg(sale.id));

    // No settings row: the brand's name, no phone, the default thanks.
    showReceipt(sale.id);
    // With no settings row, the fallback shop name is shown and there is no phone label.
    EXPECT_EQ(text("receipt-shop-name"), QStringLiteral("Korvi+"));
    EXPECT_EQ(text("receipt-shop-phone"), QStringLiteral("<none>"));
    EXPECT_EQ(text("receipt-footer"), QStringLiteral("Merci de votre visite !"));
    EXPECT_EQ(text("receipt-number"), QStringLiteral("Reçu n° #123456"));
    EXPECT_EQ(text("receipt-date"), QStringLiteral("15/06/2024 10:30"));
    EXPECT_EQ(text("receipt-line-name"), QStringLiteral("Savon"));
    EXPECT_EQ(text("receipt-line-qty"), QStringLiteral("3 × 1 200 Ar"));
    EXPECT_EQ(text("receipt-line-total"), QStringLiteral("3 600 Ar"));
    const QList<LineKv *> fees = rows("receipt-fee");
    ASSERT_EQ(fees.size(), 2);
    // A fee flagged true is a rate in hundredths of a percent: 250 is 2,5 %, and on 3 × 1 200 = 3
    // 600 it gives 3 600 × 250 / 10 000 = 90.
    EXPECT_EQ(fees[0]->label(), QStringLiteral("Livraison (2,5 %)"));
    EXPECT_EQ(fees[0]->value(), QStringLiteral("+ 90 Ar"));
    // A fee flagged false is a flat amount, so its label has no rate.
    EXPECT_EQ(fees[1]->label(), QStringLiteral("Emballage"));
    EXPECT_EQ(fees[1]->value(), QStringLiteral("+ 500 Ar"));

    // The settings row arrives live; an empty footer still gives the thanks.
    writeSettings(QStringLiteral("Épicerie Soa"), QStringLiteral("034 00 000 00"), QString());
    ASSERT_TRUE(waitUntil([&] { return text("receipt-shop-name") == QStringLiteral("Épicerie Soa"); }));
    EXPECT_EQ(text("receipt-shop-phone"), QStringLiteral("034 00 000 00"));
    EXPECT_EQ(text("receipt-footer"), QStringLiteral("Merci de votre visite !"));
    // Dropping the phone in a later settings write removes its label again.
    writeSettings(QStringLiteral("Épicerie Soa"), QString(), QStringLiteral("À bientôt"));
    ASSERT_TRUE(waitUntil([&] { return text("receipt-footer") == QStringLiteral("À bientôt"); }));
    EXPECT_EQ(text("receipt-shop-phone"), QStringLiteral("<none>"));
    ui::test::keepForLooking(m_screen->grab().toImage(), QStringLiteral("receipt_fees_footer"));
}

TEST_F(ReceiptScreenTest, ACustomerNameTurnsTheReceiptIntoAnInvoiceAndAnEmptyOneTurnsItBack)
{
    const data::Sale sale = recordSale(cartOf(QStringLiteral("Riz"), 1, 2500), cashier);
    showReceipt(sale.id);
    // With no customer name on the sale, the invoice button offers to add one.
    auto *link = m_screen->findChild<QPushButton *>(QStringLiteral("receipt-invoice"));
    EXPECT_EQ(link->text(), QStringLiteral("Ajouter une facture"));

    // Opens the invoice dialog from the button, waits for it to become the active modal widget,
    // types the text, then confirms or cancels.
    const auto ask = [&](const QString &typed, bool confirm) {
        click(m_screen.get(), "receipt-invoice");
        ui::TextInputDialog *dialog = nullptr;
        ASSERT_TRUE(waitUntil([&] { return (dialog = qobject_cast<ui::TextInputDialog *>(QApplication::activeModalWidget())); }));
        typeInto(dialog->lineEdit(), typed);
        QTest::mouseClick(confirm ? dialog->confirmButton() : dialog->cancelButton(), Qt::LeftButton);
    };
    // Reads the customer name back from the repository, to check what was stored and not just what
    // is shown.
    const auto storedName = [&] {
        return await(container().salesRepositoryProvider()->getSaleWithItems(sale.id))->sale.customerName;
    };

    ask(QStringLiteral("Rakoto Jean"), false);
    // A cancel should write nothing, so a short fixed pause stands in for waiting on a change that
    // must not come.
    QTest::qWait(50);
    EXPECT_EQ(storedName(), std::nullopt);

    // The surrounding spaces are expected to be trimmed before the name is stored and shown.
    ask(QStringLiteral("  Rakoto Jean "), true);
    ASSERT_TRUE(waitUntil([&] { return text("receipt-customer") == QStringLiteral("Client : Rakoto Jean"); }));
    EXPECT_EQ(storedName(), QStringLiteral("Rakoto Jean"));
    EXPECT_EQ(m_screen->findChild<QPushButton *>(QStringLiteral("receipt-invoice"))->text(),
              QStringLiteral("FACTURE : Rakoto Jean"));

    // Confirming an empty name clears the stored name, which removes the customer line and the
    // invoice heading and resets the button text.
    ask(QString(), true);
    ASSERT_TRUE(waitUntil([&] { return text("receipt-customer") == QStringLiteral("<none>"); }));
    EXPECT_EQ(storedName(), std::nullopt);
    EXPECT_EQ(text("receipt-invoice-heading"), QStringLiteral("<none>"));
    EXPECT_EQ(m_screen->findChild<QPushButton *>(QStringLiteral("receipt-invoice"))->text(),
              QStringLiteral("Ajouter une facture"));
}

TEST_F(ReceiptScreenTest, SharingAndPrintingHandTheTicketOverAndTellAFailure)
{
    const data::Sale sale = recordSale(cartOf(QStringLiteral("Riz"), 1, 2500), cashier);
    showReceipt(sale.id);
    click(m_screen.get(), "receipt-share");
    // The recording output gathers shared and printed documents instead of handing them to the
    // system.
    ASSERT_TRUE(waitUntil([&] { return output.shared.size() == 1; }));
    EXPECT_EQ(output.shared[0].fileName, QStringLiteral("recu_1.pdf"));
    click(m_screen.get(), "receipt-print");
    ASSERT_TRUE(waitUntil([&] { return output.printed.size() == 1; }));
    // Printing uses the same file name as sharing, as its job name.
    EXPECT_EQ(output.printed[0].jobName, QStringLiteral("recu_1.pdf"));

    // From here on the recording output reports failure, which the screen must turn into a
    // snack-bar message.
    output.answer = korvi::test::RecordingOutput::Answer::Fail;
    click(m_screen.get(), "receipt-print");
    EXPECT_EQ(snackOver(m_screen.get()), QStringLiteral("Impossible de partager le reçu"));
}

TEST_F(ReceiptScreenTest, AnUnknownSaleShowsThePlainWord)
{
    // An id with no sale behind it.
    m_screen = std::make_unique<ReceiptScreen>(container(), QStringLiteral("nope"), cashier.name);
    m_screen->show();
    // The screen shows only its plain title, and offers no share action because there is no
    // ticket.
    ASSERT_TRUE(waitUntil([&] { return text("receipt-missing") == QStringLiteral("Reçu"); }));
    EXPECT_EQ(m_screen->findChild<QPushButton *>(QStringLiteral("receipt-share")), nullptr);
}

} // namespace
} // namespace korvi::cashier::test
