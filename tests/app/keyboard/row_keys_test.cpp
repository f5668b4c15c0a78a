/*
 * Keyboard-only tests for the list screens: the day's sales, the customers who owe, the full
 * customer list, the products and the expenses. Each test seeds data through the fixture's
 * repositories, signs in at a route, waits with shownRows for a named item view holding the
 * expected rows, and then drives Tab, arrows, Enter, Escape and the Menu key, checking the focus
 * with keyboardOn and the fixture's marksRow. RowReturnTest runs one scenario over the RowOpening
 * table. Its SetUp seeds two rows for every list, and the idOf function of each entry turns row 1
 * into the route that Enter must open.
 */
#include "keyboard_across_screens_support.h"

#include "data/repositories/customers/customers_repository.h"
#include "data/repositories/expenses/expenses_repository.h"
#include "features/customers/collect_payment_sheet.h"
#include "features/customers/customer_actions_sheet.h"
#include "features/customers/customer_detail_screen.h"
#include "features/customers/customer_list_model.h"
#include "features/customers/debt_list_model.h"
#include "features/history/history_sale_detail_screen.h"
#include "features/history/history_sales_model.h"
#include "features/history/sale_detail_view.h"
#include "features/expenses/expense_occurrence_model.h"
#include "features/products/desktop/product_table_model.h"
#include "ui/app_top_bar.h"
#include "ui/elided_label.h"

#include <QAbstractItemView>
#include <QPushButton>

#include <gtest/gtest.h>

namespace korvi::app::test {
namespace {

using namespace Qt::StringLiterals;
using korvi::test::await;
using korvi::test::waitUntil;

// The list or table named `name` of the screen shown now, once it shows `rows` rows.
QAbstractItemView *shownRows(QWidget *screen, const QString &name, int rows)
{
    // The view is looked up again on each poll, because the screen may build it only after its
    // data loads. If the 5 s wait times out, the last lookup is returned, which may be null or a
    // view not yet at `rows`.
    QAbstractItemView *view = nullptr;
    waitUntil(
        [&] {
            // A null screen yields null instead of being dereferenced.
            view = screen ? screen->findChild<QAbstractItemView *>(name) : nullptr;
            return view && view->isVisible() && view->model()->rowCount() == rows;
        },
        5000);
    return view;
}

// Whether the keyboard is on `screen` or one of its controls.
bool keyboardOn(const QWidget *screen)
{
    QWidget *now = QApplication::focusWidget();
    // Counts the screen itself having focus as well as any descendant of it.
    return screen && now && (now == screen || screen->isAncestorOf(now));
}

// The day's sales: Tab reaches them, Down moves to the second, Enter opens it; its
// detail shows what was sold and its receipt is printed again from the keyboard.
TEST_F(KeyboardAcrossScreensTest, ASaleOpensFromTheHistoryByKeys)
{
    // The two sales have different totals: Savon 2 × 1500 = 3000 and Riz 1 × 2500 = 2500. The
    // check below relies on this to tell them apart.
    recordSale(cartOf(u"Savon"_s, 2, 1500), admin);
    recordSale(cartOf(u"Riz"_s, 1, 2500), admin);
    ASSERT_TRUE(signInAsOwner(u"/history"_s));
    QAbstractItemView *sales = shownRows(router().currentScreen(), u"history-sales"_s, 2);
    ASSERT_NE(sales, nullptr);

    ASSERT_TRUE(tabTo(sales)) << "Tab reaches the sales, the keyboard is on " << focusedName().toStdString();
    EXPECT_TRUE(marksRow(sales, 0, ringedInViolet)) << "the first sale shows the keyboard";
    press(Qt::Key_Down);
    ASSERT_TRUE(marksRow(sales, 1, ringedInViolet)) << "Down moves to the second sale";
    grab(u"keyboard_history_row"_s);
    // Read before Enter, because the list's order decides which sale row 1 is, and the route and
    // receipt checks depend on it.
    const data::Sale second = qobject_cast<history::HistorySalesModel *>(sales->model())->saleAt(1);

    press(Qt::Key_Return);
    ASSERT_TRUE(reach(u"/history/sale/"_s + second.id)) << "Enter opens the sale";
    auto *detail = qobject_cast<history::HistorySaleDetailScreen *>(router().currentScreen());
    ASSERT_NE(detail, nullptr);
    ASSERT_TRUE(waitUntil([detail] { return detail->view() && detail->view()->receiptButton(); }));
    history::SaleDetailView *view = detail->view();
    EXPECT_TRUE(view->topBar()->titleLabel()->text().contains(QString::number(second.receiptNumber)))
        << view->topBar()->titleLabel()->text().toStdString();
    // The list order is not assumed: a total of 2500 can only be the Riz sale, and anything else
    // is the Savon one.
    const QString sold = second.total == 2500 ? u"Riz"_s : u"Savon"_s;
    EXPECT_EQ(view->lineTexts(0).value(0), sold) << "the detail shows what was sold";

    ASSERT_TRUE(waitUntil([detail] { return keyboardOn(detail); })) << "the detail takes the keyboard";
    ASSERT_TRUE(tabTo(view->receiptButton())) << "the keyboard is on " << focusedName().toStdString();
    press(Qt::Key_Return);
    // Exactly one shared file means the receipt was produced once by this Enter.
    ASSERT_TRUE(waitUntil([this] { return output.shared.size() == 1; })) << "the receipt is made again";
    // The file name carries the receipt number, so receipt 7 would give recu_7.pdf.
    EXPECT_EQ(output.shared.at(0).fileName, u"recu_%1.pdf"_s.arg(second.receiptNumber));
    grab(u"keyboard_history_sale_receipt"_s);
}

// "À recouvrer": Tab reaches the debts, Enter opens the customer of the current one,
// whose debt is collected with the keys alone; the payment is in the shop's file.
TEST_F(KeyboardAcrossScreensTest, ADebtIsCollectedFromTheCustomersByKeys)
{
    const data::Customer hery = await(container().customersRepositoryProvider()->createCustomer(u"Hery"_s));
    data::CreateSaleOptions forZo;
    forZo.customerId = zo.id;
    forZo.customerName = zo.name;
    const data::Sale owed = recordSale(cartOf(u"Savon"_s, 2, 1500, u"credit"_s), admin, forZo);
    data::CreateSaleOptions forHery;
    forHery.customerId = hery.id;
    forHery.customerName = hery.name;
    recordSale(cartOf(u"Riz"_s, 1, 2500, u"credit"_s), admin, forHery);
    // Zo's credit sale is 2 × 1500 = 3000, all owed. Hery's 2500 is a second debt that must stay
    // untouched.
    ASSERT_EQ(await(container().customersRepositoryProvider()->debtOf(zo.id)), 3000);

    ASSERT_TRUE(signInAsOwner(u"/customers"_s));
    QAbstractItemView *debts = shownRows(router().currentScreen(), u"customers-debts"_s, 2);
    ASSERT_NE(debts, nullptr);
    auto *model = qobject_cast<customers::DebtListModel *>(debts->model());
    // The order of the debts is not assumed. The next line fails if neither row is Zo's.
    const int zoRow = model->rowAt(0).customerId == zo.id ? 0 : 1;
    ASSERT_EQ(model->rowAt(zoRow).customerId, zo.id);

    ASSERT_TRUE(tabTo(debts)) << "Tab reaches the debts, the keyboard is on " << focusedName().toStdString();
    EXPECT_TRUE(marksRow(debts, 0, ringedInViolet)) << "the first debt shows the keyboard";
    // Down is needed only when Zo is second, because the first row is marked on arrival.
    if (zoRow == 1)
        press(Qt::Key_Down);
    ASSERT_TRUE(marksRow(debts, zoRow, ringedInViolet));
    grab(u"keyboard_customers_debt_row"_s);
    press(Qt::Key_Return);
    ASSERT_TRUE(reach(u"/customers/"_s + zo.id)) << "Enter opens the customer who owes";

    auto *customer = qobject_cast<customers::CustomerDetailScreen *>(router().currentScreen());
    ASSERT_NE(customer, nullptr);
    ASSERT_TRUE(waitUntil([customer] {
        // Also waits for no modal widget, so a dialog that is still open cannot hold the keyboard
        // when Tab starts.
        return customer->collectButton()->isEnabled() && keyboardOn(customer) && !QApplication::activeModalWidget();
    })) << "the keyboard is on "
        << focusedName().toStdString();
    ASSERT_TRUE(tabTo(customer->collectButton())) << "the keyboard is on " << focusedName().toStdString();
    press(Qt::Key_Return);
    auto *sheet = openSheet<customers::CollectPaymentSheet>();
    ASSERT_NE(sheet, nullptr) << "Enter on \"Encaisser\" opens the collection";
    ASSERT_TRUE(waitUntil([sheet] { return focused() == sheet->amountField(); })) << focusedName().toStdString();
    type(u"3000"_s);
    // Enter on the owed sale's control picks that sale. Enter from the amount control then submits
    // the 3000.
    ASSERT_TRUE(tabTo(u"collect-sale-"_s + owed.id, true)) << focusedName().toStdString();
    press(Qt::Key_Return);
    ASSERT_TRUE(tabTo(u"collect-amount"_s)) << focusedName().toStdString();
    press(Qt::Key_Return);

    ASSERT_TRUE(waitUntil([&] { return paymentsOf(owed.id).size() == 1; })) << "the payment is recorded";
    const data::SalePayment paid = paymentsOf(owed.id).first();
    EXPECT_EQ(paid.amount, 3000);
    EXPECT_EQ(paid.method, u"cash"_s);
    // 3000 paid against 3000 owed leaves Zo at 0.
    EXPECT_EQ(await(container().customersRepositoryProvider()->debtOf(zo.id)), 0);
    // Hery's unchanged 2500 shows the payment went only to Zo's sale.
    EXPECT_EQ(await(container().customersRepositoryProvider()->debtOf(hery.id)), 2500) << "Hery still owes";
}

// A list of the program whose row is opened from the keyboard: where it is, how its
// rows are reached, and where its row `1` leads.
struct RowOpening
{
    // Used as the test's name suffix and in the grab's file name.
    const char *name;
    // Route signed in to, and the route Escape must lead back to.
    const char *location;
    // Object name of the item view that holds the rows.
    const char *list;
    const char *tab; // a tab button pressed first, when given
    // Route prefix; the id of row 1 is appended to it to form the page Enter must reach.
    const char *opened;
    // Reads the id of a row from the view's model; each entry's function matches that list's model
    // type.
    QString (*idOf)(QAbstractItemView *, int row);
};

// Lets gtest print a parameter as its name in failure messages.
void PrintTo(const RowOpening &opening, std::ostream *os)
{
    *os << opening.name;
}

class RowReturnTest
    : public KeyboardAcrossScreensTest
    , public ::testing::WithParamInterface<RowOpening>
{
protected:
    void SetUp() override
    {
        KeyboardAcrossScreensTest::SetUp();
        // Seeding is skipped when the base fixture already failed fatally.
        if (HasFatalFailure())
            return;
        // Two rows in every list: two sales, two customers who owe, two expenses (the
        // products are the fixture's soap and rice).
        const data::Customer hery = await(container().customersRepositoryProvider()->createCustomer(u"Hery"_s));
        // Each customer gets one 1500 credit sale, so both the sales list and the debts list hold
        // two rows.
        for (const data::Customer &customer : {zo, hery}) {
            data::CreateSaleOptions options;
            options.customerId = customer.id;
            options.customerName = customer.name;
            recordSale(cartOf(u"Savon"_s, 1, 1500, u"credit"_s), admin, options);
        }
        auto expenses = container().expensesRepositoryProvider();
        // Two expenses, of 3000 and 4000, on 3 and 4 June.
        for (int day : {3, 4})
            await(expenses->addExpense({.amount = 1000 * day,
                                        .category = u"transport"_s,
                                        .createdBy = admin.id,
                                        .paidFromCash = false,
                                        .spentAt = QDateTime(QDate(2024, 6, day), QTime(9, 0))}));
    }
};

// After Escape from the page a row opened, the keyboard is back on that row, marked:
// Enter opens it again, Down goes on to the next. It once went to the screen's first
// control, or to the side bar.
TEST_P(RowReturnTest, EscapeFromAnOpenedRowGivesTheKeyboardBackToIt)
{
    const RowOpening opening = GetParam();
    const QString location = QString::fromLatin1(opening.location);
    ASSERT_TRUE(signInAsOwner(location));
    QWidget *screen = router().currentScreen();
    // Tab is pressed only once the screen holds focus, so it starts inside the screen.
    ASSERT_TRUE(waitUntil([screen] { return keyboardOn(screen); })) << "the screen takes the keyboard";
    // Only the "Tous" entry gives a tab; its list is shown after that tab button is pressed.
    if (opening.tab) {
        ASSERT_TRUE(tabTo(QString::fromLatin1(opening.tab)));
        press(Qt::Key_Return);
    }
    QAbstractItemView *rows = shownRows(screen, QString::fromLatin1(opening.list), 2);
    ASSERT_NE(rows, nullptr) << opening.list;
    ASSERT_TRUE(tabTo(rows)) << "Tab reaches the rows, the keyboard is on " << focusedName().toStdString();
    press(Qt::Key_Down);
    ASSERT_TRUE(marksRow(rows, 1, ringedInViolet));
    // The id is read before Enter, because row 1 here is the one that gets opened.
    const QString opened = QString::fromLatin1(opening.opened) + opening.idOf(rows, 1);

    press(Qt::Key_Return);
    ASSERT_TRUE(reach(opened)) << "Enter opens the row";
    QWidget *page = router().currentScreen();
    ASSERT_TRUE(waitUntil([page] { return keyboardOn(page); })) << "the opened page takes the keyboard";
    QTest::qWait(50);
    press(Qt::Key_Escape);
    ASSERT_TRUE(reach(location)) << "Escape goes back";
    // Checked right after going back and again after 100 ms, so a focus move that comes late is
    // caught too.
    EXPECT_TRUE(marksRow(rows, 1, ringedInViolet))
        << "the keyboard is back on the row it opened, not on " << focusedName().toStdString();
    QTest::qWait(100);
    EXPECT_EQ(focused(), rows) << "and stays there, not on " << focusedName().toStdString();
    grab(u"keyboard_row_back_"_s + QString::fromLatin1(opening.name));

    // Read again: the list may have sorted its rows anew meanwhile (a product's stock
    // catching up with the sales made before the test), and the row keeps its place.
    const QString openedAgain = QString::fromLatin1(opening.opened) + opening.idOf(rows, 1);
    press(Qt::Key_Return);
    EXPECT_TRUE(reach(openedAgain)) << "Enter opens the same row again";
}

QString saleIdOf(QAbstractItemView *view, int row)
{
    // The sale id is read through a custom data role of the model's first column.
    return view->model()->index(row, 0).data(history::HistorySalesModel::SaleIdRole).toString();
}

QString debtorIdOf(QAbstractItemView *view, int row)
{
    // The cast assumes the debts view uses DebtListModel.
    return qobject_cast<customers::DebtListModel *>(view->model())->rowAt(row).customerId;
}

QString customerIdOf(QAbstractItemView *view, int row)
{
    return qobject_cast<customers::CustomerListModel *>(view->model())->customerAt(row).id;
}

QString productIdOf(QAbstractItemView *view, int row)
{
    // A product row holds an entry whose product carries the id.
    return qobject_cast<products::ProductTableModel *>(view->model())->entryAt(row).product.id;
}

QString expenseIdOf(QAbstractItemView *view, int row)
{
    // Same role-based read as for sales, with the expense model's role.
    return view->model()->index(row, 0).data(expenses::ExpenseOccurrenceModel::ExpenseIdRole).toString();
}

// The name generator turns each RowOpening's name into the instance suffix, for example /Product.
INSTANTIATE_TEST_SUITE_P(
    KeyboardAcrossScreensTest, RowReturnTest,
    ::testing::Values(
        RowOpening{"HistorySale", "/history", "history-sales", nullptr, "/history/sale/", saleIdOf},
        RowOpening{"CustomerWhoOwes", "/customers", "customers-debts", nullptr, "/customers/", debtorIdOf},
        RowOpening{"CustomerOfTous", "/customers", "customers-all", "customers-tab-all", "/customers/", customerIdOf},
        RowOpening{"Product", "/products", "products-table", nullptr, "/products/edit/", productIdOf},
        RowOpening{"Expense", "/expenses", "expenses-table", nullptr, "/expenses/edit/", expenseIdOf}),
    [](const ::testing::TestParamInfo<RowOpening> &param) { return std::string(param.param.name); });

// "Tous": the Menu key opens the current customer's actions, as the "⋯" of its card.
TEST_F(KeyboardAcrossScreensTest, TheMenuKeyOpensTheActionsOfACustomerOfTous)
{
    ASSERT_TRUE(signInAsOwner(u"/customers"_s));
    QWidget *screen = router().currentScreen();
    ASSERT_TRUE(waitUntil([screen] { return keyboardOn(screen); }));
    ASSERT_TRUE(tabTo(u"customers-tab-all"_s));
    press(Qt::Key_Return);
    // This test seeds nothing, so the "Tous" list is awaited with the single customer it holds.
    QAbstractItemView *all = shownRows(screen, u"customers-all"_s, 1);
    ASSERT_NE(all, nullptr);
    ASSERT_TRUE(tabTo(all)) << "the keyboard is on " << focusedName().toStdString();
    ASSERT_TRUE(marksRow(all, 0, ringedInViolet));
    press(Qt::Key_Menu);
    // The actions open as a sheet, not a QMenu, so the fixture's sheet helpers apply.
    auto *actions = openSheet<customers::CustomerActionsSheet>();
    ASSERT_NE(actions, nullptr) << "the Menu key opens the customer's actions";
    EXPECT_TRUE(keyboardIn(actions)) << "with the keyboard in them";
    press(Qt::Key_Escape);
    ASSERT_TRUE(sheetGone<customers::CustomerActionsSheet>());
    // Escape from the sheet puts the mark back on the same customer row.
    EXPECT_TRUE(marksRow(all, 0, ringedInViolet)) << "the keyboard comes back to the customer";
}

} // namespace
} // namespace korvi::app::test
