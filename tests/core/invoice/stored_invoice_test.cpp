/*
 * Turns stored sales into invoice inputs with invoiceInputsFor and shares the built PDF with
 * shareInvoice, using a RecordingOutput that records each shared file and gives a chosen answer.
 * storedSale builds a cash sale with full shop settings, and each test changes it to check
 * something different. The tests cover where the seller and client come from, the fallbacks when
 * rows are missing, how credit and split payments carry over, how the Base64 logo is read, and how
 * sharing ends as Done, Cancelled or Failed.
 */
#include "core/invoice/stored_invoice.h"
#include "invoice_samples.h"
#include "support/pdf_file.h"
#include "support/recording_output.h"

#include <gtest/gtest.h>

using namespace korvi::core;
using namespace korvi::core::invoice;
using korvi::core::invoice::test::squarePng;
using korvi::core::invoice::test::u8;
using korvi::test::PdfFile;
using korvi::test::RecordingOutput;

namespace {

StoredInvoice storedSale()
{
    StoredInvoice stored;
    stored.receiptNumber = 7;
    // 9 500 = Riz 5 000 + Sucre 4 500. The sharing test expects this amount written in words.
    stored.subtotal = 9500;
    stored.discount = 0;
    stored.total = 9500;
    stored.paymentMethod = QStringLiteral("cash");
    stored.soldAt = QDateTime(QDate(2026, 3, 5), QTime(9, 7));
    // One item of the older whole-unit column, one in thousandths with a discount.
    stored.items = {receipt::StoredReceiptItem{u8("Riz"), 2500, 2, std::nullopt, 5000, std::nullopt},
                    receipt::StoredReceiptItem{u8("Sucre"), 3000, 0, 1500, 4500, 0}};
    // As the next test reads them, the fields are the shop name, phone, footer text, address, two
    // tax numbers, header text and an absent logo.
    stored.settings = StoredInvoiceSettings{u8("Quincaillerie Soa"), u8("034 12 345 67"), u8("À bientôt"),
                                            u8("Antananarivo"), u8("4001234567"), u8("46101"),
                                            u8("Vente en gros"), std::nullopt};
    return stored;
}

// When both a typed name and a customer row are present, the client comes from the row, with no
// STAT because the row has none. A cash sale is labelled Espèces and sets no paid amount.
TEST(StoredInvoiceTest, TheShopSellsAndTheCustomerRowIsBilled)
{
    StoredInvoice stored = storedSale();
    stored.customerName = u8("Nom à la caisse");
    stored.customer = StoredInvoiceCustomer{u8("Rasoa"), u8("032 98 765 43"), u8("Ambohijatovo"), u8("3009876543")};
    stored.invoiceRemarks = u8("Livré");

    const InvoiceInputs in = invoiceInputsFor(stored);
    EXPECT_EQ(in.seller, (InvoiceParty{u8("Quincaillerie Soa"), u8("Antananarivo"), u8("034 12 345 67"),
                                       u8("4001234567"), u8("46101")}));
    ASSERT_TRUE(in.client.has_value());
    EXPECT_EQ(*in.client,
              (InvoiceParty{u8("Rasoa"), u8("Ambohijatovo"), u8("032 98 765 43"), u8("3009876543"), std::nullopt}));
    // Riz's whole quantity 2 becomes 2000 thousandths and its missing discount becomes 0. Sucre
    // keeps its 1500 thousandths.
    EXPECT_EQ(in.lines, (QList<InvoiceLine>{InvoiceLine{u8("Riz"), 2000, 2500, 5000, 0},
                                            InvoiceLine{u8("Sucre"), 1500, 3000, 4500, 0}}));
    EXPECT_EQ(in.header, u8("Vente en gros"));
    EXPECT_EQ(in.footer, u8("À bientôt"));
    EXPECT_EQ(in.remarks, u8("Livré"));
    EXPECT_EQ(in.number, 7);
    EXPECT_EQ(in.paymentLabel, u8("Espèces"));
    EXPECT_FALSE(in.paidAmount.has_value());
    EXPECT_FALSE(in.logo.has_value());
}

// Without settings, the seller has only the fallback name. A typed customer name alone gives a
// name-only client, and a null name gives no client at all.
TEST(StoredInvoiceTest, MissingRowsFallBackWithoutFailing)
{
    StoredInvoice stored = storedSale();
    stored.settings.reset();
    stored.customerName = u8("Bema");

    const InvoiceInputs in = invoiceInputsFor(stored);
    EXPECT_EQ(in.seller, (InvoiceParty{u8("Korvi+"), {}, {}, {}, {}}));
    EXPECT_EQ(in.client, (InvoiceParty{u8("Bema"), {}, {}, {}, {}}));
    // header, footer and logo are optionals, so this checks that all three are empty.
    EXPECT_FALSE(in.header || in.footer || in.logo);

    stored.customerName = QString();
    EXPECT_FALSE(invoiceInputsFor(stored).client.has_value());
}

// A credit sale carries its paid total and the credit label. A split sale's JSON list of method
// and amount becomes labelled payments, the extra r field does not appear, and no paid amount is
// set.
TEST(StoredInvoiceTest, CreditAndSplitSalesCarryTheirPayments)
{
    StoredInvoice credit = storedSale();
    credit.paymentMethod = QStringLiteral("credit");
    credit.paidTotal = 4000;
    const InvoiceInputs creditIn = invoiceInputsFor(credit);
    EXPECT_EQ(creditIn.paidAmount, 4000);
    EXPECT_EQ(creditIn.paymentLabel, u8("Crédit (payer plus tard)"));

    StoredInvoice split = storedSale();
    split.paymentMethod = QStringLiteral("split");
    split.paymentSplit = QStringLiteral(R"([{"m":"cash","a":5000},{"m":"mvola","a":4500,"r":"MP123"}])");
    const InvoiceInputs splitIn = invoiceInputsFor(split);
    EXPECT_EQ(splitIn.payments,
              (QList<InvoicePayment>{InvoicePayment{5000, u8("Espèces")}, InvoicePayment{4500, u8("MVola")}}));
    EXPECT_FALSE(splitIn.paidAmount.has_value());
}

struct LogoCase
{
    const char *name;
    QString base64;
    bool kept;
};

// Base64 with a line break inside still decodes to the original PNG bytes. Text that is not
// Base64, and a blank string, leave no logo.
TEST(StoredInvoiceTest, TheLogoIsDecodedFromBase64OrLeftOut)
{
    const QByteArray png = squarePng(Qt::blue);
    const QString base64 = QString::fromLatin1(png.toBase64());
    const QList<LogoCase> cases{
        {"standard", base64, true},
        {"wrapped_over_lines", base64.left(20) + u"\r\n" + base64.mid(20), true},
        {"not_base64", u8("ceci n'est pas une image !"), false},
        {"blank", u8("  "), false},
    };
    for (const LogoCase &c : cases) {
        StoredInvoice stored = storedSale();
        stored.settings->invoiceLogoBase64 = c.base64;
        const InvoiceInputs in = invoiceInputsFor(stored);
        EXPECT_EQ(in.logo.has_value(), c.kept) << c.name;
        // The byte comparison runs only when a logo is expected and present, so a missing logo
        // fails just once, on the has_value check.
        if (c.kept && in.logo) {
            EXPECT_EQ(*in.logo, png) << c.name;
        }
    }
}

TEST(StoredInvoiceTest, SharingHandsThePdfOverAsFactureAndTheNumber)
{
    RecordingOutput output;
    StoredInvoice stored = storedSale();
    // Valid Base64 of bytes that are no image: the invoice is still shared.
    stored.settings->invoiceLogoBase64 = QStringLiteral("bm90IGFuIGltYWdl");
    // The file name and the printed number come from receipt number 7, padded to 0007.
    EXPECT_EQ(shareInvoice(output, stored), document::OutputResult::Done);
    ASSERT_EQ(output.shared.size(), 1);
    EXPECT_EQ(output.shared.first().fileName, QStringLiteral("facture_0007.pdf"));
    const QString text = PdfFile(output.shared.first().pdf).lines().join(u'\n');
    EXPECT_TRUE(text.contains(u8("Facture N° 0007"))) << text.toStdString();
    EXPECT_TRUE(text.contains(u8("neuf mille cinq cents ariary."))) << text.toStdString();

    // With the recording output set to answer Cancel, the same share ends as Cancelled.
    output.answer = RecordingOutput::Answer::Cancel;
    EXPECT_EQ(shareInvoice(output, stored), document::OutputResult::Cancelled);
}

TEST(StoredInvoiceTest, FeesThatDoNotReadFailTheInvoiceInsteadOfLeavingThemOut)
{
    RecordingOutput output;
    StoredInvoice stored = storedSale();
    // A negative fee amount does not read as a fee, and it fails the whole share.
    stored.additionalFees = QStringLiteral(R"([{"label":"Livraison","amount":-5}])");
    EXPECT_EQ(shareInvoice(output, stored), document::OutputResult::Failed);
    // Nothing reaches the output on failure, and the failure message shown is the receipt one.
    EXPECT_TRUE(output.shared.isEmpty());
    EXPECT_EQ(receipt::receiptFailedMessage(), u8("Impossible de partager le reçu"));
}

} // namespace
