/*
 * Checks how a sale record read back from the till becomes receipt inputs, and how those inputs
 * become a PDF that is printed or shared. storedSale builds one recorded sale. Each test copies
 * it, changes one field and passes it to receiptInputsFor, printReceipt or shareReceipt. The
 * result is then read either as fields or as text lines through PdfFile. RecordingOutput receives
 * the print and share calls, keeps each PDF it is given, and answers as its answer field says.
 */
#include "core/receipt/stored_receipt.h"
#include "receipt_samples.h"
#include "support/pdf_file.h"
#include "support/recording_output.h"

#include <stdexcept>

#include <gtest/gtest.h>

using namespace korvi::core;
using namespace korvi::core::receipt;
using korvi::core::document::OutputResult;
using korvi::core::receipt::test::u8;
using korvi::test::PdfFile;
using korvi::test::RecordingOutput;

namespace {

// A cash sale of 15 000 Ar as the till records it, with the settings row and the seller.
StoredReceipt storedSale()
{
    StoredReceipt stored;
    stored.receiptNumber = 7;
    stored.subtotal = 15000;
    stored.total = 15000;
    stored.paymentMethod = QStringLiteral("cash");
    stored.soldAt = QDateTime(QDate(2026, 3, 5), QTime(9, 7));
    // Cash received exceeds the total by 5 000, which the shared ticket prints as the change.
    stored.cashReceived = 20000;
    // The two items give their quantity in two shapes: the first has 2 in its third field and
    // nothing in its fourth, the second has 0 and 1000. The test below expects quantities 2000 and
    // 1000, so both shapes must come out on the same scale.
    stored.items = {StoredReceiptItem{u8("Riz"), 2500, 2, std::nullopt, 5000, std::nullopt},
                    StoredReceiptItem{u8("Huile"), 10000, 0, 1000, 10000, 0}};
    stored.shopName = u8("Épicerie Soa");
    stored.receiptFooter = u8("Misaotra !");
    stored.sellerName = u8("Hery");
    return stored;
}

TEST(StoredReceiptTest, TurnsTheRecordedSaleIntoTheReceiptInputs)
{
    const ReceiptInputs in = receiptInputsFor(storedSale());
    EXPECT_EQ(in.lines, (QList<ReceiptLine>{ReceiptLine{u8("Riz"), 2000, 2500, 5000, 0},
                                            ReceiptLine{u8("Huile"), 1000, 10000, 10000, 0}}));
    EXPECT_EQ(in.shopName, u8("Épicerie Soa"));
    EXPECT_EQ(in.footer, u8("Misaotra !"));
    EXPECT_EQ(in.cashierName, u8("Hery"));
    EXPECT_EQ(in.paymentLabel, u8("Espèces"));
    EXPECT_EQ(in.cashReceived, 20000);
    // No paidTotal is set and the method is cash, so no paid amount is carried.
    EXPECT_FALSE(in.paidAmount);
    EXPECT_TRUE(in.payments.isEmpty());
    // Fixed labels come out in French, as the title shows.
    EXPECT_EQ(in.l10n.title, u8("Reçu"));
    EXPECT_EQ(in.soldAt, QDateTime(QDate(2026, 3, 5), QTime(9, 7)));
}

// Absent settings rows and seller give fallbacks instead of an error: a default shop name and a
// dash for the cashier, while a missing footer stays missing.
TEST(StoredReceiptTest, MissingRowsNeverStopTheReceipt)
{
    StoredReceipt stored = storedSale();
    stored.shopName.reset();
    stored.receiptFooter.reset();
    stored.sellerName.reset();
    const ReceiptInputs in = receiptInputsFor(stored);
    EXPECT_EQ(in.shopName, u8("Korvi+"));
    EXPECT_FALSE(in.footer);
    EXPECT_EQ(in.cashierName, u8("—"));

    // A settings row whose name is empty or blank reads as no name.
    for (const QString &blank : {QString(), u8("   ")}) {
        stored.shopName = blank;
        EXPECT_EQ(receiptInputsFor(stored).shopName, u8("Korvi+")) << '"' << blank.toStdString() << '"';
    }
}

// paidTotal reaches paidAmount only when the method is "credit"; the same 4000 is dropped for a
// cash sale.
TEST(StoredReceiptTest, ACreditSaleCarriesWhatWasPaidAndOnlyIt)
{
    StoredReceipt stored = storedSale();
    stored.paidTotal = 4000;
    EXPECT_FALSE(receiptInputsFor(stored).paidAmount) << "cash sale";
    // Switching the method also switches the payment label.
    stored.paymentMethod = QStringLiteral("credit");
    const ReceiptInputs in = receiptInputsFor(stored);
    EXPECT_EQ(in.paidAmount, 4000);
    EXPECT_EQ(in.paymentLabel, u8("Crédit (payer plus tard)"));
}

// A "split" sale reads its parts from the JSON array: "m" picks the label and "a" the amount. The
// "r" field has no place in ReceiptPayment and is not compared.
TEST(StoredReceiptTest, SplitPaymentsArePrintedPartByPartWhenTheyRead)
{
    StoredReceipt stored = storedSale();
    stored.paymentMethod = QStringLiteral("split");
    stored.paymentSplit = u8(R"([{"m":"cash","a":10000},{"m":"mvola","a":5000,"r":"MV42"}])");
    EXPECT_EQ(receiptInputsFor(stored).payments,
              (QList<ReceiptPayment>{ReceiptPayment{10000, u8("Espèces")}, ReceiptPayment{5000, u8("MVola")}}));

    // Unreadable split JSON does not stop the PDF; a general label is printed instead of the
    // parts, and it wraps as the line checked below.
    stored.paymentSplit = u8("not json");
    const QStringList lines = PdfFile(buildReceiptPdf(receiptInputsFor(stored))).lines();
    // The label and its value wrap within their halves.
    EXPECT_TRUE(lines.contains(u8("Mode de Plusieurs"))) << lines.join(u'\n').toStdString();
}

// The receipt was once printed without the fees that did not read, under a TOTAL that
// counted them: its lines did not add up. It fails as the invoice does.
TEST(StoredReceiptTest, FeesThatDoNotReadFailTheReceiptInsteadOfLeavingThemOut)
{
    // The total includes the 2 000 fee, so the well-formed case adds up: 15 000 + 2 000 = 17 000.
    StoredReceipt stored = storedSale();
    stored.total = 17000;
    stored.additionalFees = u8(R"([{"label":"Livraison","amount":2000}])");
    ASSERT_EQ(receiptInputsFor(stored).fees.size(), 1);

    // Three ways the fee list can fail to read: a negative amount, text that is not JSON, and an
    // object where an array is expected. Each must throw from receiptInputsFor, and printing or
    // sharing must report Failed without handing any PDF to the output.
    for (const char *fees : {R"([{"label":"Livraison","amount":-5}])", "not json", R"({"label":"Livraison"})"}) {
        stored.additionalFees = u8(fees);
        EXPECT_THROW(receiptInputsFor(stored), std::invalid_argument) << fees;
        RecordingOutput output;
        EXPECT_EQ(printReceipt(output, stored), OutputResult::Failed) << fees;
        EXPECT_EQ(shareReceipt(output, stored), OutputResult::Failed) << fees;
        EXPECT_TRUE(output.printed.isEmpty()) << fees;
        EXPECT_TRUE(output.shared.isEmpty()) << fees;
    }
    // One message serves failures of both printing and sharing.
    EXPECT_EQ(receiptFailedMessage(), u8("Impossible de partager le reçu"));
}

// The file name carries the bare number 7, while the ticket shows it padded to five digits.
// Printing and sharing must produce the same text lines.
TEST(StoredReceiptTest, SharesUnderTheUnpaddedNumberAndPrintsTheSameTicket)
{
    RecordingOutput output;
    EXPECT_EQ(shareReceipt(output, storedSale()), OutputResult::Done);
    EXPECT_EQ(printReceipt(output, storedSale()), OutputResult::Done);
    ASSERT_EQ(output.shared.size(), 1);
    ASSERT_EQ(output.printed.size(), 1);
    EXPECT_EQ(output.shared.first().fileName, u8("recu_7.pdf"));
    const QStringList shared = PdfFile(output.shared.first().pdf).lines();
    EXPECT_EQ(PdfFile(output.printed.first().pdf).lines(), shared);
    // The change line is 20 000 received minus 15 000 total, so "Rendu 5 000 Ar".
    EXPECT_TRUE(korvi::test::linesInOrder(shared, {u8("Épicerie Soa"), u8("Reçu #00007"), u8("Riz 2 5 000 Ar"),
                                                   u8("Reçu 20 000 Ar"), u8("Rendu 5 000 Ar"), u8("Vendeur Hery"),
                                                   u8("Misaotra !")}));
}

// A Cancel answer maps to Cancelled rather than Failed; only a Fail answer gives Failed.
TEST(StoredReceiptTest, ACancelledDialogIsNoFailureAndAFailingOneIsReported)
{
    RecordingOutput output;
    output.answer = RecordingOutput::Answer::Cancel;
    EXPECT_EQ(printReceipt(output, storedSale()), OutputResult::Cancelled);
    EXPECT_EQ(shareReceipt(output, storedSale()), OutputResult::Cancelled);
    output.answer = RecordingOutput::Answer::Fail;
    EXPECT_EQ(printReceipt(output, storedSale()), OutputResult::Failed);
    EXPECT_EQ(shareReceipt(output, storedSale()), OutputResult::Failed);
    EXPECT_EQ(receiptFailedMessage(), u8("Impossible de partager le reçu"));
}

// Numbers go into the name unpadded and with their sign, and six-digit numbers are not cut.
TEST(StoredReceiptTest, FileNamesKeepOnlySafeCharacters)
{
    EXPECT_EQ(receiptFileName(42), u8("recu_42.pdf"));
    EXPECT_EQ(receiptFileName(100000), u8("recu_100000.pdf"));
    EXPECT_EQ(receiptFileName(-3), u8("recu_-3.pdf"));
}

// Padding fills to five digits and stops there, so longer numbers print whole. The date format
// drops seconds. A shop name of only whitespace falls back like an absent one.
TEST(TicketStyleTest, ReceiptNumbersDatesAndShopNames)
{
    struct NumberCase {
        qint64 number;
        const char *text;
    };
    for (const NumberCase &c : {NumberCase{1, "#00001"}, NumberCase{42, "#00042"}, NumberCase{99999, "#99999"},
                                NumberCase{100000, "#100000"}, NumberCase{123456, "#123456"}}) {
        EXPECT_EQ(formatReceiptNumber(c.number), u8(c.text)) << c.number;
    }
    EXPECT_EQ(formatTicketDateTime(QDateTime(QDate(2026, 3, 5), QTime(9, 7))), u8("05/03/2026 09:07"));
    EXPECT_EQ(formatTicketDateTime(QDateTime(QDate(2025, 12, 31), QTime(23, 59, 59))), u8("31/12/2025 23:59"));
    EXPECT_EQ(ticketShopName(std::nullopt), u8("Korvi+"));
    EXPECT_EQ(ticketShopName(u8(" \t")), u8("Korvi+"));
    EXPECT_EQ(ticketShopName(u8("Chez Lova")), u8("Chez Lova"));
}

} // namespace
