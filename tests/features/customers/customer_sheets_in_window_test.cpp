/*
 * Opens the customers' bottom sheets over a 1280 × 720 window and checks that what the user must
 * see stays fully inside it. One parameterized test opens each sheet, waits for its main button to
 * be whole in view, and saves a picture. It then rejects the sheet and waits for the sheet's
 * future, so nothing stays open past the test. Two further tests check the collection refusal's
 * placement and the editor's input shaping. `answered` turns each sheet's result into
 * `QFuture<bool>`, so different sheets fit one case type.
 */
#include "customers_test_support.h"

#include "features/customers/collect_payment_sheet.h"
#include "features/customers/customer_editor_sheet.h"
#include "support/ui_test_support.h"

#include <QApplication>
#include <functional>
#include <gtest/gtest.h>

namespace korvi::customers {
namespace {

using namespace Qt::StringLiterals;
using korvi::test::waitUntil;

// Whether `widget` shows whole inside the window `window`, and not scrolled out of
// the part of the sheet that shows.
bool wholeInWindow(QWidget *widget, QWidget *window)
{
    // A missing or hidden widget never counts as shown.
    if (!widget || !widget->isVisible())
        return false;
    // Both rectangles are taken in global coordinates, so a widget nested at any depth compares
    // with the window.
    const QRect onScreen(widget->mapToGlobal(QPoint(0, 0)), widget->size());
    const QRect windowRect(window->mapToGlobal(QPoint(0, 0)), window->size());
    // A button clipped or scrolled out of the sheet's viewport has a visible region smaller than
    // its rect, so this fails even when its geometry lies inside the window.
    return windowRect.contains(onScreen) && widget->visibleRegion().boundingRect() == widget->rect();
}

// The customers' sheets opened over a 1280 × 720 window, with their main button.
struct SheetCase
{
    const char *name;
    // Gets the window and returns a future that finishes once the sheet closes.
    std::function<QFuture<bool>(QWidget *)> open;
    // The object name of the button that must stay visible.
    QString mainButton;
};

// Each sale owes 5000 Ar with nothing paid and is sold at 9:00 on day `i` of one month, so `count`
// should stay within that month's days.
QList<core::UnpaidSale> manyOpenSales(int count)
{
    QList<core::UnpaidSale> sales;
    for (int i = 1; i <= count; ++i)
        sales.append({.saleId = u"sale-%1"_s.arg(i),
                      .receiptNumber = i,
                      .total = 5000,
                      .paid = 0,
                      .soldAt = QDateTime(QDate(2024, 6, i), QTime(9, 0))});
    return sales;
}

template<typename T>
QFuture<bool> answered(QFuture<std::optional<T>> future)
{
    // An empty optional becomes false and any value becomes true.
    return future.then([](const std::optional<T> &value) { return value.has_value(); });
}

class CustomerSheetsInWindow
    : public korvi::test::CustomersFixture
    , public ::testing::WithParamInterface<SheetCase>
{
};

TEST_P(CustomerSheetsInWindow, TheMainButtonShowsWithinTheWindow)
{
    const SheetCase &c = GetParam();
    QWidget *window = router().view();
    ASSERT_TRUE(ui::test::showActive(window, QSize(1280, 720)));
    QFuture<bool> result = c.open(window);
    QPushButton *main = nullptr;
    // Polls because the sheet can take several turns of the event loop to lay out and appear; the
    // button and sheet pointers are looked up again each time.
    ASSERT_TRUE(waitUntil([&] {
        main = window->findChild<QPushButton *>(c.mainButton);
        auto *sheet = window->findChild<ui::BottomSheet *>();
        return main && sheet && sheet->isVisible() && wholeInWindow(main, window);
    })) << c.name;
    auto *sheet = window->findChild<ui::BottomSheet *>();
    const QRect windowRect(window->mapToGlobal(QPoint(0, 0)), window->size());
    EXPECT_TRUE(windowRect.contains(sheet->geometry())) << c.name << ": the sheet fits the window";
    ui::test::grabForLooking(window, u"sheet_in_window_%1"_s.arg(c.mainButton));
    // Rejecting closes the sheet, and the following wait makes sure its future has finished before
    // the fixture tears down.
    sheet->reject();
    ASSERT_TRUE(waitUntil([&result] { return result.isFinished(); }));
}

// Two sales and twenty sales check the button both with a short list of sales and with a long one.
INSTANTIATE_TEST_SUITE_P(
    Customers, CustomerSheetsInWindow,
    ::testing::Values(SheetCase{"collection over two sales",
                                [](QWidget *w) { return answered(showCollectPaymentSheet(w, manyOpenSales(2))); },
                                u"collect-submit"_s},
                      SheetCase{"collection over many sales",
                                [](QWidget *w) { return answered(showCollectPaymentSheet(w, manyOpenSales(20))); },
                                u"collect-submit"_s},
                      SheetCase{"new customer", [](QWidget *w) { return answered(editCustomer(w, std::nullopt)); },
                                u"customer-save"_s}),
    [](const ::testing::TestParamInfo<SheetCase> &caseInfo) {
        std::string name = caseInfo.param.name;
        // Test names may hold only letters and digits, so "new customer" becomes "newcustomer".
        std::erase_if(name, [](char ch) { return !std::isalnum(static_cast<unsigned char>(ch)); });
        return name;
    });

using CollectionRefusal = korvi::test::CustomersFixture;

TEST_F(CollectionRefusal, AnAmountAboveTheDebtSaysSoWhereTheUserLooks)
{
    QWidget *window = router().view();
    ASSERT_TRUE(ui::test::showActive(window, QSize(1280, 720)));
    QList<core::UnpaidSale> sales = manyOpenSales(12);
    QFuture<bool> result = answered(showCollectPaymentSheet(window, sales));
    CollectPaymentSheet *content = nullptr;
    ASSERT_TRUE(
        waitUntil([&] { return (content = window->findChild<CollectPaymentSheet *>()) && content->isVisible(); }));
    // With one sale chosen, the debt is that sale's 5000 Ar rather than the 60 000 Ar owed over
    // all twelve, so 8000 is above it and the message names 5 000.
    content->chooseSale(u"sale-12"_s);
    content->amountField()->setText(u"8000"_s);
    QTest::mouseClick(content->submitButton(), Qt::LeftButton);
    EXPECT_EQ(content->errorLabel()->text(), u"Ce client ne doit que 5 000 Ar."_s);
    // Polled because bringing the refusal into view may happen after the click returns.
    EXPECT_TRUE(waitUntil([&] { return wholeInWindow(content->errorLabel(), window); }))
        << "the refusal shows inside the window";
    // The refusal must not push the submit button out of view.
    EXPECT_TRUE(wholeInWindow(content->submitButton(), window));
    ui::test::grabForLooking(window, u"collect_refusal"_s);
    window->findChild<ui::BottomSheet *>()->reject();
    ASSERT_TRUE(waitUntil([&result] { return result.isFinished(); }));
}

TEST_F(CollectionRefusal, TheCustomerNameStartsEachWordWithACapitalAndThePhoneTakesOnlyANumber)
{
    QWidget *window = router().view();
    ASSERT_TRUE(ui::test::showActive(window, QSize(1280, 720)));
    QFuture<bool> result = answered(editCustomer(window, std::nullopt));
    CustomerEditorSheet *editor = nullptr;
    ASSERT_TRUE(
        waitUntil([&] { return (editor = window->findChild<CustomerEditorSheet *>()) && editor->isVisible(); }));
    ui::test::typeText(editor->nameField(), u"rakoto jean"_s);
    ui::test::typeText(editor->phoneField(), u"+261 34 abc 12"_s);
    // "rakoto jean" becomes "Rakoto Jean".
    EXPECT_EQ(editor->nameField()->text(), u"Rakoto Jean"_s);
    // The letters "abc" are dropped while the spaces around them remain, leaving two spaces before
    // "12".
    EXPECT_EQ(editor->phoneField()->text(), u"+261 34  12"_s);
    window->findChild<ui::BottomSheet *>()->reject();
    ASSERT_TRUE(waitUntil([&result] { return result.isFinished(); }));
}

} // namespace
} // namespace korvi::customers
