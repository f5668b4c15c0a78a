/*
 * GoogleTest cases for the stock entry and exit forms, opened by route through the shared
 * stock-screen fixture, with the product id passed in the query. Each test fills the view's fields
 * with key clicks and saves. It then checks one of two outcomes: a refusal shown under the field
 * at fault with nothing written, or the snack message, the route change, and the stock and
 * movement rows read back from the repositories. Parameterised suites cover the quantity step
 * buttons, the entry's refusals and the unit-cost parsing of typed numbers. Dates follow the
 * fixture's clock, which reads 15/06/2024 10:30.
 */
#include "features/stock/entry_exit/stock_entry_screen.h"
#include "features/stock/entry_exit/stock_exit_screen.h"
#include "support/stock_screen_fixture.h"
#include "support/typed_numbers.h"
#include "ui/app_top_bar.h"
#include "ui/choice_chip.h"
#include "ui/date_picker_dialog.h"
#include "ui/elided_label.h"

#include <QCalendarWidget>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

#include <gtest/gtest.h>

namespace korvi::stock {
namespace {

using korvi::test::await;
using korvi::test::waitUntil;

class StockFormTest : public korvi::test::StockScreenFixture
{
protected:
    static void type(QLineEdit *field, const QString &text)
    {
        // Clearing first makes the typed text replace the field's content instead of extending it;
        // keyClicks passes each character through the field's own key handling.
        field->clear();
        QTest::keyClicks(field, text);
    }

    // Saves and waits until the recording, if one started, is over (a screen that
    // recorded closes).
    void save(StockMoveScreen *screen)
    {
        // A screen that records closes and may be deleted, so the QPointer lets the wait end
        // either when the screen is gone or when it is no longer busy.
        const QPointer<StockMoveScreen> shown(screen);
        click(screen->view()->saveButton());
        ASSERT_TRUE(waitUntil([shown] { return !shown || !shown->isBusy(); }));
    }

    // True once the router has moved away from the given location, false if waitUntil gives up
    // while it still shows it.
    bool left(const char *location) { return waitUntil([&] { return router().location() != QLatin1String(location); }); }
};

TEST_F(StockFormTest, AnEntryOfTwoAndAHalfAtACostRaisesTheStockAndWritesTheMovement)
{
    const data::Product rice = addProduct(QStringLiteral("Riz"), 4000, 900);
    // The productId query preselects Riz, so the name and current-stock labels fill in once the
    // product loads.
    auto *screen = open<StockEntryScreen>(QStringLiteral("/stock/entry?productId=") + rice.id);
    ASSERT_NE(screen, nullptr);
    StockEntryView *view = screen->view();
    ASSERT_TRUE(waitUntil([view] { return view->productNameLabel()->text() == QStringLiteral("Riz"); }));
    // The stock of 4 000 thousandths shows as 4.
    EXPECT_EQ(view->productStockLabel()->text(), QStringLiteral("Stock actuel : 4"));
    EXPECT_EQ(view->dateLabel()->text(), QStringLiteral("15/06/2024"));
    EXPECT_EQ(view->topBar()->titleLabel()->text(), QStringLiteral("Nouvelle entrée de stock"));

    // The comma is the decimal separator: 2,5 added to 4 gives the 6,5 units shown in the
    // after-box.
    type(view->quantityField(), QStringLiteral("2,5"));
    EXPECT_TRUE(view->stockAfterBox()->isVisible());
    EXPECT_EQ(view->stockAfterLabel()->text(), QStringLiteral("6,5 unités"));
    // The spaces around the supplier are trimmed before recording, as the stored supplier shows.
    type(view->supplierField(), QStringLiteral("  Grossiste Analakely "));
    type(view->unitCostField(), QStringLiteral("1200"));
    grab(QStringLiteral("stock_entry_filled"));
    save(screen);

    EXPECT_EQ(snack(), QStringLiteral("Stock mis à jour"));
    EXPECT_TRUE(left("/stock/entry"));
    // 4 000 + 2 500 = 6 500 thousandths, and the entry's unit cost of 1 200 replaces the product's
    // purchase price of 900.
    EXPECT_EQ(stockOf(rice.id), 6500);
    EXPECT_EQ(await(container().productsRepositoryProvider()->getById(rice.id))->purchasePrice, 1200);
    const data::StockMovement entry = movements().first();
    EXPECT_EQ(entry.type, QStringLiteral("entry"));
    EXPECT_EQ(entry.qtyMilli, 2500);
    EXPECT_EQ(entry.unitCost, 1200);
    EXPECT_EQ(entry.supplier, QStringLiteral("Grossiste Analakely"));
    EXPECT_EQ(entry.createdBy, user.id);
    // With no date picked, the movement takes the clock's date and time.
    EXPECT_EQ(entry.occurredAt, QDateTime(QDate(2024, 6, 15), QTime(10, 30)));
}

struct StepCase
{
    // Used as the suffix of the generated test name.
    const char *name;
    QString typed;
    // Only the sign matters: above zero clicks plus, otherwise minus.
    int step;
    QString expected;
};

class StockStepTest : public StockFormTest, public ::testing::WithParamInterface<StepCase>
{
};

// Each click moves by one unit: an empty field plus one gives 1, 0,5 minus one stops at 0, 2,5
// plus one keeps its decimal as 3,5, 1 000 000 goes no higher, and "abc" minus one gives 0.
TEST_P(StockStepTest, StepsMoveByOneUnitWithinTheirBounds)
{
    auto *screen = open<StockEntryScreen>(QStringLiteral("/stock/entry"));
    ASSERT_NE(screen, nullptr);
    type(screen->view()->quantityField(), GetParam().typed);
    click(screen->findChild<QAbstractButton *>(GetParam().step > 0 ? QStringLiteral("stock-form-plus")
                                                                    : QStringLiteral("stock-form-minus")));
    EXPECT_EQ(screen->view()->quantityField()->text(), GetParam().expected);
}

// The last argument names each instance after its case, for example
// Steps/StockStepTest.StepsMoveByOneUnitWithinTheirBounds/HalfMinus.
INSTANTIATE_TEST_SUITE_P(Steps, StockStepTest,
                         ::testing::Values(StepCase{"EmptyPlus", QString(), +1, QStringLiteral("1")},
                                           StepCase{"HalfMinus", QStringLiteral("0,5"), -1, QStringLiteral("0")},
                                           StepCase{"DecimalPlus", QStringLiteral("2,5"), +1, QStringLiteral("3,5")},
                                           StepCase{"AtTheTop", QStringLiteral("1000000"), +1,
                                                    QStringLiteral("1000000")},
                                           StepCase{"UnreadableMinus", QStringLiteral("abc"), -1, QStringLiteral("0")}),
                         [](const auto &param) { return std::string(param.param.name); });

// What the entry refuses, with the message under the field at fault; nothing is written.
struct RefusalCase
{
    const char *name;
    QString quantity;
    QString unitCost;
    // objectName of the label expected to show the message, looked up with findChild after saving.
    const char *errorLabel;
    QString message;
};

class StockEntryRefusalTest : public StockFormTest, public ::testing::WithParamInterface<RefusalCase>
{
};

TEST_P(StockEntryRefusalTest, RefusesWithAMessageAndRecordsNothing)
{
    const RefusalCase &c = GetParam();
    const data::Product rice = addProduct(QStringLiteral("Riz"), 4000, 900);
    // The movement count taken before opening lets the test prove the refused save wrote no row,
    // and the stock kept at 4 000 proves the product was untouched.
    const qsizetype before = movements().size();
    auto *screen = open<StockEntryScreen>(QStringLiteral("/stock/entry?productId=") + rice.id);
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(waitUntil([&] { return screen->view()->productStockLabel()->isVisible(); }));
    type(screen->view()->quantityField(), c.quantity);
    type(screen->view()->unitCostField(), c.unitCost);
    save(screen);
    auto *error = screen->findChild<QLabel *>(QString::fromLatin1(c.errorLabel));
    ASSERT_NE(error, nullptr);
    EXPECT_TRUE(error->isVisible());
    EXPECT_EQ(error->text(), c.message);
    // Staying on the same route shows that the refused screen did not close.
    EXPECT_EQ(router().location(), QStringLiteral("/stock/entry?productId=") + rice.id);
    EXPECT_EQ(movements().size(), before);
    EXPECT_EQ(stockOf(rice.id), 4000);
}

const QString kBadQuantity = QStringLiteral("Entrez une quantité valide (≥ 0)");
const QString kBadCost = QStringLiteral("Entrez un montant valide (≥ 0)");

// Zero, an empty field and 0,0004, below one thousandth, are refused as quantities. The cost must
// be a whole amount of zero or more, so 1500.5 and -300 fail. 1 000 001 units and costs past 10^12
// Ar, whether just above it or a 16-digit number, hit the upper bounds named in the messages.
INSTANTIATE_TEST_SUITE_P(
    Refusals, StockEntryRefusalTest,
    ::testing::Values(
        RefusalCase{"Zero", QStringLiteral("0"), QString(), "stock-form-quantity-error", kBadQuantity},
        RefusalCase{"Empty", QString(), QString(), "stock-form-quantity-error", kBadQuantity},
        RefusalCase{"TinyQuantity", QStringLiteral("0,0004"), QString(), "stock-form-quantity-error", kBadQuantity},
        RefusalCase{"DecimalCost", QStringLiteral("2"), QStringLiteral("1500.5"), "stock-form-unit-cost-error",
                    kBadCost},
        RefusalCase{"NegativeCost", QStringLiteral("2"), QStringLiteral("-300"), "stock-form-unit-cost-error",
                    kBadCost},
        RefusalCase{"QuantityPastTheLargest", QStringLiteral("1000001"), QString(), "stock-form-quantity-error",
                    QStringLiteral("Quantité trop grande (1 000 000 au plus)")},
        RefusalCase{"CostPastTheLargest", QStringLiteral("2"), QStringLiteral("1000000000001"),
                    "stock-form-unit-cost-error", QStringLiteral("Montant trop grand (1 000 000 000 000 Ar au plus)")},
        RefusalCase{"CostOfSixteenDigits", QStringLiteral("2"), QStringLiteral("1000000000000000"),
                    "stock-form-unit-cost-error", QStringLiteral("Montant trop grand (1 000 000 000 000 Ar au plus)")}),
    [](const auto &param) { return std::string(param.param.name); });

// Takes its parameters from TypedNumberParams, whose values supply the text to type, how to enter
// it, the parsed value and, for text to refuse, the expected message.
class StockEntryCostTest
    : public StockFormTest
    , public korvi::test::TypedNumberParams
{
};

TEST_P(StockEntryCostTest, TheUnitCostTakesOnlyAWholeAmountWithinTheBoundAndAnyOtherTextRecordsNothing)
{
    // Structured binding of the parameter: number gives the text, its value and its refusal if
    // any, and entry tells enterText how to put the text in.
    const auto &[number, entry] = GetParam();
    const data::Product rice = addProduct(QStringLiteral("Riz"), 4000, 900);
    const qsizetype before = movements().size();
    auto *screen = open<StockEntryScreen>(QStringLiteral("/stock/entry?productId=") + rice.id);
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(waitUntil([&] { return screen->view()->productStockLabel()->isVisible(); }));
    type(screen->view()->quantityField(), QStringLiteral("2"));
    korvi::test::enterText(screen->view()->unitCostField(), number.typed(), entry);
    // The field keeps every character entered, so any refusal comes from saving and not from the
    // field dropping input.
    EXPECT_EQ(screen->view()->unitCostField()->text(), number.typed()) << "nothing typed is dropped";
    // A screen that recorded closes: its widgets are looked at only while it stays.
    const QPointer<QLabel> error = screen->findChild<QLabel *>(QStringLiteral("stock-form-unit-cost-error"));
    ASSERT_NE(error, nullptr);
    save(screen);
    // A refusal leaves the stock at 4 000 and the purchase price at 900; an accepted amount closes
    // the screen and becomes both the movement's unit cost and the product's new purchase price.
    if (const std::optional<QString> refusal = number.amountRefusal()) {
        ASSERT_NE(error, nullptr);
        EXPECT_TRUE(error->isVisible());
        EXPECT_EQ(error->text(), *refusal);
        EXPECT_EQ(movements().size(), before);
        EXPECT_EQ(stockOf(rice.id), 4000);
        EXPECT_EQ(await(container().productsRepositoryProvider()->getById(rice.id))->purchasePrice, 900);
    } else {
        EXPECT_TRUE(left("/stock/entry"));
        ASSERT_EQ(movements().size(), before + 1);
        EXPECT_EQ(movements().first().unitCost, number.value);
        EXPECT_EQ(await(container().productsRepositoryProvider()->getById(rice.id))->purchasePrice, number.value);
    }
}

// The same test runs over two lists of cases, both named through typedNumberName.
INSTANTIATE_TEST_SUITE_P(Texts, StockEntryCostTest, korvi::test::typedNumberCases(), korvi::test::typedNumberName);
INSTANTIATE_TEST_SUITE_P(WrittenAmountsTest, StockEntryCostTest, korvi::test::writtenAmountCases(),
                         korvi::test::typedNumberName);

TEST_F(StockFormTest, AProductNoLongerActiveIsShownAsNoneAndCannotBeMoved)
{
    const data::Product old = addProduct(QStringLiteral("Ancien savon"), 3000);
    // The product is soft-deleted before the exit screen opens with its id.
    await(container().productsRepositoryProvider()->softDelete(old.id));
    const qsizetype before = movements().size();
    auto *screen = open<StockExitScreen>(QStringLiteral("/stock/exit?productId=") + old.id);
    ASSERT_NE(screen, nullptr);
    // The id from the route is kept as the chosen one, yet the name label shows the placeholder
    // because the product is no longer active, and no after-stock box appears for a typed
    // quantity.
    EXPECT_EQ(screen->chosenProductId(), old.id);
    EXPECT_EQ(screen->view()->productNameLabel()->text(), QStringLiteral("Choisir un produit"));
    type(screen->view()->quantityField(), QStringLiteral("5"));
    EXPECT_FALSE(screen->view()->stockAfterBox()->isVisible());
    save(screen);
    // Saving fails on the product field, with no movement written and the stock still at 3 000.
    EXPECT_EQ(screen->view()->productErrorLabel()->text(), QStringLiteral("Choisissez un produit"));
    EXPECT_EQ(movements().size(), before);
    EXPECT_EQ(stockOf(old.id), 3000);
}

TEST_F(StockFormTest, TheProductSheetAndTheDatePickerFillTheForm)
{
    addProduct(QStringLiteral("Huile"), 1000);
    const data::Product soap = addProduct(QStringLiteral("Savon"), 2000);
    auto *screen = open<StockEntryScreen>(QStringLiteral("/stock/entry"));
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->view()->productNameLabel()->text(), QStringLiteral("Choisir un produit"));
    auto products = container().activeProductsProvider();
    // Waits until the active-products list holds both products so that the sheet opened next can
    // offer Savon.
    korvi::test::valueWhen(*products, [](const QList<data::Product> &list) { return list.size() == 2; });
    click(screen->findChild<QAbstractButton *>(QStringLiteral("stock-form-product")));
    grab(QStringLiteral("stock_entry_product_sheet"));
    chooseInSheet(QStringLiteral("Savon"));
    ASSERT_TRUE(waitUntil([&] { return screen->chosenProductId() == soap.id; }));
    EXPECT_EQ(screen->view()->productNameLabel()->text(), QStringLiteral("Savon"));

    click(screen->findChild<QAbstractButton *>(QStringLiteral("stock-form-date")));
    auto *picker = surface<ui::DatePickerDialog>();
    ASSERT_NE(picker, nullptr);
    // The calendar allows dates up to 16/06/2024, one day past the clock's date, and back to
    // 01/01/2020.
    EXPECT_EQ(picker->calendar()->maximumDate(), QDate(2024, 6, 16));
    EXPECT_EQ(picker->calendar()->minimumDate(), QDate(2020, 1, 1));
    picker->calendar()->setSelectedDate(QDate(2024, 6, 14));
    grab(QStringLiteral("stock_entry_date_picker"));
    click(picker->confirmButton());
    // Confirming the picked date updates the date label asynchronously, hence the poll.
    ASSERT_TRUE(waitUntil([&] { return screen->view()->dateLabel()->text() == QStringLiteral("14/06/2024"); }));

    type(screen->view()->quantityField(), QStringLiteral("3"));
    save(screen);
    // 2 000 + 3 000 = 5 000 thousandths.
    EXPECT_EQ(stockOf(soap.id), 5000);
    const QList<data::StockMovement> moves = movements();
    // The movement is searched by type instead of being taken first; its time is midnight of the
    // picked day, not the clock's 10:30.
    const auto entry = std::find_if(moves.cbegin(), moves.cend(), [](const auto &m) { return m.type == u"entry"; });
    ASSERT_NE(entry, moves.cend());
    EXPECT_EQ(entry->occurredAt, QDateTime(QDate(2024, 6, 14), QTime(0, 0)));
}

TEST_F(StockFormTest, AnExitAboveTheStockAsksFirst)
{
    const data::Product soap = addProduct(QStringLiteral("Savon"), 2000, 700);
    auto *screen = open<StockExitScreen>(QStringLiteral("/stock/exit?productId=") + soap.id);
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(waitUntil([&] { return screen->view()->productStockLabel()->isVisible(); }));
    EXPECT_EQ(screen->view()->topBar()->titleLabel()->text(), QStringLiteral("Sortie de stock"));
    // Seven reason chips, the first checked by default.
    EXPECT_EQ(screen->reasonChips().size(), 7);
    EXPECT_TRUE(screen->reasonChips().first()->isChecked());
    type(screen->view()->quantityField(), QStringLiteral("3"));
    // 2 units on hand minus 3 gives -1, and the after-label shows the negative stock without
    // refusing it.
    EXPECT_EQ(screen->view()->stockAfterLabel()->text(), QStringLiteral("-1 unités"));
    // Choosing the "autre" chip makes the trimmed note part of the stored reason, as "autre: "
    // followed by the note.
    click(screen->findChild<QAbstractButton *>(QStringLiteral("stock-exit-reason-autre")));
    type(screen->noteField(), QStringLiteral("  offert au voisin  "));
    grab(QStringLiteral("stock_exit_filled"));

    // A quantity above the known stock opens a confirmation dialog instead of recording, so save()
    // is not used here.
    click(screen->view()->saveButton());
    auto *question = surface<ui::ConfirmDialog>();
    ASSERT_NE(question, nullptr);
    EXPECT_EQ(question->titleLabel()->text(), QStringLiteral("Plus que le stock connu"));
    EXPECT_EQ(question->messageLabel()->text(),
              QStringLiteral("Le stock affiché est de 2, vous sortez 3. C'est souvent le compteur qui a tort : "
                             "enregistrer quand même ?"));
    grab(QStringLiteral("stock_exit_over_stock"));
    // Cancelling writes nothing and keeps the typed quantity; waiting until no modal widget
    // remains ensures the dialog is gone before saving again.
    click(question->cancelButton());
    ASSERT_TRUE(waitUntil([] { return QApplication::activeModalWidget() == nullptr; }));
    EXPECT_EQ(stockOf(soap.id), 2000);
    EXPECT_EQ(screen->view()->quantityField()->text(), QStringLiteral("3"));

    click(screen->view()->saveButton());
    question = surface<ui::ConfirmDialog>();
    ASSERT_NE(question, nullptr);
    EXPECT_EQ(question->confirmButton()->text(), QStringLiteral("Enregistrer quand même"));
    click(question->confirmButton());
    EXPECT_EQ(snack(), QStringLiteral("Sortie enregistrée"));
    EXPECT_TRUE(left("/stock/exit"));
    // 2 000 − 3 000 = -1 000; the exit's quantity is stored negative and its unit cost is the
    // product's purchase price of 700.
    EXPECT_EQ(stockOf(soap.id), -1000);
    const data::StockMovement exit = movements().first();
    EXPECT_EQ(exit.type, QStringLiteral("exit"));
    EXPECT_EQ(exit.qtyMilli, -3000);
    EXPECT_EQ(exit.reason, QStringLiteral("autre: offert au voisin"));
    EXPECT_EQ(exit.unitCost, 700);
}

TEST_F(StockFormTest, AnExitOfExactlyTheStockRecordsWithoutAsking)
{
    const data::Product soap = addProduct(QStringLiteral("Savon"), 2000);
    auto *screen = open<StockExitScreen>(QStringLiteral("/stock/exit?productId=") + soap.id);
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(waitUntil([&] { return screen->view()->productStockLabel()->isVisible(); }));
    // Taking exactly the 2 units on hand triggers no confirmation, and without a note the reason
    // is stored as the chip's key alone.
    type(screen->view()->quantityField(), QStringLiteral("2"));
    click(screen->findChild<QAbstractButton *>(QStringLiteral("stock-exit-reason-retour_fournisseur")));
    save(screen);
    EXPECT_EQ(snack(), QStringLiteral("Sortie enregistrée"));
    EXPECT_EQ(stockOf(soap.id), 0);
    EXPECT_EQ(movements().first().reason, QStringLiteral("retour_fournisseur"));
}

TEST_F(StockFormTest, AFailedRecordingShowsTheFrenchMessageAndKeepsTheForm)
{
    const data::Product soap = addProduct(QStringLiteral("Savon"), 5000);
    // failMovements makes the recordings below fail, so each screen in turn is opened, filled with
    // 1 and saved.
    failMovements();
    for (const QString &location : {QStringLiteral("/stock/exit?productId="), QStringLiteral("/stock/entry?productId=")}) {
        auto *screen = open<StockMoveScreen>(location + soap.id);
        ASSERT_NE(screen, nullptr);
        ASSERT_TRUE(waitUntil([&] { return screen->view()->productStockLabel()->isVisible(); }));
        type(screen->view()->quantityField(), QStringLiteral("1"));
        save(screen);
        EXPECT_EQ(snack(), QStringLiteral("L'enregistrement a échoué. Réessayez.")) << location.toStdString();
        // After the failure the screen is no longer busy and stays on its route with the form
        // kept; pop closes it before the next location.
        EXPECT_FALSE(screen->isBusy());
        EXPECT_EQ(router().location(), location + soap.id);
        router().pop();
    }
    // Neither attempt changed the stock of 5 000.
    EXPECT_EQ(stockOf(soap.id), 5000);
}

} // namespace
} // namespace korvi::stock
