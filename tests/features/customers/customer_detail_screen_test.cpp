/*
 * Tests the customer detail screen reached through the router at /customers/<id>. The screen shows
 * the debt, loyalty tier, unpaid sales with due dates and past payments. Its collection sheet
 * records payments through the sales repository. Shared helpers from the customers fixture create
 * customers and credit sales and find widgets by name. One parameterised suite builds a collection
 * sheet on its own from two sales to see when a refusal message goes away. Another types many
 * kinds of number text into the amount field.
 */
#include "customers_test_support.h"

#include "core/loyalty/loyalty_card.h"
#include "data/repositories/cash/cash_session_repository.h"
#include "features/customers/collect_payment_sheet.h"
#include "features/customers/customer_detail_screen.h"
#include "support/pdf_file.h"
#include "support/typed_numbers.h"
#include "ui/app_colors.h"
#include "ui/app_top_bar.h"
#include "ui/confirm_dialog.h"
#include "ui/elided_label.h"

namespace korvi::customers {
namespace {

using namespace Qt::StringLiterals;
using korvi::test::await;
using korvi::test::waitUntil;

class CustomerDetailTest : public korvi::test::CustomersFixture
{
protected:
    CustomerDetailScreen *openDetail(const QString &id)
    {
        // EXPECT rather than ASSERT, since a helper that returns a value cannot use ASSERT; a null
        // screen then fails the caller's next step.
        auto *screen = open<CustomerDetailScreen>(u"/customers/"_s + id);
        EXPECT_NE(screen, nullptr);
        return screen;
    }

    QString title(CustomerDetailScreen *screen)
    {
        // The title comes from the screen's top bar label, which shows the customer's name once
        // loaded.
        return screen->findChild<ui::AppTopBar *>()->titleLabel()->text();
    }

    // Opens the collection sheet from "Encaisser".
    CollectPaymentSheet *startCollection(CustomerDetailScreen *screen)
    {
        // The collect button enables only once a debt has loaded, so the helper waits before
        // clicking.
        EXPECT_TRUE(waitUntil([&] { return screen->collectButton()->isEnabled(); }));
        QTest::mouseClick(screen->collectButton(), Qt::LeftButton);
        return sheet<CollectPaymentSheet>();
    }

    QList<data::SalePayment> paymentsOf(const QString &saleId)
    {
        return await(container().salesRepositoryProvider()->paymentsForSale(saleId));
    }
};

TEST_F(CustomerDetailTest, ACustomerWithoutCreditIsUpToDateAndCannotBeCollected)
{
    const data::Customer soa = addCustomer(u"Soa"_s);
    CustomerDetailScreen *screen = openDetail(soa.id);
    EXPECT_TRUE(waitUntil([&] { return title(screen) == u"Soa"_s; }));
    EXPECT_FALSE(named<QWidget>(u"customer-call"_s, 200)) << "no phone, no call";
    EXPECT_EQ(textOf(u"customer-debt"_s), u"0 Ar"_s);
    // With nothing owed, collecting is impossible and the button stays disabled.
    EXPECT_FALSE(screen->collectButton()->isEnabled());
    EXPECT_EQ(textOf(u"customer-up-to-date"_s), u"Ce client est à jour."_s);
    EXPECT_EQ(textOf(u"customer-no-payment"_s), u"Aucun versement pour l'instant."_s);
    EXPECT_EQ(textOf(u"customer-no-purchase"_s), u"Aucune vente ce jour"_s);
    // No tier is configured, so the loyalty section is absent while the card button remains.
    EXPECT_FALSE(named<QWidget>(u"customer-loyalty"_s, 200)) << "no tier configured: no loyalty section";
    EXPECT_NE(named<QPushButton>(u"customer-loyalty-card"_s), nullptr);
}

TEST_F(CustomerDetailTest, AnUnknownIdStillShowsTheScreenWithoutItsActions)
{
    CustomerDetailScreen *screen = openDetail(u"nobody"_s);
    // For an id that matches no customer, the title falls back to "Clients", and collecting and
    // the card are unavailable.
    EXPECT_EQ(title(screen), u"Clients"_s);
    EXPECT_FALSE(screen->collectButton()->isEnabled());
    EXPECT_FALSE(named<QWidget>(u"customer-loyalty-card"_s, 200));
    // The router holds two screens: the one below and this detail screen. Alt+Left pops back to
    // one.
    ASSERT_EQ(router().depth(), 2);
    QTest::keyClick(screen, Qt::Key_Left, Qt::AltModifier);
    EXPECT_TRUE(waitUntil([&] { return router().depth() == 1; })) << "Alt+Left goes back";
}

TEST_F(CustomerDetailTest, LoyaltyShowsTheTierReachedAndWhatTheNextOneNeeds)
{
    const data::Customer rabe = addCustomer(u"Rabe"_s, u"034 12 345 67"_s);
    // The third value of each tier is a discount in hundredths of a percent: 200 shows as 2 % and
    // 500 as 5 %.
    setTiers({core::LoyaltyTier{u"Bronze"_s, 100000, 200}, core::LoyaltyTier{u"Argent"_s, 300000, 500}});
    sellTo(rabe.id, 250000, 3, 0, u"cash"_s);
    CustomerDetailScreen *screen = openDetail(rabe.id);
    // 250 000 Ar spent passes Bronze's 100 000. Argent needs 300 000 − 250 000 = 50 000 more, the
    // amount shown on the next line.
    ASSERT_TRUE(waitUntil([&] { return textOf(u"customer-tier"_s) == u"Bronze · \u22122 %"_s; }));
    EXPECT_EQ(textOf(u"customer-next-tier"_s), u"Encore 50 000 Ar pour passer Argent"_s);
    EXPECT_EQ(textOf(u"customer-spent"_s), u"Total dépensé : 250 000 Ar"_s);
    EXPECT_EQ(screen->tierLabel(), u"Bronze · \u22122 %"_s);
    EXPECT_EQ(screen->findChild<ui::AppTopBar *>()->subtitleLabel()->text(), u"034 12 345 67"_s);
    grab(u"customer-detail-loyalty"_s);

    // Exactly 50 000 more brings the total to 300 000. That is the Argent threshold, and no higher
    // tier exists, so the next-tier line goes.
    sellTo(rabe.id, 50000, 0, 0, u"cash"_s);
    ASSERT_TRUE(waitUntil([&] { return textOf(u"customer-tier"_s) == u"Argent · \u22125 %"_s; }))
        << "spending exactly the threshold reaches the tier";
    EXPECT_FALSE(named<QWidget>(u"customer-next-tier"_s, 200));
}

TEST_F(CustomerDetailTest, SalesToPayShowDueDatesRemaindersAndOverpayment)
{
    const data::Customer rabe = addCustomer(u"Rabe"_s);
    const QDateTime now = container().clockProvider()();
    const data::Sale late = sellTo(rabe.id, 30000, 10, 10000, u"credit"_s, QDateTime(QDate(2024, 3, 3), QTime(9, 0)));
    // A sale due in five days, shown in violet; the sale due at the earlier fixed date is past due
    // and shown in red.
    const data::Sale coming = sellTo(rabe.id, 20000, 2, 0, u"credit"_s, now.addDays(5));
    const data::Sale over = sellTo(rabe.id, 5000, 1, 1000);
    // The overpaid sale's payment is raised to 7000 on a 5000 sale.
    sql(u"UPDATE sale_payments SET amount = 7000 WHERE sale_id = ?"_s, {over.id});
    const data::Sale settled = sellTo(rabe.id, 5000, 1);
    // This payment settles the sale in full, so it drops out of the unpaid list while its payment
    // row remains.
    await(container().salesRepositoryProvider()->recordCustomerPayment(5000, user.id, rabe.id, u"cash"_s, std::nullopt,
                                                                      settled.id, std::nullopt));
    CustomerDetailScreen *screen = openDetail(rabe.id);
    // Debt: late owes 30 000 − 10 000 = 20 000, coming owes 20 000, and the overpaid and settled
    // sales add nothing, giving 40 000.
    ASSERT_TRUE(waitUntil([&] { return screen->debt() == 40000; })) << "the overpaid sale adds nothing";
    EXPECT_EQ(textOf(u"customer-due-"_s + late.id), u"Échéance le 03/03/2024"_s);
    EXPECT_EQ(named<QLabel>(u"customer-due-"_s + late.id)->palette().color(QPalette::WindowText), ui::colors::dangerRed);
    EXPECT_EQ(named<QLabel>(u"customer-due-"_s + coming.id)->palette().color(QPalette::WindowText),
              ui::colors::brandViolet);
    EXPECT_EQ(textOf(u"customer-remaining-"_s + late.id), u"20 000 Ar"_s);
    EXPECT_EQ(textOf(u"customer-overpaid-"_s + over.id), u"TROP PAYÉ"_s);
    EXPECT_EQ(textOf(u"customer-debt"_s), u"40 000 Ar"_s);
    EXPECT_FALSE(named<QWidget>(u"customer-unpaid-"_s + settled.id, 200)) << "a sale paid in full leaves the list";
    EXPECT_NE(named<QWidget>(u"customer-payment-"_s + paymentsOf(settled.id).first().id), nullptr)
        << "its payment stays";
    grab(u"customer-detail-debts"_s);
}

TEST_F(CustomerDetailTest, TheSheetRefusesWhatTheChosenSaleCannotTake)
{
    const data::Customer rabe = addCustomer(u"Rabe"_s);
    const data::Sale a = sellTo(rabe.id, 30000, 5);
    const data::Sale b = sellTo(rabe.id, 20000, 4);
    // Paid in full just below, so the sheet must not offer it.
    const data::Sale settled = sellTo(rabe.id, 1000, 3, 0);
    await(container().salesRepositoryProvider()->recordCustomerPayment(1000, user.id, rabe.id, u"cash"_s, std::nullopt,
                                                                      settled.id, std::nullopt));
    CustomerDetailScreen *screen = openDetail(rabe.id);
    CollectPaymentSheet *collect = startCollection(screen);
    ASSERT_NE(collect, nullptr);
    EXPECT_TRUE(waitUntil([&] { return collect->amountField()->hasFocus(); }));
    // Sales a and b owe 30 000 + 20 000 = 50 000.
    EXPECT_EQ(textOf(u"collect-debt"_s), u"Reste dû : 50 000 Ar"_s);
    EXPECT_EQ(collect->saleButton(settled.id), nullptr) << "a paid sale is not offered";

    // Each refusal in the sheet's one error box, whatever it is about.
    struct Case
    {
        const char *name;
        std::optional<QString> sale;
        QString amount;
        QString error;
    } cases[] = {
        {"no sale chosen", std::nullopt, u"5000"_s, u"Sélectionnez d’abord la facture à encaisser."_s},
        {"empty amount", b.id, QString(), u"Indiquez un montant supérieur à zéro."_s},
        {"more than B owes", b.id, u"25000"_s, u"Ce client ne doit que 20 000 Ar."_s},
    };
    for (const Case &c : cases) {
        if (c.sale)
            QTest::mouseClick(collect->saleButton(*c.sale), Qt::LeftButton);
        collect->amountField()->setText(c.amount);
        QTest::mouseClick(collect->submitButton(), Qt::LeftButton);
        EXPECT_EQ(collect->errorLabel()->text(), c.error) << c.name;
        EXPECT_TRUE(collect->errorLabel()->isVisible()) << c.name;
    }
    grab(u"collect-sheet-refused"_s);
    // Only the payment that settled `settled` exists, so none of the refusals wrote anything.
    EXPECT_EQ(paymentRows(), 1);
    (void)a;
}

// What the user does after a refusal of the collection sheet, and whether the refusal
// goes: choosing a sale or changing the amount mends what it was about, choosing a
// method does not.
struct AfterRefusal
{
    const char *name;
    // The refusal: the sale chosen first (none: no sale) and the amount typed.
    std::optional<QString> sale;
    QString amount;
    QString refusal;
    std::function<void(CollectPaymentSheet *)> act;
    // Whether the refusal should be gone after `act` has run.
    bool cleared;
};

// Lets gtest print a case by its name in failure messages instead of its bytes.
void PrintTo(const AfterRefusal &c, std::ostream *os)
{
    *os << c.name;
}

class CollectRefusalClearedTest : public ::testing::TestWithParam<AfterRefusal>
{
protected:
    // Sale A owes 30 000 Ar, sale B 20 000 Ar.
    CollectPaymentSheet sheet{{{.saleId = u"A"_s, .receiptNumber = 1, .total = 30000},
                               {.saleId = u"B"_s, .receiptNumber = 2, .total = 20000}}};
};

const QString kNoSale = u"Sélectionnez d’abord la facture à encaisser."_s;
const QString kMoreThanB = u"Ce client ne doit que 20 000 Ar."_s;

// The refusals that show in `sheet`.
QStringList shownRefusals(const CollectPaymentSheet &sheet)
{
    QStringList shown;
    for (const QLabel *label : sheet.findChildren<QLabel *>()) {
        if (label->isVisible() && (label->text() == kNoSale || label->text() == kMoreThanB))
            shown.append(label->text());
    }
    return shown;
}

TEST_P(CollectRefusalClearedTest, TheOneErrorGoesWhenWhatItBlamedIsMended)
{
    const AfterRefusal &c = GetParam();
    // The sheet must be shown and active for visibility checks and clicks to behave.
    ASSERT_TRUE(ui::test::showActive(&sheet, QSize(640, 640)));
    if (c.sale)
        QTest::mouseClick(sheet.saleButton(*c.sale), Qt::LeftButton);
    sheet.amountField()->setText(c.amount);
    QTest::mouseClick(sheet.submitButton(), Qt::LeftButton);
    // The refusal is checked to appear exactly once before the action that may clear it.
    ASSERT_EQ(shownRefusals(sheet), QStringList{c.refusal});

    c.act(&sheet);
    EXPECT_EQ(shownRefusals(sheet), c.cleared ? QStringList() : QStringList{c.refusal});
}

const auto chooseA = [](CollectPaymentSheet *sheet) { QTest::mouseClick(sheet->saleButton(u"A"_s), Qt::LeftButton); };
// Appending a digit changes "5000" to "50000" and counts as editing the amount.
const auto typeADigit = [](CollectPaymentSheet *sheet) { QTest::keyClicks(sheet->amountField(), u"0"_s); };
// Erasing a digit turns "25000" into "2500", which also edits the amount.
const auto eraseADigit = [](CollectPaymentSheet *sheet) { QTest::keyClick(sheet->amountField(), Qt::Key_Backspace); };
const auto chooseMVola
    = [](CollectPaymentSheet *sheet) { QTest::mouseClick(sheet->methodButton(u"mvola"_s), Qt::LeftButton); };

INSTANTIATE_TEST_SUITE_P(
    Customers, CollectRefusalClearedTest,
    ::testing::Values(AfterRefusal{"NoSaleThenASaleChosen", std::nullopt, u"5000"_s, kNoSale, chooseA, true},
                      AfterRefusal{"NoSaleThenADigitTyped", std::nullopt, u"5000"_s, kNoSale, typeADigit, true},
                      AfterRefusal{"NoSaleThenADigitErased", std::nullopt, u"5000"_s, kNoSale, eraseADigit, true},
                      AfterRefusal{"NoSaleThenAMethodChosen", std::nullopt, u"5000"_s, kNoSale, chooseMVola, false},
                      AfterRefusal{"TooMuchThenAnotherSaleChosen", u"B"_s, u"25000"_s, kMoreThanB, chooseA, true},
                      AfterRefusal{"TooMuchThenADigitErased", u"B"_s, u"25000"_s, kMoreThanB, eraseADigit, true},
                      AfterRefusal{"TooMuchThenAMethodChosen", u"B"_s, u"25000"_s, kMoreThanB, chooseMVola, false}),
    [](const ::testing::TestParamInfo<AfterRefusal> &caseInfo) { return std::string(caseInfo.param.name); });

class CollectAmountEntryTest
    : public CustomerDetailTest
    , public korvi::test::TypedNumberParams
{
};

// The amount box once dropped all but digits, so "1e30" collected 130 Ar.
TEST_P(CollectAmountEntryTest, ATextThatIsNoWholeAmountIsRefusedWithItsMessageAndNothingIsCollected)
{
    // Each parameter pairs a typed number with the way it is entered into the field.
    const auto &[number, entry] = GetParam();
    const data::Customer rabe = addCustomer(u"Rabe"_s);
    // A large sale, so every amount the cases accept fits within what it owes.
    const data::Sale sale = sellTo(rabe.id, 2000000);
    CollectPaymentSheet *collect = startCollection(openDetail(rabe.id));
    ASSERT_NE(collect, nullptr);
    QTest::mouseClick(collect->saleButton(sale.id), Qt::LeftButton);
    korvi::test::enterText(collect->amountField(), number.typed(), entry);
    // The field keeps every character typed; any judgment of the text happens on submit.
    EXPECT_EQ(collect->amountField()->text(), number.typed()) << "nothing typed is dropped";
    QTest::mouseClick(collect->submitButton(), Qt::LeftButton);
    // Cases that are no whole amount name their refusal message, and nothing must be written for
    // them. The other cases record exactly their value.
    if (const std::optional<QString> refusal = number.amountRefusal()) {
        EXPECT_EQ(collect->errorLabel()->text(), *refusal);
        EXPECT_TRUE(collect->errorLabel()->isVisible());
        EXPECT_EQ(paymentRows(), 0);
    } else {
        ASSERT_NE(surface<ui::ConfirmDialog>(), nullptr);
        const QList<data::SalePayment> rows = paymentsOf(sale.id);
        ASSERT_EQ(rows.size(), 1);
        EXPECT_EQ(rows[0].amount, number.value);
    }
}

// The same test runs over two case sets, each under its own prefix.
INSTANTIATE_TEST_SUITE_P(Texts, CollectAmountEntryTest, korvi::test::typedNumberCases(), korvi::test::typedNumberName);
INSTANTIATE_TEST_SUITE_P(WrittenAmountsTest, CollectAmountEntryTest, korvi::test::writtenAmountCases(),
                         korvi::test::typedNumberName);

TEST_F(CustomerDetailTest, ACollectionIsRecordedOnceConfirmedAndItsReceiptShared)
{
    const data::Customer rabe = addCustomer(u"Rabe"_s);
    sellTo(rabe.id, 30000, 5);
    const data::Sale b = sellTo(rabe.id, 20000, 4);
    CustomerDetailScreen *screen = openDetail(rabe.id);
    CollectPaymentSheet *collect = startCollection(screen);
    ASSERT_NE(collect, nullptr);
    QTest::mouseClick(collect->saleButton(b.id), Qt::LeftButton);
    QTest::keyClicks(collect->amountField(), u"20000"_s);
    QTest::mouseClick(collect->methodButton(u"mvola"_s), Qt::LeftButton);
    // Choosing the other method reveals a reference field; choosing cash hides it again.
    EXPECT_TRUE(collect->referenceField()->isVisible());
    QTest::keyClicks(collect->referenceField(), u" MP-42 "_s);
    QTest::mouseClick(collect->methodButton(u"cash"_s), Qt::LeftButton);
    EXPECT_FALSE(collect->referenceField()->isVisible());
    grab(u"collect-sheet"_s);
    // Two presses: the first closes the sheet, the second records nothing more.
    collect->submit();
    // The first call closes the sheet, so the second one must not record a second payment.
    collect->submit();

    auto *dialog = surface<ui::ConfirmDialog>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->titleLabel()->text(), u"Versement enregistré"_s);
    // Paying 20 000 on receipt n°2 leaves 50 000 − 20 000 = 30 000 owed.
    EXPECT_EQ(dialog->messageLabel()->text(), u"Versement de 20 000 Ar enregistré.\nReçu n°2 : 20 000 Ar\n"
                                              u"Reste dû après ce versement : 30 000 Ar"_s);
    grab(u"collect-confirmation"_s);
    const QList<data::SalePayment> rows = paymentsOf(b.id);
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0].amount, 20000);
    EXPECT_EQ(rows[0].method, u"cash"_s);
    // The reference typed before switching back to cash is stored, trimmed of its blanks.
    EXPECT_EQ(rows[0].reference, u"MP-42"_s) << "the reference stays when another method is chosen";
    EXPECT_EQ(rows[0].sessionId, std::nullopt) << "no cash session open";
    EXPECT_EQ(rows[0].cashierId, user.id);
    ASSERT_TRUE(waitUntil([&] { return screen->debt() == 30000; }));

    // Confirming shares the payment receipt as "versement.pdf" through the fixture's output.
    QTest::mouseClick(dialog->confirmButton(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return output->shared.size() == 1; }));
    EXPECT_EQ(output->shared[0].fileName, u"versement.pdf"_s);
    const QString text = korvi::test::PdfFile(output->shared[0].pdf).text();
    for (const QString &expected : {u"Korvi+"_s, u"REÇU DE VERSEMENT"_s, u"Rabe"_s, u"20 000 Ar"_s, u"Espèces"_s,
                                    u"Reçu n°2 : 20 000 Ar"_s, u"30 000 Ar"_s, u"Patron"_s, u"Merci de votre visite !"_s})
        EXPECT_TRUE(text.contains(expected)) << expected.toStdString() << "\n" << text.toStdString();
    EXPECT_FALSE(screen->isBusy());
}

TEST_F(CustomerDetailTest, ARefusedPaymentShowsItsReasonAndWritesNothing)
{
    const data::Customer rabe = addCustomer(u"Rabe"_s);
    const data::Sale sale = sellTo(rabe.id, 20000, 4);
    CustomerDetailScreen *screen = openDetail(rabe.id);
    CollectPaymentSheet *collect = startCollection(screen);
    ASSERT_NE(collect, nullptr);
    QTest::mouseClick(collect->saleButton(sale.id), Qt::LeftButton);
    QTest::keyClicks(collect->amountField(), u"15000"_s);
    // Meanwhile another device took most of it.
    await(container().salesRepositoryProvider()->recordCustomerPayment(10000, user.id, rabe.id, u"cash"_s,
                                                                      std::nullopt, sale.id, std::nullopt));
    QTest::mouseClick(collect->submitButton(), Qt::LeftButton);
    EXPECT_EQ(snack(), u"Ce montant dépasse ce que le client doit encore sur cette vente."_s);
    // Only the payment recorded just above exists.
    EXPECT_EQ(paymentRows(), 1);
    EXPECT_FALSE(screen->isBusy());
    EXPECT_TRUE(screen->collectButton()->isEnabled());
    EXPECT_EQ(surface<ui::ConfirmDialog>(), nullptr);
}

TEST_F(CustomerDetailTest, TheSameCollectionHandedInTwiceIsRecordedOnceWithTheOpenSession)
{
    const data::Customer rabe = addCustomer(u"Rabe"_s);
    const data::Sale sale = sellTo(rabe.id, 20000, 4);
    const data::CashSession session = await(container().cashSessionRepositoryProvider()->openSession(user.name, 0, user.id));
    CustomerDetailScreen *screen = openDetail(rabe.id);
    ASSERT_TRUE(waitUntil([&] { return screen->debt() == 20000; }));
    const auto open = container().openSessionProvider();
    // Waits until the open session has reached the container's source, so the payment picks it up.
    ASSERT_TRUE(waitUntil([&] { return open->value().hasValue() && open->value().value().has_value(); }));
    // The payment carries a fixed id, "collection-7". Recording it twice must leave a single row
    // with that id.
    const CollectedPayment payment{5000, u"orange"_s, std::nullopt, sale.id, u"collection-7"_s};
    const auto live = container().salesRepositoryProvider()->watchUnpaidSales(rabe.id);
    // record takes the unpaid sales as they stand, read here from the live source.
    const QList<core::UnpaidSale> unpaid = korvi::test::awaitValue(*live);
    screen->record(payment, unpaid);
    screen->record(payment, unpaid);
    ASSERT_NE(surface<ui::ConfirmDialog>(), nullptr);
    const QList<data::SalePayment> rows = paymentsOf(sale.id);
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0].id, u"collection-7"_s);
    // The row is tied to the session that was open when it was recorded.
    EXPECT_EQ(rows[0].sessionId, session.id);
}

} // namespace
} // namespace korvi::customers
