/*
 * Drives the payment and customer-collection screens from the keyboard alone and checks what the
 * user meets there: how many keys a card sale or a mobile money sale takes, that Tab walks the
 * payment page in reading order, that the cart list scrolls to the line just scanned, that Enter
 * in a collection's amount or reference records the payment, and that each amount box is ringed in
 * violet only while it has the keyboard. `readingPlace` turns a widget into a tuple whose plain
 * tuple comparison gives reading order. `CountedKeys` wraps a key press so a whole sale's keys can
 * be counted. `nameOf` labels the Tab stops in failure messages.
 */
#include "keyboard_across_screens_support.h"

#include "core/sale/sale_fee.h"
#include "data/repositories/settings/settings_repository.h"
#include "features/customers/collect_payment_sheet.h"
#include "features/cashier/payment/mobile_money_screen.h"
#include "features/cashier/payment/pay_later_sheet.h"
#include "features/cashier/payment/split_payment_sheet.h"
#include "features/cashier/payment/payment_screen.h"
#include "ui/app_top_bar.h"
#include "ui/icon_tile_button.h"

#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <functional>
#include <tuple>

namespace korvi::app::test {
namespace {

using namespace Qt::StringLiterals;
using korvi::test::await;
using korvi::test::waitUntil;

// Where `widget` stands on the payment page as a reader goes down it: above the
// scrolling column (the top bar), in it, or under it ("Confirmer"); then its top and
// left, in the column's own coordinates for what scrolls, so that the scroll position
// at the time does not count.
std::tuple<int, int, int> readingPlace(QWidget *widget, QWidget *page)
{
    // Without a scroll area, `column` stays null, and every widget falls to the branch below with
    // band 2, because `above` needs `scroll`.
    auto *scroll = page->findChild<QScrollArea *>();
    QWidget *column = scroll ? scroll->widget() : nullptr;
    // Widgets inside the scrolling column take band 1 and are measured from the column's own
    // origin. A box 900 px down the column reads y 900 even while the column is scrolled 400 px,
    // so the walk's order does not depend on where the column stands when each stop is reached.
    if (column && column->isAncestorOf(widget)) {
        const QPoint at = widget->mapTo(column, QPoint(0, 0));
        return {1, at.y(), at.x()};
    }
    // Outside the column, a widget is measured from the page. It is band 0 when its top is above
    // the scroll area's top (the top bar) and band 2 otherwise. Tuples compare band first, so a
    // back arrow at y 10 comes before every column stop, and "Confirmer" comes after all of them
    // whatever its y.
    const QPoint at = widget->mapTo(page, QPoint(0, 0));
    const bool above = scroll && at.y() < scroll->mapTo(page, QPoint(0, 0)).y();
    return {above ? 0 : 2, at.y(), at.x()};
}

// The keys a sale takes, pressed as TillByKeyboardTest presses them and counted.
struct CountedKeys
{
    // The real key press. The wrapper only adds counting around it.
    std::function<void(int)> press;
    int count = 0;

    void operator()(int which)
    {
        // Counted before pressing, so each key sent through the wrapper counts toward the sale's
        // budget.
        ++count;
        press(which);
    }
    // Tab down to `name`, each press counted.
    bool tabDownTo(const QString &name)
    {
        // True when the focus widget's object name is `name`. False when nothing has focus.
        const auto there = [&name] {
            QWidget *now = QApplication::focusWidget();
            return now && now->objectName() == name;
        };
        // At most 40 Tabs, stopping as soon as `name` has focus. Every Tab here adds to `count`,
        // so a long walk to a control shows up in the total. The result is false if the focus
        // never lands there, for example when the order cycles past it.
        for (int presses = 0; presses < 40 && !there(); ++presses)
            (*this)(Qt::Key_Tab);
        return there();
    }
};

// Unnamed stops are listed by class name, so the walk message still shows something for each stop.
QString nameOf(const QWidget *widget)
{
    return widget->objectName().isEmpty() ? QString::fromLatin1(widget->metaObject()->className())
                                          : widget->objectName();
}

TEST_F(KeyboardAcrossScreensTest, ACardSaleTakesAtMostSixKeysAfterTheScan)
{
    scan(QString::fromLatin1(soapCode));
    ASSERT_TRUE(cartHolds(1, 1500));
    // Only keys pressed through `keys` count: the scan before it and the Return after the sale is
    // recorded are pressed outside the count.
    CountedKeys keys{[](int which) { press(which); }};
    // Counted: F12, the Tabs to the card method, Enter, the Tabs to "Confirmer", then Enter. Six
    // at most in all.
    keys(Qt::Key_F12);
    ASSERT_TRUE(reach(u"/checkout"_s));
    ASSERT_TRUE(waitUntil([] { return focused() && focused()->objectName() == u"cash-received-field"_s; }))
        << "the page opens in its amount box";
    ASSERT_TRUE(keys.tabDownTo(u"method-carte"_s)) << focusedName().toStdString();
    keys(Qt::Key_Return);
    // Waits until the cart has taken the card before tabbing on. Enter on a method also moves the
    // focus, so tabbing too early would start from the wrong place.
    ASSERT_TRUE(waitUntil([this] { return cart().state().paymentMethod() == u"carte"_s; }));
    ASSERT_TRUE(keys.tabDownTo(u"payment-confirm"_s)) << focusedName().toStdString();
    keys(Qt::Key_Return);
    const std::optional<data::SaleWithItems> sale = recordedSale();
    ASSERT_TRUE(sale.has_value()) << "the sale is recorded";
    EXPECT_EQ(sale->sale.paymentMethod, u"carte"_s);
    EXPECT_EQ(sale->sale.total, 1500);
    // One product at 1500 gives a sale total of 1500, paid in a single card payment of the same
    // amount.
    const QList<data::SalePayment> payments = paymentsOf(sale->sale.id);
    ASSERT_EQ(payments.size(), 1);
    EXPECT_EQ(payments.first().method, u"carte"_s);
    EXPECT_EQ(payments.first().amount, 1500);
    EXPECT_LE(keys.count, 6) << "a card sale took " << keys.count << " keys after the scan";
    // Pressed outside the count, after the sale is recorded, before the next scan is checked.
    press(Qt::Key_Return);
    nextScanStartsTheNextSale();
}

TEST_F(KeyboardAcrossScreensTest, AMobileMoneySaleTakesAtMostEightKeysBesidesItsReference)
{
    // The shop and its MVola number are set, then the wait holds until the settings the screens
    // read show the number, before checkout opens.
    auto settings = container().settingsRepositoryProvider();
    await(settings->initShop(u"Épicerie Soa"_s));
    await(settings->updateMobileMoneyNumber(u"mvola"_s, u"0340000000"_s));
    auto shown = container().settingsProvider();
    ASSERT_TRUE(waitUntil([&] {
        return shown->value().hasValue() && shown->value().value() && shown->value().value()->mmMvola;
    }));
    scan(QString::fromLatin1(riceCode));
    ASSERT_TRUE(cartHolds(1, 2500));
    CountedKeys keys{[](int which) { press(which); }};
    keys(Qt::Key_F12);
    ASSERT_TRUE(reach(u"/checkout"_s));
    ASSERT_TRUE(waitUntil([] { return focused() && focused()->objectName() == u"cash-received-field"_s; }))
        << "the page opens in its amount box";
    ASSERT_TRUE(keys.tabDownTo(u"method-mvola"_s)) << focusedName().toStdString();
    keys(Qt::Key_Return);
    ASSERT_TRUE(waitUntil([this] { return cart().state().paymentMethod() == u"mvola"_s; }));
    ASSERT_TRUE(keys.tabDownTo(u"payment-confirm"_s)) << focusedName().toStdString();
    keys(Qt::Key_Return);
    // With MVola chosen, "Confirmer" leads to the mobile money screen instead of recording the
    // sale at once.
    ASSERT_TRUE(waitUntil([this] { return qobject_cast<cashier::MobileMoneyScreen *>(router().currentScreen()); }));
    ASSERT_TRUE(waitUntil([] { return focused() && focused()->objectName() == u"mm-reference"_s; }))
        << "the page opens in the reference, not on " << focusedName().toStdString();
    // Typed text is not counted, which is why the budget of eight keys is "besides its reference".
    type(u"MP240615.1030.A12345"_s);
    grab(u"keyboard_mobile_money_reference_1280"_s);
    // Enter in the reference records the sale, as "J'ai reçu le paiement" does.
    keys(Qt::Key_Return);
    const std::optional<data::SaleWithItems> sale = recordedSale();
    ASSERT_TRUE(sale.has_value()) << "Enter in the reference records the sale";
    EXPECT_EQ(sale->sale.paymentMethod, u"mvola"_s);
    EXPECT_EQ(sale->sale.total, 2500);
    EXPECT_EQ(sale->sale.paymentReference, std::optional<QString>(u"MP240615.1030.A12345"_s));
    EXPECT_LE(keys.count, 8) << "a mobile money sale took " << keys.count << " keys besides its reference";
    press(Qt::Key_Return);
    nextScanStartsTheNextSale();
}

TEST_F(KeyboardAcrossScreensTest, TabGoesDownThePaymentPageAsItShows)
{
    scan(QString::fromLatin1(soapCode));
    ASSERT_TRUE(cartHolds(1, 1500));
    // A 500 delivery fee puts a fee row and its delete button among the stops, and brings the
    // amount due to 2000 (1500 + 500). The exact-amount chip then stands for 2000, and the next
    // chip is 3000.
    cart().setFees({core::SaleFee(u"Livraison"_s, 500, false)});
    press(Qt::Key_F12);
    ASSERT_TRUE(reach(u"/checkout"_s));
    auto *page = qobject_cast<cashier::PaymentScreen *>(router().currentScreen());
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(waitUntil([] { return focused() && focused()->objectName() == u"cash-received-field"_s; }));
    QWidget *backArrow = page->findChild<ui::AppTopBar *>(u"payment-top-bar"_s)->backButton();
    // Shift+Tab from the amount box goes up to the back arrow, the first control.
    press(Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_EQ(focused(), backArrow) << "Shift+Tab from the amount box lands on " << focusedName().toStdString();
    // Makes sure the walk starts from the back arrow even when the expectation above failed.
    ASSERT_TRUE(tabTo(backArrow, true));

    QList<QWidget *> walk{backArrow};
    // At most 40 Tabs, up to "Confirmer". Every stop must stay inside the page, and each one is
    // kept for the checks below.
    for (int presses = 0; presses < 40 && focused()->objectName() != u"payment-confirm"_s; ++presses) {
        press(Qt::Key_Tab);
        ASSERT_TRUE(page->isAncestorOf(focused())) << "Tab left the page for " << focusedName().toStdString();
        walk.append(focused());
    }
    QStringList names;
    for (QWidget *stop : std::as_const(walk))
        names.append(nameOf(stop));
    const std::string walked = names.join(u" → "_s).toStdString();
    // Each expected stop must appear exactly once, so a stop that is skipped or visited twice
    // fails here.
    for (const QString &expected :
         {u"cash-received-field"_s, u"cash-chip-exact"_s, u"method-cash"_s, u"method-carte"_s, u"method-mvola"_s,
          u"method-orange"_s, u"method-airtel"_s, u"method-cheque"_s, u"fee-row-0"_s, u"fee-delete-0"_s,
          u"fee-add"_s, u"payment-split"_s, u"payment-pay-later"_s, u"payment-confirm"_s})
        EXPECT_EQ(names.count(expected), 1) << expected.toStdString() << " in " << walked;
    // Each stop must come strictly after the one before in `readingPlace` order: the band first,
    // then down the page, and left to right for two stops at the same height.
    for (qsizetype i = 1; i < walk.size(); ++i) {
        EXPECT_LT(readingPlace(walk.at(i - 1), page), readingPlace(walk.at(i), page))
            << names.at(i - 1).toStdString() << " then " << names.at(i).toStdString() << " in " << walked;
    }

    // The chips are one stop: the arrows go from chip to chip, Tab on to the methods.
    ASSERT_TRUE(tabTo(u"cash-chip-exact"_s, true));
    press(Qt::Key_Right);
    // Due 2000, so Right from the exact-amount chip goes to the next thousand, the 3000 chip.
    EXPECT_EQ(focused()->objectName(), u"cash-chip-3000"_s) << "2 000 Ar due: the next thousand";
    press(Qt::Key_Tab);
    EXPECT_EQ(focused()->objectName(), u"method-cash"_s);
    // Up and Down go from method to method.
    press(Qt::Key_Down);
    EXPECT_EQ(focused()->objectName(), u"method-carte"_s);
    press(Qt::Key_Up);
    EXPECT_EQ(focused()->objectName(), u"method-cash"_s);
    // Enter on a method chooses it and hands the keyboard on: to "Confirmer" for a card,
    // to the amount box for cash (made afresh when cash comes back).
    press(Qt::Key_Down);
    press(Qt::Key_Return);
    ASSERT_TRUE(waitUntil([this] { return cart().state().paymentMethod() == u"carte"_s; }));
    // Choosing the card leaves nothing to type, so Enter hands the keyboard straight to
    // "Confirmer".
    EXPECT_EQ(focused()->objectName(), u"payment-confirm"_s);
    ASSERT_TRUE(tabTo(u"method-cash"_s, true)) << focusedName().toStdString();
    press(Qt::Key_Return);
    ASSERT_TRUE(waitUntil([this] { return cart().state().paymentMethod() == u"cash"_s; }));
    // For cash, the amount box, rebuilt when cash comes back, gets the keyboard. The next check
    // waits until it is shown.
    EXPECT_EQ(focused()->objectName(), u"cash-received-field"_s);
    EXPECT_TRUE(waitUntil([] { return focused()->isVisible(); }));
    // Moving through and choosing methods must record nothing.
    EXPECT_EQ(salesCount(), 0);
}

TEST_F(KeyboardAcrossScreensTest, TheCartScrollsToTheLineJustScannedOrChanged)
{
    auto products = container().productsRepositoryProvider();
    QList<std::pair<QString, QString>> scanned; // code, product id
    for (int i = 1; i <= 13; ++i) {
        // The code is padded to two digits: i = 7 gives "2000000000007".
        const QString code = u"20000000000%1"_s.arg(i, 2, 10, QChar(u'0'));
        const data::Product product = await(products->createProduct(
            {.name = u"Article %1"_s.arg(i), .salePrice = 100 * i, .barcode = code}, 50));
        scanned.append({code, product.id});
    }
    ASSERT_TRUE(waitUntil([this] {
        const auto &active = container().activeProductsProvider()->value();
        // 15 counts these 13 and the two products already active.
        return active.hasValue() && active.value().size() == 15;
    }));
    cashier::CartPanel *panel = till()->cartPanel();
    // The window takes in a change of the cart: layouts, then what they start.
    const auto settle = [] { QTest::qWait(60); };
    const auto inSight = [panel](const QString &productId) {
        cashier::CartLineRow *row = panel->lineRow(productId);
        // A QScrollArea holds its widget inside its viewport, so when rows sit directly in the
        // scrolled widget, the third parent of a row is the area. Any other nesting makes
        // `inSight` false.
        auto *scroll = row ? qobject_cast<QScrollArea *>(row->parentWidget()->parentWidget()->parentWidget()) : nullptr;
        if (!scroll)
            return false;
        const QRect box(row->mapTo(scroll->viewport(), QPoint(0, 0)), row->size());
        // The row counts as in sight only when it fits wholly inside the viewport, not when it
        // only partly shows.
        return scroll->viewport()->rect().contains(box);
    };
    for (qsizetype i = 0; i < scanned.size(); ++i) {
        scan(scanned.at(i).first);
        ASSERT_TRUE(waitUntil([&] { return cart().state().lines().size() == i + 1; }));
        // Once the list has laid the new row out under the one before, and settled.
        ASSERT_TRUE(waitUntil([&] {
            cashier::CartLineRow *row = panel->lineRow(scanned.at(i).second);
            cashier::CartLineRow *above = i > 0 ? panel->lineRow(scanned.at(i - 1).second) : nullptr;
            // Waits until the new row is laid out under the one before. A row measured before its
            // layout could look in sight or out of sight wrongly.
            return row && row->isVisible() && (!above || row->y() >= above->y() + above->height());
        }));
        // Then lets the scrolling that the layout starts finish before measuring.
        settle();
        EXPECT_TRUE(inSight(scanned.at(i).second)) << "line " << i + 1 << " out of sight";
    }
    grab(u"keyboard_cart_scrolled_1280"_s);
    // After 13 lines the list has scrolled, so the first line must be out of sight.
    EXPECT_FALSE(inSight(scanned.first().second)) << "the first lines have scrolled away";
    // Scanned again, the first line changes: the list goes back up to it.
    scan(scanned.first().first);
    ASSERT_TRUE(waitUntil([&] {
        const QList<core::CartLine> &lines = cart().state().lines();
        // The same code scanned again raises the first line to 2000 milli (two units) instead of
        // adding a line.
        return !lines.isEmpty() && lines.first().qtyMilli() == 2000;
    }));
    settle();
    EXPECT_TRUE(inSight(scanned.first().second)) << "the first line, changed, out of sight";
    EXPECT_TRUE(atTillSearch()) << "the keyboard stays in the search field";
}

// Enter in the collection's amount once chose the first sale behind the cashier's back
// (the sheet pressed its first button) and wiped the refusal it had just shown, and
// Enter in the reference did nothing: each now submits, as "Encaisser" does.
TEST_F(KeyboardAcrossScreensTest, EnterInTheCollectionsAmountOrReferenceRecordsThePayment)
{
    core::Cart onCredit(core::CartKind::service);
    // One service line makes a 20000 credit sale for the customer: 5000 collected leaves 15000,
    // and 3000 more leaves 12000.
    onCredit = onCredit.addItem(u"svc"_s, u"Service"_s, 20000, 0, 1000, 0).withPaymentMethod(u"credit"_s);
    data::CreateSaleOptions options;
    options.customerId = zo.id;
    options.customerName = zo.name;
    const data::Sale owed
        = await(container().salesRepositoryProvider()->createSale(onCredit, cashier.id, std::nullopt, options));
    ASSERT_TRUE(signInAsOwner(u"/customers/"_s + zo.id));
    // Waits for the collect button to be enabled with no modal open, so the sheet left from the
    // previous run has gone. It then tabs there, presses Enter, and waits for the sheet with focus
    // in its amount. Any failed step gives null, which the caller asserts on.
    const auto openCollection = [this]() -> customers::CollectPaymentSheet * {
        if (!waitUntil([this] {
                auto *collect = router().currentScreen()->findChild<QWidget *>(u"customer-collect"_s);
                return collect && collect->isEnabled() && !QApplication::activeModalWidget();
            }))
            return nullptr;
        if (!tabTo(u"customer-collect"_s))
            return nullptr;
        press(Qt::Key_Return);
        auto *sheet = openSheet<customers::CollectPaymentSheet>();
        if (!sheet || !waitUntil([sheet] { return focused() == sheet->amountField(); }))
            return nullptr;
        return sheet;
    };
    const auto paid = [&] { return paymentsOf(owed.id); };

    customers::CollectPaymentSheet *sheet = openCollection();
    ASSERT_NE(sheet, nullptr) << focusedName().toStdString();
    type(u"5000"_s);
    // Enter with no sale chosen must show the refusal and still choose nothing and record nothing.
    press(Qt::Key_Return);
    EXPECT_EQ(sheet->errorLabel()->text(), u"Sélectionnez d’abord la facture à encaisser."_s);
    EXPECT_TRUE(sheet->errorLabel()->isVisible());
    EXPECT_FALSE(sheet->saleButton(owed.id)->isChecked()) << "no sale is chosen behind the cashier's back";
    EXPECT_TRUE(paid().isEmpty());
    // The sale chosen from the keyboard, Enter in the amount records the payment.
    ASSERT_TRUE(tabTo(u"collect-sale-"_s + owed.id, true)) << focusedName().toStdString();
    press(Qt::Key_Return);
    ASSERT_TRUE(sheet->saleButton(owed.id)->isChecked());
    ASSERT_TRUE(tabTo(u"collect-amount"_s)) << focusedName().toStdString();
    grab(u"keyboard_collect_amount_1280"_s);
    press(Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return paid().size() == 1; })) << "Enter in the amount records the payment";
    EXPECT_EQ(paid().first().amount, 5000);
    EXPECT_EQ(await(container().customersRepositoryProvider()->debtOf(zo.id)), 15000);
    // A modal is still up after the payment. Escape closes it, so `openCollection` can start
    // again.
    ASSERT_TRUE(waitUntil([] { return QApplication::activeModalWidget() != nullptr; }));
    press(Qt::Key_Escape);

    // By MVola, with its reference: Enter in the reference records the payment.
    sheet = openCollection();
    ASSERT_NE(sheet, nullptr) << focusedName().toStdString();
    type(u"3000"_s);
    ASSERT_TRUE(tabTo(u"collect-sale-"_s + owed.id, true)) << focusedName().toStdString();
    press(Qt::Key_Return);
    // The methods are one stop, the arrows going from one to the next.
    ASSERT_TRUE(tabTo(u"collect-method-cash"_s)) << focusedName().toStdString();
    press(Qt::Key_Right);
    // Right moves from cash to the next method and chooses it, so MVola is checked without Enter.
    ASSERT_TRUE(sheet->methodButton(u"mvola"_s)->isChecked()) << focusedName().toStdString();
    ASSERT_TRUE(tabTo(u"collect-reference"_s)) << focusedName().toStdString();
    type(u"MP42"_s);
    press(Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return paid().size() == 2; })) << "Enter in the reference records the payment";
    // The order of payments is not relied on; the one of 3000 is taken.
    const data::SalePayment second = paid().at(paid().first().amount == 3000 ? 0 : 1);
    EXPECT_EQ(second.amount, 3000);
    EXPECT_EQ(second.method, u"mvola"_s);
    EXPECT_EQ(second.reference, std::optional<QString>(u"MP42"_s));
    EXPECT_EQ(await(container().customersRepositoryProvider()->debtOf(zo.id)), 12000);
}

// The boxes of an amount once showed only a caret when focused: each now edges its box
// in violet while it has the keyboard, and only then.
TEST_F(KeyboardAcrossScreensTest, EveryAmountBoxShowsThatItHasTheKeyboard)
{
    // The box around the field named `name` in `area`.
    const auto boxOf = [](QWidget *area, const QString &name) -> QWidget * {
        // The ring is checked on the field's parent, the box drawn around the field.
        auto *field = area ? area->findChild<QLineEdit *>(name) : nullptr;
        return field ? field->parentWidget() : nullptr;
    };
    scan(QString::fromLatin1(soapCode));
    ASSERT_TRUE(cartHolds(1, 1500));
    press(Qt::Key_F12);
    ASSERT_TRUE(reach(u"/checkout"_s));
    ASSERT_TRUE(waitUntil([] { return focused() && focused()->objectName() == u"cash-received-field"_s; }));
    QWidget *received = boxOf(router().currentScreen(), u"cash-received-field"_s);
    ASSERT_NE(received, nullptr);
    EXPECT_TRUE(ringedInViolet(received)) << "\"Le client a donné\" while it has the keyboard";
    press(Qt::Key_Tab);
    EXPECT_FALSE(ringedInViolet(received)) << "nor once the keyboard has gone on to " << focusedName().toStdString();

    ASSERT_TRUE(tabTo(u"payment-split"_s)) << focusedName().toStdString();
    press(Qt::Key_Return);
    auto *split = openSheet<cashier::SplitPaymentSheet>();
    ASSERT_NE(split, nullptr);
    ASSERT_TRUE(waitUntil([] { return focused() && focused()->objectName() == u"split-cash"_s; }));
    QWidget *cashPart = boxOf(split, u"split-cash"_s);
    QWidget *cardPart = boxOf(split, u"split-carte"_s);
    ASSERT_TRUE(cashPart && cardPart);
    EXPECT_TRUE(ringedInViolet(cashPart)) << "the part that has the keyboard";
    EXPECT_FALSE(ringedInViolet(cardPart)) << "only that one";
    grab(u"keyboard_split_part_marked_1280"_s);
    press(Qt::Key_Tab);
    ASSERT_EQ(focused()->objectName(), u"split-carte"_s);
    EXPECT_TRUE(ringedInViolet(cardPart));
    EXPECT_FALSE(ringedInViolet(cashPart));
    press(Qt::Key_Escape);
    ASSERT_TRUE(sheetGone<cashier::SplitPaymentSheet>());

    // Waits for the keyboard to come back to the payment page after the sheet closes, so `tabTo`
    // starts from inside it.
    ASSERT_TRUE(waitUntil([this] { return focused() && router().currentScreen()->isAncestorOf(focused()); }));
    ASSERT_TRUE(tabTo(u"payment-pay-later"_s)) << focusedName().toStdString();
    press(Qt::Key_Return);
    auto *later = openSheet<cashier::PayLaterSheet>();
    ASSERT_NE(later, nullptr);
    QWidget *downPayment = boxOf(later, u"pay-later-down-payment"_s);
    ASSERT_NE(downPayment, nullptr);
    ASSERT_TRUE(keyboardIn(later));
    // The pay-later sheet opens with the keyboard in its customer search, so the down payment box
    // must not be ringed yet.
    EXPECT_FALSE(ringedInViolet(downPayment)) << "not while the customer search has the keyboard";
    ASSERT_TRUE(tabTo(u"pay-later-down-payment"_s)) << focusedName().toStdString();
    EXPECT_TRUE(ringedInViolet(downPayment)) << "the down payment while it has the keyboard";
    grab(u"keyboard_down_payment_marked_1280"_s);
    press(Qt::Key_Escape);
}

} // namespace
} // namespace korvi::app::test
