/*
 * Checks the receipt printed when a customer pays toward earlier sales. buildPaymentReceiptPdf
 * makes a one-page PDF 80 mm wide, and its text lines are compared in order: shop, title, date,
 * customer, amount received, payment method, the receipts the payment was applied to, what is
 * still owed, the cashier and the footer. Further tests cover an empty allocation list with
 * nothing owed and no footer, and how a long customer name wraps. paymentReceiptFileName gives the
 * file name under which the receipt is saved.
 */
#include "core/receipt/payment_receipt.h"
#include "receipt_samples.h"
#include "support/pdf_file.h"

#include <gtest/gtest.h>

using namespace korvi::core::receipt;
using korvi::core::receipt::test::u8;
using korvi::test::linesInOrder;
using korvi::test::PdfFile;

namespace {

// 12 000 Ar applied as 8 000 + 4 000 to two receipts, leaving 3 500 owed. The footer is left at
// its default, which prints as the thank-you line.
PaymentReceiptInputs paymentOf12000()
{
    PaymentReceiptInputs in;
    in.allocations = {u8("Reçu n°41 : 8 000 Ar"), u8("Reçu n°45 : 4 000 Ar")};
    in.amount = 12000;
    in.cashierName = u8("Hery");
    in.customerName = u8("Rasoa");
    in.methodLabel = u8("MVola");
    in.paidAt = QDateTime(QDate(2026, 3, 5), QTime(16, 40));
    in.remaining = 3500;
    in.shopName = u8("Épicerie Soa");
    return in;
}

TEST(PaymentReceiptTest, PrintsThePaymentItsSalesAndWhatRemains)
{
    const PdfFile pdf(buildPaymentReceiptPdf(paymentOf12000()));
    pdf.keepForLooking(QStringLiteral("payment_receipt"));
    EXPECT_EQ(pdf.pageCount(), 1);
    EXPECT_NEAR(pdf.pageSize().width(), 226.77, 0.5);
    EXPECT_TRUE(linesInOrder(pdf.lines(), {u8("Épicerie Soa"), u8("REÇU DE VERSEMENT"), u8("05/03/2026 16:40"),
                                           u8("Client Rasoa"), u8("Montant reçu 12 000 Ar"),
                                           u8("Mode de MVola"), u8("paiement"), u8("Imputé sur"),
                                           u8("Reçu n°41 : 8 000 Ar"), u8("Reçu n°45 : 4 000 Ar"),
                                           u8("Reste dû après 3 500 Ar"), u8("ce versement"),
                                           u8("Vendeur Hery"), u8("Merci de votre visite !")}));
    EXPECT_EQ(paymentReceiptFileName(), u8("versement.pdf"));
}

TEST(PaymentReceiptTest, EdgesOfTheLists)
{
    PaymentReceiptInputs in = paymentOf12000();
    // With no allocations, the "Imputé sur" heading stays and "Reste dû" follows it directly. A
    // remaining of zero still prints as 0 Ar, and an empty footer drops the thank-you line.
    in.allocations.clear();
    in.remaining = 0;
    in.footer = QString();
    const QStringList lines = PdfFile(buildPaymentReceiptPdf(in)).lines();
    const qsizetype applied = lines.indexOf(u8("Imputé sur"));
    ASSERT_GE(applied, 0) << lines.join(u'\n').toStdString();
    EXPECT_TRUE(lines.value(applied + 1).startsWith(u8("Reste dû"))) << lines.join(u'\n').toStdString();
    EXPECT_TRUE(lines.join(u'\n').contains(u8("0 Ar")));
    EXPECT_FALSE(lines.join(u'\n').contains(u8("Merci")));
}

TEST(PaymentReceiptTest, ALongCustomerNameWrapsInItsHalfAndTheAmountsKeepTheirPlace)
{
    PaymentReceiptInputs in = paymentOf12000();
    in.customerName = u8("Soa Lova Fara Hery Mamy Ravo");
    // The name wraps over three lines in its half of the row, and the amount row still comes right
    // after it.
    const QStringList lines = PdfFile(buildPaymentReceiptPdf(in)).lines();
    // The first line of the name sits beside the label; the rest goes below it.
    EXPECT_TRUE(linesInOrder(lines, {u8("Client Soa Lova Fara"), u8("Hery Mamy"), u8("Ravo"), u8("Montant reçu 12 000 Ar")}))
        << lines.join(u'\n').toStdString();
}

} // namespace
