/*
 * Checks the sale receipt. buildReceiptPdf turns ReceiptInputs into a single page 80 mm wide that
 * grows in height, and its text lines are compared with the expected sections in order. A
 * parameterised table shows which rows each kind of sale adds or hides: change, credit, invoice
 * customer, split payments, reference, footer and loyalty. The ticket font must be embedded, so
 * accents print and an emoji renders in colour. Without that font, the receipt must still print in
 * the default bold face. receiptLoyaltyDiscount is checked for rounding to the nearest ariary.
 * Each test starts from plainReceipt and changes only what it examines.
 */
#include "core/receipt/receipt_pdf.h"
#include "receipt_samples.h"
#include "support/pdf_file.h"

#include <gtest/gtest.h>

using namespace korvi::core;
using namespace korvi::core::receipt;
using korvi::core::receipt::test::plainReceipt;
using korvi::core::receipt::test::u8;
using korvi::test::linesInOrder;
using korvi::test::PdfFile;

namespace {

TEST(ReceiptPdfTest, PrintsEverySectionInOrder)
{
    ReceiptInputs in = plainReceipt();
    // A quantity of 1500 prints as 1,5 and 2000 as 2. The rice's 3 000 less its 500 discount
    // prints as 2 500 Ar, followed by its unit price and discount.
    in.lines = {ReceiptLine{u8("Riz makalioka"), 1500, 2000, 3000, 500},
                ReceiptLine{u8("Savon Nosy"), 2000, 8500, 17000, 0}};
    // 3 000 + 17 000, before the rice's line discount.
    in.subtotal = 20000;
    in.loyaltyPercentBp = 500;     // 1 000 Ar of the 20 000 Ar
    // The receipt prints loyalty on its own row, so the general "Remise" row shows 2 200 − 1 000 =
    // 1 200.
    in.discount = 1000 + 500 + 700; // loyalty, the line's 500 Ar and 700 Ar on the cart
    // 250 bp of 18 000 is 450, printed with "(2,5 %)". The packaging fee of 200 has no rate and
    // prints without a percentage.
    in.fees = {AppliedSaleFee(u8("Livraison"), 450, 250, 18000), AppliedSaleFee(u8("Emballage"), 200)};
    // 20 000 − 2 200 + 450 + 200 = 18 450, the TOTAL printed.
    in.total = 20000 - 2200 + 650;
    in.footer = u8("À bientôt chez Soa");

    const PdfFile pdf(buildReceiptPdf(in));
    pdf.keepForLooking(QStringLiteral("receipt"));
    EXPECT_TRUE(linesInOrder(pdf.lines(), {
        u8("Épicerie Soa"),
        u8("Reçu #00042"),
        u8("05/03/2026 09:07"),
        u8("Article Qté Total"),
        u8("Riz makalioka 1,5 2 500 Ar"),
        u8("2 000 Ar"),
        u8("Remise: - 500 Ar"),
        u8("Savon Nosy 2 17 000 Ar"),
        u8("8 500 Ar"),
        u8("Sous-total 20 000 Ar"),
        // Labels wrap within the left half of their row.
        u8("Remise fidélité - 1 000 Ar"),
        u8("(5 %)"),
        u8("Remise - 1 200 Ar"),
        u8("Livraison (2,5 + 450 Ar"),
        u8("%)"),
        u8("Emballage + 200 Ar"),
        u8("TOTAL 18 450 Ar"),
        u8("Mode de Espèces"),
        u8("paiement"),
        u8("Vendeur Hery"),
        u8("À bientôt chez Soa"),
    }));
}

TEST(ReceiptPdfTest, ASaleWithoutLoyaltyDiscountOrFeesGoesFromSubtotalToTotal)
{
    const QStringList lines = PdfFile(buildReceiptPdf(plainReceipt())).lines();
    // plainReceipt's subtotal is 15 000. With no loyalty, discount or fees, the TOTAL row must
    // follow it directly.
    const qsizetype subtotal = lines.indexOf(u8("Sous-total 15 000 Ar"));
    ASSERT_GE(subtotal, 0) << lines.join(u'\n').toStdString();
    EXPECT_TRUE(lines.value(subtotal + 1).startsWith(u8("TOTAL"))) << lines.join(u'\n').toStdString();
    EXPECT_FALSE(lines.join(u'\n').contains(u8("Remise")));
    EXPECT_TRUE(lines.contains(u8("Merci de votre visite !")));
}

// The rows that only some sales print, each with the sale that shows it.
struct OptionalRowsCase
{
    const char *name;
    // Changes the base sale for one case. Every text in shown must appear and none in hidden.
    void (*adjust)(ReceiptInputs &);
    QStringList shown;
    QStringList hidden;
};

std::string optionalRowsCaseName(const ::testing::TestParamInfo<OptionalRowsCase> &param)
{
    return param.param.name;
}

class ReceiptOptionalRowsTest : public ::testing::TestWithParam<OptionalRowsCase>
{
};

TEST_P(ReceiptOptionalRowsTest, ShowsExactlyItsRows)
{
    ReceiptInputs in = plainReceipt();
    GetParam().adjust(in);
    const QString text = PdfFile(buildReceiptPdf(in)).lines().join(u'\n');
    for (const QString &shown : GetParam().shown)
        EXPECT_TRUE(text.contains(shown)) << "missing " << shown.toStdString() << " in\n" << text.toStdString();
    for (const QString &hidden : GetParam().hidden)
        EXPECT_FALSE(text.contains(hidden)) << "unexpected " << hidden.toStdString() << " in\n" << text.toStdString();
}

// Cash of 20 000 on the 15 000 total prints 5 000 change, and equal cash prints 0. Cash below the
// total prints neither the received amount nor change. Every text in shown and hidden is matched
// as a substring of the joined text, so hiding "Client" also rules out any "Client :" row.
INSTANTIATE_TEST_SUITE_P(
    Rows, ReceiptOptionalRowsTest,
    ::testing::Values(
        OptionalRowsCase{"cash_above_total", [](ReceiptInputs &in) { in.cashReceived = 20000; },
                         {u8("Reçu 20 000 Ar"), u8("Rendu 5 000 Ar")}, {}},
        OptionalRowsCase{"cash_equal_to_total", [](ReceiptInputs &in) { in.cashReceived = 15000; },
                         {u8("Reçu 15 000 Ar"), u8("Rendu 0 Ar")}, {}},
        OptionalRowsCase{"cash_below_total", [](ReceiptInputs &in) { in.cashReceived = 12345; }, {},
                         {u8("Rendu"), u8("12 345 Ar")}},
        OptionalRowsCase{"credit_partly_paid",
                         [](ReceiptInputs &in) {
                             in.total = 30000;
                             in.paidAmount = 10000;
                             // The credit label wraps, so only "Crédit (payer" is matched. The
                             // unpaid part is 30 000 − 10 000 = 20 000.
                             in.paymentLabel = u8("Crédit (payer plus tard)");
                         },
                         {u8("Crédit (payer"), u8("PAYÉ 10 000 Ar"), u8("RESTE À PAYER 20 000 Ar")},
                         {}},
        OptionalRowsCase{"credit_fully_paid",
                         [](ReceiptInputs &in) {
                             in.total = 30000;
                             // Paid equals total, so neither the paid nor the remaining row
                             // prints.
                             in.paidAmount = 30000;
                         },
                         {}, {u8("PAYÉ"), u8("RESTE À PAYER")}},
        OptionalRowsCase{"customer_named", [](ReceiptInputs &in) { in.customerName = u8("Rasoa Hérimanana"); },
                         {u8("FACTURE"), u8("Client : Rasoa Hérimanana")}, {}},
        OptionalRowsCase{"customer_name_empty", [](ReceiptInputs &in) { in.customerName = QString(); }, {},
                         {u8("FACTURE"), u8("Client")}},
        OptionalRowsCase{"split_payment",
                         [](ReceiptInputs &in) {
                             // The two parts add up to the 15 000 total. Each method gets its own
                             // row, replacing the single payment-method row.
                             in.payments = {ReceiptPayment{10000, u8("Espèces")}, ReceiptPayment{5000, u8("MVola")}};
                         },
                         {u8("Espèces 10 000 Ar"), u8("MVola 5 000 Ar")}, {u8("Mode de paiement")}},
        OptionalRowsCase{"reference", [](ReceiptInputs &in) { in.reference = u8("CHQ 0012345"); },
                         {u8("Réf. CHQ 0012345")}, {}},
        OptionalRowsCase{"empty_reference", [](ReceiptInputs &in) { in.reference = QString(); }, {}, {u8("Réf.")}},
        OptionalRowsCase{"empty_footer", [](ReceiptInputs &in) { in.footer = QString(); }, {},
                         {u8("Merci de votre visite !")}},
        OptionalRowsCase{"loyalty_rate_without_subtotal",
                         [](ReceiptInputs &in) {
                             in.loyaltyPercentBp = 500;
                             // A 5 % rate on a zero subtotal gives no loyalty row, consistent with
                             // receiptLoyaltyDiscount returning 0 for a zero subtotal.
                             in.subtotal = 0;
                         },
                         {}, {u8("fidélité")}}),
    optionalRowsCaseName);

TEST(ReceiptPdfTest, SixtyLinesMakeOneLongPageEightyMillimetresWide)
{
    ReceiptInputs shortSale = plainReceipt();
    ReceiptInputs longSale = plainReceipt();
    longSale.lines.clear();
    // One unit each (quantity 1000) of article i at 100×i Ar.
    for (int i = 1; i <= 60; ++i)
        longSale.lines.append(ReceiptLine{u8("Article n°") + QString::number(i), 1000, 100 * i, 100 * i, 0});

    const PdfFile shortPdf(buildReceiptPdf(shortSale));
    const PdfFile longPdf(buildReceiptPdf(longSale));
    // However many lines, the receipt stays one page, and the page grows in height instead.
    EXPECT_EQ(longPdf.pageCount(), 1);
    // 80 mm is 226.77 pt; PDF pages are whole points.
    EXPECT_NEAR(longPdf.pageSize().width(), 226.77, 0.5);
    EXPECT_NEAR(shortPdf.pageSize().width(), 226.77, 0.5);
    // Each sold line takes two text lines and its spacing: well over 30 pt.
    EXPECT_GT(longPdf.pageSize().height() - shortPdf.pageSize().height(), 58 * 30);
    const QStringList lines = longPdf.lines();
    EXPECT_TRUE(linesInOrder(lines, {u8("Article n°1 "), u8("Article n°30 "), u8("Article n°60 "), u8("Sous-total"),
                                     u8("Merci de votre visite !")}));
    longPdf.keepForLooking(QStringLiteral("receipt_60_lines"), 1, 60);
}

TEST(ReceiptPdfTest, EmbedsTheTicketFaceSoAccentsAndEmojiPrint)
{
    ReceiptInputs in = plainReceipt();
    in.lines = {ReceiptLine{u8("Pain 🍞 Ñandú"), 1000, 1500, 1500, 0}};
    in.customerName = u8("Zoë Rakotoarisoa");
    const PdfFile pdf(buildReceiptPdf(in));
    // The ticket face must be embedded and no font left unembedded, so glyphs such as Ñ and ë come
    // from the file itself.
    EXPECT_TRUE(pdf.embeddedFonts().contains(u8("PlusJakartaSans-ExtraBold")))
        << pdf.embeddedFonts().join(u8(", ")).toStdString();
    EXPECT_TRUE(pdf.notEmbeddedFonts().isEmpty()) << pdf.notEmbeddedFonts().join(u8(", ")).toStdString();
    const QString text = pdf.lines().join(u'\n');
    EXPECT_TRUE(text.contains(u8("Client : Zoë Rakotoarisoa")));
    EXPECT_TRUE(text.contains(u8("Pain"))) << text.toStdString();
    EXPECT_TRUE(text.contains(u8("Ñandú"))) << text.toStdString();

    // The emoji is a picture in colour: some pixel of the page is far from grey.
    const QImage page = pdf.render(1, 100);
    // Scanning stops at the first pixel whose red and blue differ by more than 80. Black text on
    // white never does, so only the colour emoji can set it.
    bool colour = false;
    for (int y = 0; y < page.height() && !colour; ++y) {
        for (int x = 0; x < page.width() && !colour; ++x) {
            const QColor c = page.pixelColor(x, y);
            colour = qAbs(c.red() - c.blue()) > 80;
        }
    }
    EXPECT_TRUE(colour);
    pdf.keepForLooking(QStringLiteral("receipt_emoji"));
}

TEST(ReceiptPdfTest, WithoutTheTicketFontTheReceiptStillPrintsInTheDefaultBoldFace)
{
    // A missing resource path makes loading fail and return false.
    EXPECT_FALSE(loadBoldPrintTheme(QStringLiteral(":/no/such/font.ttf")));
    // TicketStyle(std::nullopt) builds the document with no ticket font. Text must still extract,
    // no Jakarta face may appear, and no font may be left unembedded.
    const PdfFile pdf(buildReceiptDocument(plainReceipt(), TicketStyle(std::nullopt)).toPdf());
    EXPECT_EQ(pdf.pageCount(), 1);
    EXPECT_TRUE(linesInOrder(pdf.lines(), {u8("Épicerie Soa"), u8("Reçu #00042"), u8("TOTAL")}));
    EXPECT_FALSE(pdf.embeddedFonts().join(u' ').contains(u8("Jakarta")));
    EXPECT_TRUE(pdf.notEmbeddedFonts().isEmpty());
}

TEST(ReceiptPdfTest, LoyaltyDiscountRoundsToTheNearestAriary)
{
    struct Case {
        qint64 subtotal;
        std::optional<qint64> bp;
        qint64 expected;
    };
    // The discount is subtotal × bp / 10 000 rounded to the nearest ariary: 20 000 × 500 gives 1
    // 000, 999 × 250 gives 24.975 → 25, and 1 010 × 50 gives 5.05 → 5. A missing, zero or negative
    // rate, or a zero subtotal, gives 0.
    const Case cases[] = {{20000, 500, 1000}, {999, 250, 25}, {1010, 50, 5}, {1000, std::nullopt, 0},
                          {1000, 0, 0},       {1000, -5, 0},  {0, 500, 0}};
    for (const Case &c : cases) {
        EXPECT_EQ(receiptLoyaltyDiscount(c.subtotal, c.bp), c.expected)
            << c.subtotal << " at " << c.bp.value_or(-1) << " bp";
    }
}

} // namespace
