/*
 * Checks that a barcode scan, which types its keys fast and then Enter, never records, opens or
 * confirms anything wherever the keyboard is, while Enter typed by hand still acts. Each ScanPlace
 * has a reach function that brings the keyboard to a field, list or control and types what a
 * cashier would, and a recorded counter read before and after. The test crosses places with Input
 * kinds. Per Role it checks what the field, the cart and the snack bar show. The free reach
 * helpers call the fixture through public using declarations and the static helpers of
 * ScanAnywhereTest.
 */
#include "keyboard_across_screens_support.h"

#include "data/repositories/cash/cash_session_repository.h"
#include "data/repositories/settings/settings_repository.h"
#include "features/cashier/cash_session/open_cash_session_sheet.h"
#include "features/cashier/payment/mobile_money_screen.h"
#include "features/cashier/payment/pay_later_sheet.h"
#include "features/cashier/payment/split_payment_sheet.h"
#include "features/customers/collect_payment_sheet.h"
#include "ui/confirm_dialog.h"
#include "ui/date_picker_dialog.h"
#include "ui/snack_bar.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QCalendarWidget>
#include <QLabel>
#include <QLineEdit>
#include <functional>
#include <tuple>

#include <gtest/gtest.h>

namespace korvi::app::test {
namespace {

using namespace Qt::StringLiterals;
using korvi::test::await;
using korvi::test::waitUntil;

// What a place does with a scan.
enum class Role {
    // A sale is being paid there: a product's code joins the sale.
    salePaid,
    // The till: the code is looked up on its own.
    till,
    // A field made for a code: the code stays there as text.
    codeField,
    // Anywhere else: nothing is recorded, opened or confirmed.
    elsewhere,
};

// knownCode scans the rice's code; byHand scans nothing and types Enter by hand, or a code for the
// till and the code field.
enum class Input { knownCode, unknownCode, codeWithSpace, byHand };

// Declared ahead so ScanPlace can hold functions that take the test.
class ScanAnywhereTest;

// One place in the table: name names the case, role picks the checks made after the scan.
struct ScanPlace
{
    const char *name;
    Role role;
    // Brings the keyboard to the place and types there by hand what a cashier would
    // before the scan; returns the field or list the keys land in.
    std::function<QWidget *(ScanAnywhereTest &)> reach;
    // What the place has recorded or opened so far (sales, sessions, payments, ...):
    // Enter typed by hand adds one, a scan none.
    std::function<qint64(ScanAnywhereTest &)> recorded;
};

// Lets gtest print a place by its name.
void PrintTo(const ScanPlace &place, std::ostream *out)
{
    *out << place.name;
}

// Taken as a code that belongs to no product of the fixture.
constexpr const char *unknownCode = "20123457";
// Code 39 and Code 128 labels may hold spaces: a scan types them as the Space key.
constexpr const char *codeWithSpace = "AB 1234";

// What a field, a list or a box holds: its text, or its current row.
QString heldBy(QWidget *widget)
{
    // Text for a line edit; the returned value is compared before and after the input.
    if (auto *line = qobject_cast<QLineEdit *>(widget))
        return line->text();
    // The current row, -1 when no row is current, so a scan that moves the row is seen.
    if (auto *view = qobject_cast<QAbstractItemView *>(widget))
        return u"row "_s + QString::number(view->currentIndex().row());
    if (auto *calendar = qobject_cast<QCalendarWidget *>(widget))
        return calendar->selectedDate().toString(Qt::ISODate);
    if (auto *button = qobject_cast<QAbstractButton *>(widget))
        return button->text() + (button->isChecked() ? u" (on)"_s : u" (off)"_s);
    // Any other widget holds an empty string, which the test then compares as equal.
    return {};
}

// The message of the visible snack bar over anchor, or an empty string when none is shown.
QString messageShown(QWidget *anchor)
{
    ui::SnackBar *bar = ui::SnackBar::current(anchor);
    return bar && bar->isVisible() ? bar->message() : QString();
}

// Each place where the keyboard can be, tried with a product's code scanned, a code of
// no product scanned and Enter typed by hand: the scanner (5 ms a key, then Enter)
// records, opens and confirms nothing; the person (150 ms a key) goes on as ever.
class ScanAnywhereTest : public KeyboardAcrossScreensTest,
                         public ::testing::WithParamInterface<std::tuple<ScanPlace, Input>>
{
public:
    using KeyboardAcrossScreensTest::cart;
    using KeyboardAcrossScreensTest::container;
    using KeyboardAcrossScreensTest::enterByHand;
    using KeyboardAcrossScreensTest::focused;
    using KeyboardAcrossScreensTest::marksRow;
    using KeyboardAcrossScreensTest::openSheet;
    using KeyboardAcrossScreensTest::paymentsOf;
    using KeyboardAcrossScreensTest::press;
    using KeyboardAcrossScreensTest::ringedInViolet;
    using KeyboardAcrossScreensTest::router;
    using KeyboardAcrossScreensTest::salesCount;
    using KeyboardAcrossScreensTest::scanByScanner;
    using KeyboardAcrossScreensTest::search;
    using KeyboardAcrossScreensTest::signInAsOwner;
    using KeyboardAcrossScreensTest::tabTo;
    using KeyboardAcrossScreensTest::till;
    using KeyboardAcrossScreensTest::typeByHand;
    using KeyboardAcrossScreensTest::cashier;
    using KeyboardAcrossScreensTest::session;
    using KeyboardAcrossScreensTest::zo;
    using KeyboardAcrossScreensTest::scan;
    using KeyboardAcrossScreensTest::cartHolds;
    using KeyboardAcrossScreensTest::keyboardIn;
    using KeyboardAcrossScreensTest::rice;

    // The soap in the cart, on the payment page with the keyboard on it.
    bool atPayment()
    {
        // Leaves one line in the cart, the soap at 1500, and then opens the payment page with F12.
        scan(QString::fromLatin1(soapCode));
        if (!cartHolds(1, 1500))
            return false;
        press(Qt::Key_F12);
        // True only once the keyboard is inside the checkout screen.
        return reach(u"/checkout"_s) && waitUntil([this] {
                   return focused() && router().currentScreen() && router().currentScreen()->isAncestorOf(focused());
               });
    }

    // The widget with the keyboard once it is `name`.
    static QWidget *keyboardOn(const QString &name)
    {
        // Null when the keyboard never reaches a widget of that name within waitUntil's time.
        return waitUntil([&] { return focused() && focused()->objectName() == name; }) ? focused() : nullptr;
    }

    // Runs a query returning one value and reads it as an integer, used for the COUNT(*) counters
    // in the tables below.
    qint64 count(const QString &sql)
    {
        return await(container().appDatabaseProvider()->run(
            [sql](data::SqlConnection &c) { return c.selectValue(sql).toLongLong(); }));
    }

    // The sale on credit that debtCollection creates; its counter counts the payments of this
    // sale.
    data::Sale owed;
};

// The field `name` once it has the keyboard, with `text` typed there by hand.
QWidget *typedInto(ScanAnywhereTest &test, const QString &name, const QString &text)
{
    // Types only when the field got the keyboard; a null return is reported by the test as the
    // place not being reached.
    QWidget *field = ScanAnywhereTest::keyboardOn(name);
    if (field)
        test.typeByHand(text);
    return field;
}

QWidget *cashAmountBox(ScanAnywhereTest &test)
{
    if (!test.atPayment())
        return nullptr;
    // 2000 is typed into the cash received, so the check can see that the scan left it unchanged.
    return typedInto(test, u"cash-received-field"_s, u"2000"_s);
}

QWidget *mobileMoneyReference(ScanAnywhereTest &test)
{
    auto settings = test.container().settingsRepositoryProvider();
    await(settings->initShop(u"Épicerie Soa"_s));
    await(settings->updateMobileMoneyNumber(u"mvola"_s, u"0340000000"_s));
    auto shown = test.container().settingsProvider();
    // The saved MVola number must show in the settings before the payment page is opened.
    if (!waitUntil([&] { return shown->value().hasValue() && shown->value().value() && shown->value().value()->mmMvola; }))
        return nullptr;
    if (!test.atPayment())
        return nullptr;
    test.cart().setPaymentMethod(u"mvola"_s);
    test.router().push(u"/checkout/mobile-money?source=product"_s);
    // "AB" is typed first, so the check can see that the scan leaves "AB" and adds nothing.
    return typedInto(test, u"mm-reference"_s, u"AB"_s);
}

QWidget *splitPart(ScanAnywhereTest &test)
{
    if (!test.atPayment() || !ScanAnywhereTest::tabTo(u"payment-split"_s))
        return nullptr;
    ScanAnywhereTest::press(Qt::Key_Return);
    if (!test.openSheet<korvi::cashier::SplitPaymentSheet>())
        return nullptr;
    // 1500 is typed into the cash part; after the rice joins, the remaining is the new total less
    // this 1500.
    return typedInto(test, u"split-cash"_s, u"1500"_s);
}

// The pay-later sheet of the soap sold to Zo, open on the payment page with its amount due.
korvi::cashier::PayLaterSheet *payLaterSheet(ScanAnywhereTest &test)
{
    if (!test.atPayment())
        return nullptr;
    // Zo is set as the sale's customer before the pay-later sheet is opened.
    test.cart().setCustomer(test.zo.id, 0, test.zo.name);
    if (!ScanAnywhereTest::tabTo(u"payment-pay-later"_s))
        return nullptr;
    ScanAnywhereTest::press(Qt::Key_Return);
    auto *sheet = test.openSheet<korvi::cashier::PayLaterSheet>();
    // The sheet counts as ready once its amount due equals the soap's 1500.
    return sheet && waitUntil([sheet] { return sheet->amountDue() == 1500; }) ? sheet : nullptr;
}

QWidget *payLaterDownPayment(ScanAnywhereTest &test)
{
    if (!payLaterSheet(test) || !ScanAnywhereTest::tabTo(u"pay-later-down-payment"_s))
        return nullptr;
    // The down payment typed by hand; the focused field is returned as the place.
    test.typeByHand(u"500"_s);
    return ScanAnywhereTest::focused();
}

QWidget *openingFloat(ScanAnywhereTest &test)
{
    // The fixture's session is closed, then the test waits until the provider shows no open
    // session.
    await(test.container().cashSessionRepositoryProvider()->closeSession(10000, test.session.id));
    auto open = test.container().openSessionProvider();
    if (!waitUntil([&open] { return open->value().hasValue() && !open->value().value().has_value(); }))
        return nullptr;
    // No session open: checking out a sale asks for the opening float first.
    test.scan(QString::fromLatin1(ScanAnywhereTest::soapCode));
    if (!test.cartHolds(1, 1500))
        return nullptr;
    ScanAnywhereTest::press(Qt::Key_F12);
    if (!test.openSheet<korvi::cashier::OpenCashSessionSheet>())
        return nullptr;
    return typedInto(test, u"cash-float-field"_s, u"5000"_s);
}

QWidget *closingCount(ScanAnywhereTest &test)
{
    test.router().push(u"/cash-session/close"_s);
    return typedInto(test, u"cash-close-counted"_s, u"10000"_s);
}

QWidget *debtCollection(ScanAnywhereTest &test)
{
    // One line sold on credit to Zo, so the customer's page offers a debt to collect.
    core::Cart onCredit(core::CartKind::service);
    onCredit = onCredit.addItem(u"svc"_s, u"Service"_s, 20000, 0, 1000, 0).withPaymentMethod(u"credit"_s);
    data::CreateSaleOptions options;
    options.customerId = test.zo.id;
    options.customerName = test.zo.name;
    test.owed = await(
        test.container().salesRepositoryProvider()->createSale(onCredit, test.cashier.id, std::nullopt, options));
    if (!test.signInAsOwner(u"/customers/"_s + test.zo.id))
        return nullptr;
    if (!waitUntil([&test] {
            auto *collect = test.router().currentScreen()->findChild<QWidget *>(u"customer-collect"_s);
            // No modal window may still stand open, or Tab would go to it instead of the
            // customer's page.
            return collect && collect->isEnabled() && !QApplication::activeModalWidget();
        }))
        return nullptr;
    if (!ScanAnywhereTest::tabTo(u"customer-collect"_s))
        return nullptr;
    ScanAnywhereTest::press(Qt::Key_Return);
    auto *sheet = test.openSheet<customers::CollectPaymentSheet>();
    if (!sheet || !ScanAnywhereTest::tabTo(u"collect-sale-"_s + test.owed.id, true))
        return nullptr;
    ScanAnywhereTest::press(Qt::Key_Return);
    if (!ScanAnywhereTest::tabTo(u"collect-amount"_s))
        return nullptr;
    // Ctrl+A selects the amount already shown, so the 500 typed by hand replaces it.
    ScanAnywhereTest::press(Qt::Key_A, Qt::ControlModifier);
    test.typeByHand(u"500"_s);
    return ScanAnywhereTest::focused();
}

QWidget *customersList(ScanAnywhereTest &test)
{
    if (!test.signInAsOwner(u"/customers"_s))
        return nullptr;
    QWidget *screen = test.router().currentScreen();
    if (!ScanAnywhereTest::tabTo(u"customers-tab-all"_s))
        return nullptr;
    ScanAnywhereTest::press(Qt::Key_Return);
    QAbstractItemView *all = nullptr;
    if (!waitUntil([&] {
            all = screen->findChild<QAbstractItemView *>(u"customers-all"_s);
            // Zo is the only customer expected in the full list, so exactly one row.
            return all && all->isVisible() && all->model()->rowCount() == 1;
        }))
        return nullptr;
    // The list is returned only when Tab reached it and row 0 shows the violet mark.
    return ScanAnywhereTest::tabTo(all) && test.marksRow(all, 0, ScanAnywhereTest::ringedInViolet) ? all : nullptr;
}

QWidget *tillAfterTab(ScanAnywhereTest &test)
{
    // A scanned code that matches no product leaves the till showing the "no product" message.
    test.scanByScanner(u"99999999999996"_s);
    if (!waitUntil([&test] { return messageShown(test.till()) == u"Aucun produit trouvé"_s; }))
        return nullptr;
    ScanAnywhereTest::press(Qt::Key_Tab);
    // The place is reached only if Tab took the keyboard off the search field. The search field is
    // returned anyway: it holds the refused code, and the next code must replace it there.
    return ScanAnywhereTest::focused() != test.search() ? test.search() : nullptr;
}

QWidget *productBarcode(ScanAnywhereTest &test)
{
    if (!test.signInAsOwner(u"/products/new"_s))
        return nullptr;
    // The barcode field is returned empty; the code field checks append the code to it.
    return ScanAnywhereTest::tabTo(u"product-barcode"_s) ? ScanAnywhereTest::focused() : nullptr;
}

// The dialog of type T that has the keyboard, once it does.
template<class T>
T *activeDialog()
{
    // Waits up to 3000 ms; null when no modal of type T shows.
    T *found = nullptr;
    waitUntil([&] { return (found = qobject_cast<T *>(QApplication::activeModalWidget())) != nullptr; }, 3000);
    return found;
}

QWidget *productDeleteQuestion(ScanAnywhereTest &test)
{
    if (!test.signInAsOwner(u"/products/edit/"_s + test.rice.id))
        return nullptr;
    // The form is shown once the product is read, with the keyboard in it.
    if (!waitUntil([&test] {
            QWidget *form = test.router().currentScreen();
            auto *remove = form ? form->findChild<QWidget *>(u"product-delete"_s) : nullptr;
            return remove && remove->isVisible() && ScanAnywhereTest::focused()
                && form->isAncestorOf(ScanAnywhereTest::focused());
        })
        || !ScanAnywhereTest::tabTo(u"product-delete"_s))
        return nullptr;
    ScanAnywhereTest::press(Qt::Key_Return);
    auto *question = activeDialog<ui::ConfirmDialog>();
    // The message must name the rice, so the question is the one for this product.
    if (!question || question->messageLabel()->text() != u"Supprimer « Riz » ?"_s)
        return nullptr;
    // The keyboard is left on the confirm button; a scan's Enter or Space there must not delete.
    return ScanAnywhereTest::tabTo(question->confirmButton()) ? ScanAnywhereTest::focused() : nullptr;
}

QWidget *emptyCartQuestion(ScanAnywhereTest &test)
{
    test.scan(QString::fromLatin1(ScanAnywhereTest::soapCode));
    // The clear link is reached only with the soap in the cart; the counter reads 1 once the cart
    // is empty.
    if (!test.cartHolds(1, 1500) || !ScanAnywhereTest::tabTo(u"cart-clear-link"_s))
        return nullptr;
    ScanAnywhereTest::press(Qt::Key_Return);
    auto *question = activeDialog<ui::ConfirmDialog>();
    return question && ScanAnywhereTest::tabTo(question->confirmButton()) ? ScanAnywhereTest::focused() : nullptr;
}

QWidget *expensePaidFromCash(ScanAnywhereTest &test)
{
    if (!test.signInAsOwner(u"/expenses/new"_s) || !ScanAnywhereTest::tabTo(u"expense-paid-from-cash"_s))
        return nullptr;
    auto *toggle = qobject_cast<QAbstractButton *>(ScanAnywhereTest::focused());
    // The switch must start on, so a scan that switched it would show "(off)".
    return toggle && toggle->isChecked() ? toggle : nullptr;
}

QWidget *expenseDatePicker(ScanAnywhereTest &test)
{
    if (!test.signInAsOwner(u"/expenses/new"_s) || !ScanAnywhereTest::tabTo(u"expense-date"_s))
        return nullptr;
    ScanAnywhereTest::press(Qt::Key_Return);
    auto *picker = activeDialog<ui::DatePickerDialog>();
    // The picker counts only when it holds the keyboard; the focused widget inside it is the
    // place.
    return picker && ScanAnywhereTest::keyboardIn(picker) ? ScanAnywhereTest::focused() : nullptr;
}

QWidget *payLaterDatePicker(ScanAnywhereTest &test)
{
    auto *sheet = payLaterSheet(test);
    if (!sheet || !ScanAnywhereTest::keyboardIn(sheet) || !ScanAnywhereTest::tabTo(u"pay-later-due-date"_s))
        return nullptr;
    ScanAnywhereTest::press(Qt::Key_Return);
    auto *picker = activeDialog<ui::DatePickerDialog>();
    return picker && ScanAnywhereTest::keyboardIn(picker) ? ScanAnywhereTest::focused() : nullptr;
}

// While a dialog stands open: 1 once it has closed.
qint64 dialogClosed(ScanAnywhereTest &)
{
    // 0 while any modal window stands open and 1 once none does, so picking a date with Enter
    // counts as one thing done.
    return QApplication::activeModalWidget() ? 0 : 1;
}

// Sales recorded so far, the counter for the payment places.
qint64 salesRecorded(ScanAnywhereTest &test)
{
    return test.salesCount();
}

TEST_P(ScanAnywhereTest, AScanRecordsNothingAndKeepsWhatWasTyped)
{
    const auto &[place, input] = GetParam();
    // The place is reached first, and everything compared afterwards is read after it.
    QWidget *field = place.reach(*this);
    ASSERT_NE(field, nullptr) << "the keyboard reaches the place; it is on " << focusedName().toStdString();
    // Watched separately, because the scan may rebuild the field while the window stays.
    QPointer<QWidget> watched = field;
    const QString name = field->objectName();
    const QString before = heldBy(field);
    const QString location = router().location();
    const qint64 recordedBefore = place.recorded(*this);
    const qint64 totalBefore = cart().state().total();
    // A place that a scan pressed, closed or deleted is reported, never used.
    QPointer<QWidget> window = field->window();

    if (input == Input::byHand) {
        // At the till, the soap's code typed by hand replaces the refused code and rings up at
        // 1500.
        if (place.role == Role::till) {
            // The code typed by hand after the refused one replaces it and is looked up.
            ASSERT_NO_FATAL_FAILURE(typeByHand(QString::fromLatin1(soapCode)));
            ASSERT_NO_FATAL_FAILURE(enterByHand());
            EXPECT_TRUE(cartHolds(1, 1500)) << "the code typed by hand rings up";
        } else if (place.role == Role::codeField) {
            // In the code field, Enter by hand leaves the code as text and records no product.
            ASSERT_NO_FATAL_FAILURE(typeByHand(QString::fromLatin1(soapCode)));
            ASSERT_NO_FATAL_FAILURE(enterByHand());
            QTest::qWait(100);
            EXPECT_EQ(heldBy(field), QString::fromLatin1(soapCode));
            EXPECT_EQ(place.recorded(*this), recordedBefore);
        } else {
            // Elsewhere only Enter is typed, which must record, open or confirm exactly one thing
            // within 5000 ms.
            ASSERT_NO_FATAL_FAILURE(enterByHand());
            EXPECT_TRUE(waitUntil([&] { return place.recorded(*this) == recordedBefore + 1; }, 5000))
                << "Enter typed by hand records, opens or confirms as ever";
            // What the page does once it has recorded (a sheet closing, the next page) ends here.
            QTest::qWait(200);
        }
        return;
    }

    // The scanned code: the rice's code, the code with a space, or the unknown code.
    const QString code = QString::fromLatin1(input == Input::knownCode   ? riceCode
                                             : input == Input::codeWithSpace ? codeWithSpace
                                                                             : unknownCode);
    ASSERT_NO_FATAL_FAILURE(scanByScanner(code));
    // The pause gives any recording the scan's Enter could trigger time to show before the counter
    // is read.
    QTest::qWait(150);
    EXPECT_EQ(place.recorded(*this), recordedBefore) << "a scan records, opens and confirms nothing";
    EXPECT_EQ(router().location(), location) << "and leaves nothing";
    // When the field was rebuilt, the one with the keyboard is taken in its place, and it must
    // carry the same name.
    if (watched.isNull()) {
        // The payment's cash card is made afresh for a new total, its field filled again.
        field = focused();
        ASSERT_NE(field, nullptr);
        EXPECT_EQ(field->objectName(), name) << "the keyboard stays in the field";
    }
    ASSERT_FALSE(window.isNull()) << "the scan closed what was open";

    switch (place.role) {
    case Role::salePaid:
        EXPECT_EQ(heldBy(field), before) << "the field keeps what was typed by hand";
        if (input == Input::knownCode) {
            // The rice adds 2500: from the soap's 1500 the sale goes to two lines at 4000.
            EXPECT_TRUE(cartHolds(2, totalBefore + 2500)) << "the article scanned joins the sale";
            // A sheet open over the page asks for the new total.
            if (auto *split = window->findChild<korvi::cashier::SplitPaymentSheet *>()) {
                // The remaining is the new total less the 1500 already typed: 4000 − 1500 = 2500.
                EXPECT_EQ(split->remaining(), totalBefore + 2500 - 1500);
            }
            if (auto *later = window->findChild<korvi::cashier::PayLaterSheet *>()) {
                EXPECT_TRUE(waitUntil([later, totalBefore] { return later->amountDue() == totalBefore + 2500; }));
            }
        } else {
            // A code of no product leaves the total unchanged and shows the message with the
            // scanned code.
            EXPECT_EQ(cart().state().total(), totalBefore);
            EXPECT_TRUE(waitUntil([&] { return messageShown(window) == u"Aucun produit trouvé pour le code "_s + code; }))
                << messageShown(window).toStdString();
        }
        break;
    case Role::till:
        if (input == Input::knownCode) {
            // One line at 2500 means the rice's code was looked up alone, without the refused code
            // in front of it.
            EXPECT_TRUE(cartHolds(1, 2500)) << "the code is looked up on its own, not glued onto the refused one";
        } else {
            EXPECT_EQ(heldBy(field), code) << "the new code replaces the refused one";
            EXPECT_TRUE(cart().state().lines().isEmpty());
        }
        break;
    case Role::codeField:
        // The code is added after what the field held before.
        EXPECT_EQ(heldBy(field), before + code) << "the code stays as text";
        EXPECT_EQ(messageShown(window), QString());
        break;
    case Role::elsewhere:
        EXPECT_EQ(heldBy(field), before) << "the field keeps what it held";
        EXPECT_EQ(cart().state().total(), totalBefore);
        // Anywhere else the scan only shows that the code is not used here.
        EXPECT_TRUE(waitUntil([&] { return messageShown(window) == u"Code scanné non utilisé ici"_s; }))
            << messageShown(window).toStdString();
        break;
    }
}

// Indexes the suffixes by the enum's value, so they must stay in the order of Input.
std::string scanCaseName(const ::testing::TestParamInfo<std::tuple<ScanPlace, Input>> &param)
{
    static const char *const inputs[] = {"_ProductCode", "_UnknownCode", "_CodeWithSpace", "_ByHand"};
    // Each case is named by the place and the input, such as "SplitPart_ProductCode".
    return std::string(std::get<0>(param.param).name) + inputs[int(std::get<1>(param.param))];
}

// Each place is tried with the rice's code, the unknown code and Enter by hand; the code with a
// space is left to the control cases.
INSTANTIATE_TEST_SUITE_P(
    KeyboardAcrossScreensTest, ScanAnywhereTest,
    ::testing::Combine(
        ::testing::Values(
            ScanPlace{"CashAmountBox", Role::salePaid, cashAmountBox, salesRecorded},
            ScanPlace{"MobileMoneyReferenceAfterAB", Role::salePaid, mobileMoneyReference, salesRecorded},
            ScanPlace{"SplitPart", Role::salePaid, splitPart, salesRecorded},
            ScanPlace{"PayLaterDownPayment", Role::salePaid, payLaterDownPayment, salesRecorded},
            ScanPlace{"OpeningFloat", Role::elsewhere, openingFloat,
                      [](ScanAnywhereTest &test) { return test.count(u"SELECT COUNT(*) FROM cash_sessions"_s); }},
            ScanPlace{"ClosingCount", Role::elsewhere, closingCount,
                      [](ScanAnywhereTest &test) {
                          return test.count(u"SELECT COUNT(*) FROM cash_sessions WHERE closed_at IS NOT NULL"_s);
                      }},
            ScanPlace{"DebtCollectionAmount", Role::elsewhere, debtCollection,
                      [](ScanAnywhereTest &test) { return qint64(test.paymentsOf(test.owed.id).size()); }},
            ScanPlace{"CustomersList", Role::elsewhere, customersList,
                      [](ScanAnywhereTest &test) {
                          return qint64(test.router().location().startsWith(u"/customers/"_s) ? 1 : 0);
                      }},
            ScanPlace{"TillAfterTab", Role::till, tillAfterTab, salesRecorded},
            ScanPlace{"ProductFormBarcode", Role::codeField, productBarcode,
                      [](ScanAnywhereTest &test) { return test.count(u"SELECT COUNT(*) FROM products"_s); }}),
        ::testing::Values(Input::knownCode, Input::unknownCode, Input::byHand)),
    scanCaseName);

// A scan's keys, spaces and digits among them, reach no control: the button with the
// keyboard is not pressed, the switch not switched, no date is picked.
INSTANTIATE_TEST_SUITE_P(
    OnAControl, ScanAnywhereTest,
    ::testing::Combine(
        ::testing::Values(
            ScanPlace{"DeleteQuestionOnSupprimer", Role::elsewhere, productDeleteQuestion,
                      [](ScanAnywhereTest &test) {
                          // The count of deleted products; a scan's Enter on "Supprimer" would
                          // raise it.
                          return test.count(u"SELECT COUNT(*) FROM products WHERE deleted_at IS NOT NULL"_s);
                      }},
            ScanPlace{"EmptyCartQuestionOnVider", Role::elsewhere, emptyCartQuestion,
                      [](ScanAnywhereTest &test) { return qint64(test.cart().state().isNotEmpty() ? 0 : 1); }},
            ScanPlace{"ExpensePaidFromCashSwitch", Role::elsewhere, expensePaidFromCash,
                      [](ScanAnywhereTest &test) { return test.count(u"SELECT COUNT(*) FROM expenses"_s); }},
            ScanPlace{"ExpenseDatePicker", Role::elsewhere, expenseDatePicker, dialogClosed},
            ScanPlace{"PayLaterDatePicker", Role::salePaid, payLaterDatePicker, dialogClosed}),
        ::testing::Values(Input::codeWithSpace, Input::unknownCode, Input::knownCode)),
    scanCaseName);

} // namespace
} // namespace korvi::app::test
