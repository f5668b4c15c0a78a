/*
 * Tests cover the merchant-number cleaner and the mobile-money payment screen reached from
 * checkout. The fixture extends CheckoutTest. Its SetUp writes the shop's settings row and waits
 * until the live settings source holds it, so later checks on a stored number read that row.
 * openMobileMoney puts a product in the cart, chooses a mobile-money method, opens checkout and
 * presses confirm, which leads to the mobile-money screen instead of recording. The tests then
 * save or refuse a merchant number, look at the payment view with its QR symbol, copy and
 * reference, and confirm the sale.
 */
#include "../checkout_test_support.h"

#include "data/repositories/settings/settings_repository.h"
#include "support/qr_decoder.h"
#include "ui/amount_text.h"
#include "ui/qr_view.h"
#include "ui/snack_bar.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace korvi::cashier::test {
namespace {

using namespace Qt::StringLiterals;

// Ordinary, no-break and narrow no-break spaces are dropped, and a single plus is kept only at the
// start, even with spaces after it: "+ 261 34" gives "+26134". Letters, dashes, a plus elsewhere
// or doubled, a plus alone, a blank text, a newline and a tab all give no number.
TEST(MerchantNumber, IsDigitsWithAnOptionalLeadingPlusAndItsSpacesDropped)
{
    const std::pair<QString, std::optional<QString>> cases[] = {
        {u" 0341234567 "_s, u"0341234567"_s},
        {u"+261340000000"_s, u"+261340000000"_s},
        {u"034 12 345 67"_s, u"0341234567"_s},
        {u"+261 34 12 345 67"_s, u"+261341234567"_s},
        {u"034\u00a012\u202f345 67"_s, u"0341234567"_s},
        {u"+ 261 34"_s, u"+26134"_s},
        {u"034 12 ABC 67"_s, std::nullopt},
        {u"034-12-345-67"_s, std::nullopt},
        {u"261 +34"_s, std::nullopt},
        {u"++261"_s, std::nullopt},
        {u"26+1"_s, std::nullopt},
        {u"+"_s, std::nullopt},
        {u"+ "_s, std::nullopt},
        {u"03412a"_s, std::nullopt},
        {u"   "_s, std::nullopt},
        {u"0341234567\n1"_s, std::nullopt},
        {u"034\t12"_s, std::nullopt},
    };
    for (const auto &[typed, expected] : cases)
        EXPECT_EQ(cleanMerchantNumber(typed), expected) << typed.toStdString();
}

class MobileMoneyScreenTest : public CheckoutTest
{
protected:
    void SetUp() override
    {
        // The base SetUp runs first, so the container and cart exist before the settings row is
        // written.
        CheckoutTest::SetUp();
        await(container().settingsRepositoryProvider()->initShop(u"Épicerie Soa"_s));
        settings = container().settingsProvider();
        // The shop's settings may first be read before the row above is written: wait for
        // the row itself, not for any value.
        ASSERT_TRUE(waitUntil([&] { return settings->value().hasValue() && settings->value().value().has_value(); }));
    }

    MobileMoneyScreen *openMobileMoney(const QString &method)
    {
        cart().addProduct(product);
        cart().setPaymentMethod(method);
        // With a mobile-money method chosen, pressing confirm on checkout leads to the
        // mobile-money screen instead of recording a sale.
        router().push(u"/checkout"_s);
        click(u"payment-confirm"_s);
        // qobject_cast gives null if the current screen is of another kind, and callers assert
        // against that.
        return qobject_cast<MobileMoneyScreen *>(router().currentScreen());
    }
    bool showsPaymentView()
    {
        // Waits for the view shown once a number is stored, as opposed to the setup form.
        return waitUntil([&] { return named<QWidget>(u"MobileMoneyView"_s)->isVisible(); });
    }

    // The live settings value: hasValue() tells whether it has loaded, and the inner optional
    // tells whether the settings row exists.
    std::shared_ptr<core::LiveSource<std::optional<data::Setting>>> settings;
};

TEST_F(MobileMoneyScreenTest, TheAdministratorStoresTheNumberThenTheSaleIsConfirmed)
{
    MobileMoneyScreen *screen = openMobileMoney(u"orange"_s);
    ASSERT_NE(screen, nullptr);
    // No Orange Money number is stored yet, so the setup form shows instead of the payment view.
    ASSERT_TRUE(waitUntil([&] { return named<QWidget>(u"mm-setup"_s)->isVisible(); }));
    EXPECT_EQ(textOf(u"mm-setup-title"_s), u"Aucun numéro Orange Money enregistré"_s);
    EXPECT_EQ(named<QLineEdit>(u"mm-number-field"_s)->placeholderText(), u"Votre numéro Orange Money"_s);
    EXPECT_EQ(named<ui::AppTopBar>(u"mm-top-bar"_s)->titleLabel()->text(), u"Paiement Orange Money"_s);
    ui::test::grabForLooking(screen, u"mobile-money-setup"_s);

    // First a blank text, then one with letters; the snack is checked after the second attempt,
    // which must be refused as invalid.
    type(u"mm-number-field"_s, u"   "_s);
    click(u"mm-save-number"_s);
    type(u"mm-number-field"_s, u"034 12 abc"_s);
    click(u"mm-save-number"_s);
    EXPECT_EQ(snack(), l10n::AppLocalizations::of().mmNumberInvalid());
    // The short wait gives any write the save might have started time to reach the settings before
    // the test checks that nothing was stored.
    QTest::qWait(50);
    ASSERT_TRUE(waitUntil([&] { return settings->value().hasValue(); }));
    EXPECT_EQ(settings->value().value()->mmOrange.value_or(QString()), QString()) << "nothing stored";

    // Written in groups, as on a business card.
    named<QLineEdit>(u"mm-number-field"_s)->setText(u"  +261 32 00 000 01 "_s);
    // The spaced number is stored cleaned, "+261 32 00 000 01" becoming "+261320000001", and
    // storing it brings the payment view.
    click(u"mm-save-number"_s);
    ASSERT_TRUE(showsPaymentView()) << "the stored number brings the payment view";
    ASSERT_TRUE(waitUntil([&] { return settings->value().hasValue() && settings->value().value()->mmOrange; }));
    EXPECT_EQ(settings->value().value()->mmOrange, std::optional<QString>(u"+261320000001"_s));
    EXPECT_EQ(snack(), u"Numéro enregistré"_s);
    EXPECT_EQ(textOf(u"mm-number"_s), u"+261320000001"_s);
    // The amount is the one product's price from the fixture.
    EXPECT_EQ(named<ui::AmountText>(u"mm-amount"_s)->amount(), 12500);
    EXPECT_EQ(textOf(u"mm-local-reference"_s), u"20240615-103000"_s);
    ui::test::grabForLooking(screen, u"mobile-money-payment"_s);

    auto *qr = named<ui::QrView>(u"mm-qr"_s);
    // The grabbed symbol is scaled to 600 × 600 before decoding. Exactly one symbol must be found,
    // and it must hold the stored number.
    EXPECT_EQ(korvi::test::decodeQrSymbols(qr->grab().toImage().scaled(600, 600)), QStringList{u"+261320000001"_s});

    click(u"mm-copy"_s);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), u"+261320000001"_s);
    EXPECT_EQ(snack(), u"Numéro copié"_s);

    // Nothing was typed as a reference, so the sale is recorded with the screen's local reference,
    // and without cash received since it is not a cash sale.
    click(u"mm-confirm"_s);
    const auto sale = recordedSale();
    ASSERT_TRUE(sale);
    EXPECT_EQ(sale->sale.paymentMethod, u"orange"_s);
    EXPECT_EQ(sale->sale.paymentReference, std::optional<QString>(u"20240615-103000"_s));
    EXPECT_EQ(sale->sale.cashReceived, std::nullopt);
    EXPECT_FALSE(cart().state().isNotEmpty());
    // The router keeps a single page, so neither checkout page can be gone back to.
    EXPECT_EQ(router().depth(), 1) << "both checkout pages are replaced";
}

TEST_F(MobileMoneyScreenTest, ACashierIsSentToTheAdministratorForTheNumber)
{
    // Signed in as a cashier, the setup form shows the administrator-only notice in place of the
    // number field.
    container().authControllerProvider().setUser(cashier);
    MobileMoneyScreen *screen = openMobileMoney(u"airtel"_s);
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(waitUntil([&] { return named<QWidget>(u"mm-setup"_s)->isVisible(); }));
    EXPECT_TRUE(named<QLabel>(u"mm-admin-only"_s)->isVisible());
    EXPECT_FALSE(named<QLineEdit>(u"mm-number-field"_s)->isVisible());
    ui::test::grabForLooking(screen, u"mobile-money-cashier"_s);

    named<QLineEdit>(u"mm-number-field"_s)->setText(u"0330000000"_s);
    // saveNumber is called directly, past the hidden field, so the screen's own role check is what
    // refuses the number.
    screen->saveNumber();
    EXPECT_EQ(snack(), l10n::AppLocalizations::of().mmNumberAdminOnly());
    QTest::qWait(50);
    // No waiting is needed here, since SetUp already waited for the row; nothing must have been
    // written for Airtel.
    ASSERT_TRUE(settings->value().hasValue() && settings->value().value().has_value());
    EXPECT_EQ(settings->value().value()->mmAirtel.value_or(QString()), QString());
}

// Given less height than its cards need (a message at the bottom of a small window),
// the page scrolls: the symbol keeps its caption under it, and the reference being typed
// and "J'ai reçu le paiement" stay in sight.
TEST_F(MobileMoneyScreenTest, WithLessHeightThePageScrollsAndNothingIsLaidOverTheSymbol)
{
    // A number is stored beforehand, so the screen opens straight on the payment view.
    await(container().settingsRepositoryProvider()->updateMobileMoneyNumber(u"mvola"_s, u"0340000000"_s));
    MobileMoneyScreen *screen = openMobileMoney(u"mvola"_s);
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(showsPaymentView());
    auto *reference = named<QLineEdit>(u"mm-reference"_s);
    // The reference field takes focus first, and the checks below require it to stay whole in
    // sight.
    reference->setFocus();
    ASSERT_TRUE(waitUntil([&] { return reference->hasFocus(); }));

    // Room for the cards, and no more once a message takes its strip at the bottom.
    QWidget *view = router().view();
    // The resize is waited for, so the layout below is measured at 720 pixels high.
    view->resize(900, 720);
    ASSERT_TRUE(waitUntil([&] { return view->height() == 720; }));
    // A snack bar shown from the reference field takes a strip at the bottom of the view and
    // leaves less height for the cards.
    ui::SnackBar::showMessage(reference, u"Aucun produit trouvé pour le code 5901234123457"_s);
    QTest::qWait(100);
    auto *qr = named<ui::QrView>(u"mm-qr"_s);

    // Maps a widget's rectangle into the view's coordinates, so widgets with different parents can
    // be compared.
    const auto inView = [view](const QWidget *widget) {
        return QRect(widget->mapTo(view, QPoint(0, 0)), widget->size());
    };
    const QRect symbol = inView(qr);
    EXPECT_EQ(qr->size(), QSize(150, 150));
    // No visible label next to the symbol overlaps the 150 × 150 symbol.
    for (QLabel *label : qr->parentWidget()->findChildren<QLabel *>()) {
        if (!label->isVisible())
            continue;
        EXPECT_FALSE(inView(label).intersects(symbol)) << label->text().toStdString() << " lies over the symbol";
    }
    ui::SnackBar *message = ui::SnackBar::current(view);
    ASSERT_NE(message, nullptr);
    const QRect strip = inView(message);
    for (QWidget *shown : {static_cast<QWidget *>(reference), named<QWidget>(u"mm-confirm"_s)}) {
        EXPECT_TRUE(view->rect().contains(inView(shown))) << shown->objectName().toStdString();
        // A visible region whose bounding rectangle equals the whole rectangle means no scroll
        // area or parent clips the widget.
        EXPECT_EQ(shown->visibleRegion().boundingRect(), shown->rect()) << shown->objectName().toStdString()
                                                                       << " is whole in sight";
        // Neither the reference field nor the confirm button lies under the snack bar's strip.
        EXPECT_FALSE(inView(shown).intersects(strip)) << shown->objectName().toStdString();
    }
    ui::test::grabForLooking(screen, u"mobile-money-short"_s);
}

TEST_F(MobileMoneyScreenTest, ATypedReferenceIsRecordedTrimmedAndADoubleClickRecordsOnce)
{
    await(container().settingsRepositoryProvider()->updateMobileMoneyNumber(u"mvola"_s, u"0340000000"_s));
    HeldAnswer gate;
    // The gate counts how often the screen asks whether a sale may start, and holds each answer
    // until released. The test releases it twice: once for the ask before recording and once for
    // the ask after recording.
    hooks.canStartWebSale = [&gate] { return gate.take(); };
    MobileMoneyScreen *screen = openMobileMoney(u"mvola"_s);
    ASSERT_TRUE(showsPaymentView());
    // The spaces around the typed reference are trimmed from the recorded reference.
    type(u"mm-reference"_s, u"  MP240615.1030.A12345 "_s);
    click(u"mm-confirm"_s);
    EXPECT_TRUE(screen->isBusy());
    // A second confirmation while the screen is busy asks nothing more: the count stays at one.
    screen->confirmReceived();
    EXPECT_EQ(gate.asked(), 1);
    gate.release();
    ASSERT_TRUE(waitUntil([&] { return gate.asked() == 2; }));
    gate.release();
    const auto sale = recordedSale();
    ASSERT_TRUE(sale);
    EXPECT_EQ(sale->sale.paymentReference, std::optional<QString>(u"MP240615.1030.A12345"_s));
    // Only one sale is recorded despite the double confirmation.
    EXPECT_EQ(salesCount(), 1);
}

} // namespace
} // namespace korvi::cashier::test
