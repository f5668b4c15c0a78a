/*
 * Builds invoices from the shared samples with buildInvoicePdf and reads them back through
 * PdfFile, checking extracted text, page count and size, rendered pixels and embedded fonts. The
 * full-invoice test fills every optional field and expects the lines in reading order. A
 * parameterised suite changes one optional part per case and checks which strings appear or
 * disappear. Other tests force the layout across several pages, draw or drop a logo, and confirm
 * that the bundled faces are embedded. keepForLooking keeps chosen renders for inspection, and
 * dump prints the extracted text with each failed expectation.
 */
#include "core/invoice/invoice_pdf.h"
#include "invoice_samples.h"
#include "support/pdf_file.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

using namespace korvi::core;
using namespace korvi::core::invoice;
using korvi::core::invoice::test::plainInvoice;
using korvi::core::invoice::test::squarePng;
using korvi::core::invoice::test::u8;
using korvi::test::linesInOrder;
using korvi::test::PdfFile;

namespace {

// Joins the extracted lines with newlines so a failure message shows the page text as one readable
// block.
std::string dump(const QStringList &lines)
{
    return lines.join(u'\n').toStdString();
}

TEST(InvoicePdfTest, PrintsEverySectionInOrder)
{
    InvoiceInputs in = plainInvoice();
    in.header = u8("Vente en gros et détail");
    // Quantities are in thousandths, so 2000 prints as 2 and 1500 as 1,5. The cement line's 80000
    // gross amount less its 2000 line discount prints as 78 000 Ar, with its own Remise row
    // underneath.
    in.lines = {InvoiceLine{u8("Ciment 50 kg"), 2000, 40000, 80000, 2000},
                InvoiceLine{u8("Clous 8 cm"), 1500, 3000, 4500, 0}};
    in.subtotal = 84500;
    in.loyaltyPercentBp = 250; // 2 113 Ar of the 84 500 Ar
    // discount holds every reduction together: 2 113 of loyalty, 2 000 on the cement line and 387
    // on the cart, 4 500 in all.
    in.discount = 2113 + 2000 + 387;
    // The 250 rate prints as 2,5 %, the same basis-point reading that turns the loyalty rate of
    // 250 into 2 113 Ar.
    in.fees = {AppliedSaleFee(u8("Livraison"), 2000, 250, 80000)};
    // 84 500 − 4 500 + 2 000 = 82 000, which is both the printed TOTAL and the amount written in
    // words.
    in.total = 84500 - 4500 + 2000;
    in.paymentLabel = u8("Plusieurs modes");
    in.payments = {InvoicePayment{50000, u8("Espèces")}, InvoicePayment{32000, u8("MVola")}};
    in.remarks = u8("Livré sur le chantier");
    in.footer = u8("Ouvert du lundi au samedi");

    const PdfFile pdf(buildInvoicePdf(in));
    pdf.keepForLooking(QStringLiteral("invoice"));
    EXPECT_EQ(pdf.pageCount(), 1);
    // 595.28 by 841.89 points is A4 portrait. The tolerance absorbs rounding in the page box.
    EXPECT_NEAR(pdf.pageSize().width(), 595.28, 0.5);
    EXPECT_NEAR(pdf.pageSize().height(), 841.89, 0.5);
    const QStringList lines = pdf.lines();
    // Text that shares a row on the page is extracted as one line, so the seller's name and the
    // FACTURE title, or the phone and the invoice number, come out together.
    EXPECT_TRUE(linesInOrder(lines, {
        u8("Quincaillerie Soa FACTURE"),
        u8("Lot II A 12, Antananarivo"),
        u8("034 12 345 67 Facture N° 0042"),
        u8("NIF : 4001234567 Date : 05/03/2026"),
        u8("STAT : 46101 11 2020 0 01234"),
        u8("Vente en gros et détail"),
        u8("Facturé à"),
        u8("Rasoa Hérimanana"),
        u8("Ambohijatovo"),
        u8("032 98 765 43"),
        u8("NIF : 3009876543"),
        u8("Désignation Qté Prix unitaire Montant"),
        u8("Ciment 50 kg"),
        u8("2 40 000 Ar 78 000 Ar"),
        u8("Remise: - 2 000 Ar"),
        u8("Clous 8 cm 1,5 3 000 Ar 4 500 Ar"),
        u8("Sous-total 84 500 Ar"),
        u8("Remise fidélité (2,5 %) - 2 113 Ar"),
        // The cart's 387 Ar and the line's 2 000 Ar together.
        u8("Remise - 2 387 Ar"),
        u8("Livraison (2,5 %) + 2 000 Ar"),
        u8("TOTAL 82 000 Ar"),
        u8("Arrêtée la présente facture à la somme de : quatre-vingt-deux mille ariary."),
        u8("Règlement : Plusieurs modes"),
        u8("Espèces : 50 000 Ar"),
        u8("MVola : 32 000 Ar"),
        u8("Remarques"),
        u8("Livré sur le chantier"),
        u8("Ouvert du lundi au samedi"),
        u8("Merci de votre confiance."),
    })) << dump(lines);
    // The client has no STAT: only the seller's is printed.
    EXPECT_EQ(lines.filter(u8("STAT")).size(), 1) << dump(lines);
}

// The parts that only some invoices print, each with the invoice that shows it.
struct InvoiceRowsCase
{
    const char *name;
    // adjust turns the plain sample into the case's invoice. shown and hidden are searched in the
    // newline-joined page text, so one entry can span several lines.
    void (*adjust)(InvoiceInputs &);
    QStringList shown;
    QStringList hidden;
};

class InvoiceOptionalRowsTest : public ::testing::TestWithParam<InvoiceRowsCase>
{
};

TEST_P(InvoiceOptionalRowsTest, ShowsExactlyItsRows)
{
    InvoiceInputs in = plainInvoice();
    GetParam().adjust(in);
    const QString text = PdfFile(buildInvoicePdf(in)).lines().join(u'\n');
    for (const QString &shown : GetParam().shown)
        EXPECT_TRUE(text.contains(shown)) << "missing " << shown.toStdString() << " in\n" << text.toStdString();
    for (const QString &hidden : GetParam().hidden)
        EXPECT_FALSE(text.contains(hidden)) << "unexpected " << hidden.toStdString() << " in\n" << text.toStdString();
}

// Each test is named after its case's name field. The last case shows that with no loyalty rate
// and a sample without discounts, neither a loyalty row nor any Remise row is printed.
INSTANTIATE_TEST_SUITE_P(
    Rows, InvoiceOptionalRowsTest,
    ::testing::Values(
        InvoiceRowsCase{"no_client", [](InvoiceInputs &in) { in.client.reset(); }, {},
                        {u8("Facturé à"), u8("Rasoa")}},
        InvoiceRowsCase{"client_with_a_name_only", [](InvoiceInputs &in) { in.client = InvoiceParty{u8("Bema"), {}, {}, {}, {}}; },
                        {u8("Facturé à\nBema\nDésignation")}, {u8("Ambohijatovo"), u8("3009876543")}},
        InvoiceRowsCase{"credit_partly_paid",
                        [](InvoiceInputs &in) {
                            // 5 000 paid on the sample's 12 500 total leaves 7 500, so both the
                            // PAYÉ row and the RESTE À PAYER row appear.
                            in.paidAmount = 5000;
                            in.paymentLabel = u8("Crédit (payer plus tard)");
                        },
                        {u8("PAYÉ 5 000 Ar"), u8("RESTE À PAYER 7 500 Ar"), u8("Règlement : Crédit (payer plus tard)")},
                        {}},
        InvoiceRowsCase{"credit_fully_paid",
                        [](InvoiceInputs &in) {
                            // Paying the whole 12 500 removes both balance rows, while the credit
                            // label still prints.
                            in.paidAmount = 12500;
                            in.paymentLabel = u8("Crédit (payer plus tard)");
                        },
                        {u8("Règlement : Crédit (payer plus tard)")}, {u8("PAYÉ"), u8("RESTE À PAYER")}},
        InvoiceRowsCase{"empty_texts",
                        [](InvoiceInputs &in) {
                            // Null texts drop the header, the remarks section and the footer. The
                            // fixed thank-you line still prints.
                            in.header = QString();
                            in.remarks = QString();
                            in.footer = QString();
                        },
                        {u8("Merci de votre confiance.")}, {u8("Remarques")}},
        InvoiceRowsCase{"loyalty_rate_without_discount", [](InvoiceInputs &in) { in.loyaltyPercentBp = 0; }, {},
                        {u8("fidélité"), u8("Remise")}}),
    [](const ::testing::TestParamInfo<InvoiceRowsCase> &param) { return std::string(param.param.name); });

TEST(InvoicePdfTest, EightyLinesFlowOverPagesWithHeadingsAndPageNumbers)
{
    InvoiceInputs in = plainInvoice();
    in.lines.clear();
    in.subtotal = 0;
    // Eighty lines, each of quantity 1 at 100·i Ar, give a subtotal of 100 × (1 + … + 80) = 100 ×
    // 3 240 = 324 000 Ar.
    for (int i = 1; i <= 80; ++i) {
        in.lines.append(InvoiceLine{u8("Article n°") + QString::number(i), 1000, 100 * i, 100 * i, 0});
        in.subtotal += 100 * i;
    }
    in.total = in.subtotal;

    const PdfFile pdf(buildInvoicePdf(in));
    const int pages = pdf.pageCount();
    ASSERT_GE(pages, 2);
    pdf.keepForLooking(QStringLiteral("invoice_page_2"), 2);
    // The page footer reads "page / pages", with optional spaces around the slash, and must be the
    // last extracted line of every page.
    const QRegularExpression pageNumber(QStringLiteral("^(\\d+) ?/ ?(\\d+)$"));
    for (int page = 1; page <= pages; ++page) {
        const QStringList lines = pdf.lines(page);
        ASSERT_FALSE(lines.isEmpty());
        const QRegularExpressionMatch footer = pageNumber.match(lines.last());
        ASSERT_TRUE(footer.hasMatch()) << "page " << page << ":\n" << dump(lines);
        EXPECT_EQ(footer.captured(1).toInt(), page);
        EXPECT_EQ(footer.captured(2).toInt(), pages);
        // Continuation pages start with the repeated table heading and carry no title block.
        if (page > 1) {
            EXPECT_EQ(lines.first(), u8("Désignation Qté Prix unitaire Montant")) << "page " << page;
            EXPECT_FALSE(lines.join(u'\n').contains(u8("FACTURE"))) << "page " << page;
        }
    }
    // The trailing space in each expected row keeps n°1 apart from n°10 and the rows after it,
    // since each row goes on with its quantity and prices.
    EXPECT_TRUE(linesInOrder(pdf.lines(), {u8("Article n°1 "), u8("Article n°79 "), u8("Article n°80 "),
                                           u8("TOTAL 324 000 Ar"),
                                           u8("Arrêtée la présente facture à la somme de : trois cent vingt-quatre "
                                              "mille ariary.")}))
        << dump(pdf.lines());
    // The thank-you line appears on the final page, after the table ends.
    EXPECT_TRUE(pdf.lines(pages).join(u'\n').contains(u8("Merci de votre confiance.")));
}

TEST(InvoicePdfTest, ALogoIsDrawnAtTheTopLeftAndABrokenOneIsLeftOut)
{
    InvoiceInputs withLogo = plainInvoice();
    withLogo.logo = squarePng(QColor(200, 30, 30));
    const PdfFile drawn(buildInvoicePdf(withLogo));
    drawn.keepForLooking(QStringLiteral("invoice_logo"));
    // 72 dpi: one pixel per point; the 54 pt box starts at the 36 pt margin.
    const QImage page = drawn.render(1, 72);
    // 63 = 36 pt margin + 27, half of the 54 pt box, so this pixel is the middle of the logo area.
    // A strong red with little green means the red square was drawn there.
    const QColor middle = page.pixelColor(36 + 27, 36 + 27);
    EXPECT_GT(middle.red(), 150);
    EXPECT_LT(middle.green(), 90);
    EXPECT_TRUE(drawn.lines().join(u'\n').contains(u8("Quincaillerie Soa")));

    InvoiceInputs broken = plainInvoice();
    // Starts like a PNG but does not decode as an image.
    broken.logo = QByteArray("\x89PNG not really an image", 24);
    const PdfFile withoutLogo(buildInvoicePdf(broken));
    // Same extracted text as the sample with no logo, so the unreadable logo is left out and the
    // rest of the document is unchanged.
    EXPECT_EQ(withoutLogo.lines(), PdfFile(buildInvoicePdf(plainInvoice())).lines());
    const QColor corner = withoutLogo.render(1, 72).pixelColor(36 + 27, 36 + 27);
    // A high green value at the logo's centre means nothing red was painted there.
    EXPECT_GT(corner.green(), 150) << "nothing red where the logo would be";
}

TEST(InvoicePdfTest, PrintsInTheBundledRegularAndBoldFaces)
{
    // The bundled theme has to load before its faces can be expected in the PDF.
    ASSERT_TRUE(loadInvoiceTheme().has_value());
    const QStringList fonts = PdfFile(buildInvoicePdf(plainInvoice())).embeddedFonts();
    // filter matches by substring, and exactly one embedded entry is expected for each face.
    EXPECT_TRUE(fonts.filter(QStringLiteral("PlusJakartaSans-Regular")).size() == 1) << fonts.join(u',').toStdString();
    EXPECT_TRUE(fonts.filter(QStringLiteral("PlusJakartaSans-Bold")).size() == 1) << fonts.join(u',').toStdString();
}

} // namespace
