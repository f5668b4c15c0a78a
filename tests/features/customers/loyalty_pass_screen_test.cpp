/*
 * Drives the loyalty pass from a customer's detail screen and checks what a till or the customer
 * would get from it: the reference label, the QR symbol decoded from the drawn widget, the copied
 * text and the shared PDF. Each test adds a customer through the fixture, opens the pass with
 * openPass, then acts on it through clicks, keys or direct share calls. Sharing goes to the
 * fixture's recording output, whose answer decides whether a share succeeds.
 */
#include "customers_test_support.h"

#include "features/customers/customer_detail_screen.h"
#include "features/customers/loyalty_pass_page.h"
#include "features/customers/loyalty_pass_screen.h"
#include "support/pdf_file.h"
#include "support/qr_decoder.h"
#include "ui/qr_view.h"

#include <QClipboard>
#include <QGuiApplication>

namespace korvi::customers {
namespace {

using namespace Qt::StringLiterals;
using korvi::test::waitUntil;

class LoyaltyPassTest : public korvi::test::CustomersFixture
{
protected:
    // Opens the card of `customer` from its detail screen, once the pass shows.
    LoyaltyPassScreen *openPass(const data::Customer &customer)
    {
        auto *detail = open<CustomerDetailScreen>(u"/customers/"_s + customer.id);
        EXPECT_TRUE(waitUntil([&] { return detail->customer().has_value(); }));
        QTest::mouseClick(named<QPushButton>(u"customer-loyalty-card"_s), Qt::LeftButton);
        EXPECT_NE(detail->cardPage(), nullptr);
        LoyaltyPassScreen *pass = nullptr;
        // The lambda assigns `pass` on every poll, so the helper returns the last pass seen even
        // if it never became visible; callers assert it is not null.
        waitUntil([&] { return (pass = detail->cardPage()->pass()) != nullptr && pass->isVisible(); });
        return pass;
    }
};

TEST_F(LoyaltyPassTest, ThePassShowsTheCodeTheTillReadsBack)
{
    const data::Customer rabe = addCustomer(u"Rabe Andry"_s);
    setTiers({core::LoyaltyTier{u"Bronze"_s, 0, 200}});
    LoyaltyPassScreen *pass = openPass(rabe);
    ASSERT_NE(pass, nullptr);
    EXPECT_TRUE(waitUntil([&] { return pass->shareButton()->hasFocus(); })) << "the main button has the focus";
    // The reference is the customer's id behind a fixed prefix; the label, the QR symbol and the
    // clipboard must all carry this same string.
    const QString code = u"KORVI-FID:"_s + rabe.id;
    EXPECT_EQ(pass->referenceLabel()->text(), code);
    EXPECT_EQ(textOf(u"loyalty-pass-shop"_s), u"Épicerie Soa"_s);
    ASSERT_NE(pass->tierChip(), nullptr);
    EXPECT_EQ(pass->tierChip()->text(), u"Bronze · \u22122 %"_s);
    grab(u"loyalty-pass"_s);
    // Decoding the grabbed pixels, enlarged to 680 × 680, checks the symbol as drawn rather than
    // the string handed to the view.
    const QImage qr = pass->qrView()->grab().toImage().scaled(680, 680);
    EXPECT_EQ(korvi::test::decodeQrSymbols(qr), QStringList{code});

    QTest::mouseClick(named<QAbstractButton>(u"loyalty-pass-copy"_s), Qt::LeftButton);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), code);
    EXPECT_EQ(snack(), u"Référence copiée"_s);

    // Escape is sent to the focused share button; closing the pass must leave the router on the
    // customer's detail route, not pop further.
    QTest::keyClick(pass->shareButton(), Qt::Key_Escape);
    EXPECT_TRUE(waitUntil([&] { return !pass->isVisible(); })) << "Escape closes the pass";
    EXPECT_EQ(router().location(), u"/customers/"_s + rabe.id);
}

TEST_F(LoyaltyPassTest, TheCardPdfIsSharedOnceUnderItsName)
{
    const data::Customer soa = addCustomer(u"Soa"_s);
    LoyaltyPassScreen *pass = openPass(soa);
    ASSERT_NE(pass, nullptr);
    EXPECT_EQ(pass->tierChip(), nullptr) << "no tier, no chip";
    EXPECT_EQ(textOf(u"loyalty-pass-shop"_s), u"Korvi+"_s) << "no settings row";
    pass->share();
    // The first share marks the pass busy and disables its button until it ends, so the second
    // call is dropped and exactly one file is shared.
    EXPECT_TRUE(pass->isBusy());
    EXPECT_FALSE(pass->shareButton()->isEnabled());
    pass->share(); // ignored while the first runs
    ASSERT_TRUE(waitUntil([&] { return !pass->isBusy(); }));
    ASSERT_EQ(output->shared.size(), 1);
    EXPECT_EQ(output->shared[0].fileName, u"carte-fidelite-"_s + soa.id + u".pdf"_s);
    const korvi::test::PdfFile pdf(output->shared[0].pdf);
    // Page 1 of the PDF is rendered and decoded, so the card printed in the file carries the same
    // reference as the screen.
    EXPECT_EQ(korvi::test::decodeQrSymbols(pdf.render(1, 200)), QStringList{u"KORVI-FID:"_s + soa.id});
    EXPECT_TRUE(pdf.text().contains(u"Soa"_s)) << pdf.text().toStdString();
    EXPECT_TRUE(pass->shareButton()->isEnabled());

    // Switching the recording output to Fail makes the next share fail; the pass must report it in
    // a snack and give its button back.
    output->answer = korvi::test::RecordingOutput::Answer::Fail;
    pass->share();
    EXPECT_EQ(snack(), u"Impossible de partager le reçu"_s);
    EXPECT_TRUE(pass->shareButton()->isEnabled());
}

} // namespace
} // namespace korvi::customers
