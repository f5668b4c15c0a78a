/*
 * Drives `CustomersScreen` through the router over a real shop database. It covers the debtors
 * tab, the all-customers tab with its search, the new-customer editor, and the edit-or-delete
 * actions that a remaining debt blocks. Data is set up with the fixture's `addCustomer`, `sellTo`
 * (which back-dates sales) and raw `sql`, and the screen is expected to follow these changes by
 * itself. Because its models fill in asynchronously, checks poll with `waitUntil`. Clicks are sent
 * to a list's viewport at rectangles from the delegates' static geometry, so a particular area of
 * a card can be hit.
 */
#include "customers_test_support.h"

#include "core/format/ariary.h"
#include "ui/amount_text.h"
#include "features/customers/customer_card_delegate.h"
#include "features/customers/customer_editor_sheet.h"
#include "features/customers/customer_figures.h"
#include "features/customers/customer_list_model.h"
#include "features/customers/customers_screen.h"
#include "features/customers/debt_list_model.h"
#include "features/customers/debt_row_delegate.h"

#include <QContextMenuEvent>
#include <QListView>

namespace korvi::customers {
namespace {

using namespace Qt::StringLiterals;
using korvi::test::await;
using korvi::test::waitUntil;

class CustomersScreenTest : public korvi::test::CustomersFixture
{
protected:
    // Uses `EXPECT_NE` because gtest's `ASSERT_*` macros can only be used in functions returning
    // void.
    CustomersScreen *openList()
    {
        auto *screen = open<CustomersScreen>(u"/customers"_s);
        EXPECT_NE(screen, nullptr);
        return screen;
    }

    // Names come in the debt model's row order.
    QStringList debtorNames(CustomersScreen *screen)
    {
        QStringList names;
        for (const DebtRow &row : screen->debtModel()->rows())
            names.append(row.name);
        return names;
    }

    // By default it clicks a quarter of the row's width left of its centre, e.g. 100 px left on a
    // 400 px row; `at` targets a precise spot instead.
    void clickRow(QListView *list, int row, std::optional<QPoint> at = std::nullopt)
    {
        const QRect rect = list->visualRect(list->model()->index(row, 0));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at.value_or(rect.center() - QPoint(rect.width() / 4, 0)));
    }
};

// Soa owes 8000 from 2 days ago. Rabe owes 12500 − 2500 = 10000 from 31 days ago. "Parti" owes
// 3000 from 30 days ago and is then marked deleted. "Payé" paid in cash and owes nothing. Oldest
// first, this gives Rabe, Parti and Soa, totalling 21000.
TEST_F(CustomersScreenTest, ToCollectListsDebtorsOldestFirstWithTheTotalAndTheLateOnesMarked)
{
    const data::Customer rabe = addCustomer(u"Rabe"_s, u"034 12 345 67"_s);
    const data::Customer soa = addCustomer(u"Soa"_s);
    const data::Customer gone = addCustomer(u"Parti"_s);
    const data::Customer paid = addCustomer(u"Payé"_s);
    sellTo(soa.id, 8000, 2);
    sellTo(rabe.id, 12500, 31, 2500);
    sellTo(gone.id, 3000, 30);
    sellTo(paid.id, 4000, 40, 0, u"cash"_s);
    // A debtor whose row was deleted elsewhere keeps a line while the debt lasts.
    sql(u"UPDATE customers SET deleted_at = 1 WHERE id = ?"_s, {gone.id});

    CustomersScreen *screen = openList();
    ASSERT_TRUE(waitUntil([&] { return screen->debtModel()->rowCount() == 3; }));
    // The deleted debtor keeps its row but shows "—" as its name.
    EXPECT_EQ(debtorNames(screen), (QStringList{u"Rabe"_s, u"—"_s, u"Soa"_s}));
    const QList<DebtRow> &rows = screen->debtModel()->rows();
    EXPECT_EQ(rows[0].amount, 10000);
    EXPECT_EQ(rows[0].ageDays, 31);
    EXPECT_TRUE(isLateDebt(rows[0].ageDays)) << "31 days: red";
    EXPECT_FALSE(isLateDebt(rows[1].ageDays)) << "exactly 30 days: not red";
    EXPECT_EQ(textOf(u"customers-debtor-count"_s), u"3 clients"_s);
    EXPECT_EQ(named<ui::AmountText>(u"customers-total-due"_s)->amount(), 21000);
    grab(u"customers-to-collect"_s);

    // "Appeler" calls the number as digits; the rest of the card opens the customer.
    korvi::test::OpenedLinks links;
    const QRect first = screen->debtList()->visualRect(screen->debtList()->model()->index(0, 0));
    // A click inside the first row's call area opens a link to the number's digits only.
    clickRow(screen->debtList(), 0, DebtRowDelegate::callRect(first).center());
    ASSERT_EQ(links.links.size(), 1);
    EXPECT_EQ(links.links[0].toString(), u"tel:0341234567"_s);
    clickRow(screen->debtList(), 0);
    // A click elsewhere on the card routes to that customer's page, whose path ends in its id.
    EXPECT_EQ(router().location(), u"/customers/"_s + rabe.id);
}

TEST_F(CustomersScreenTest, NobodyOwingShowsTheThumbsUpLine)
{
    addCustomer(u"Rabe"_s);
    openList();
    // Rabe has no sale, so nobody owes anything.
    EXPECT_EQ(textOf(u"customers-no-debt"_s), u"Personne ne vous doit d'argent. 👍"_s);
}

TEST_F(CustomersScreenTest, AllSearchesNamesAndFollowsTheShop)
{
    CustomersScreen *screen = openList();
    QTest::mouseClick(named<QPushButton>(u"customers-tab-all"_s), Qt::LeftButton);
    // Tab index 1 is the all-customers tab.
    EXPECT_EQ(screen->tab(), 1);
    EXPECT_EQ(textOf(u"customers-none"_s), u"Aucun client enregistré."_s);
    for (const QString &name : {u"Marie"_s, u"Omar"_s, u"Rabe"_s})
        addCustomer(name, name == u"Omar"_s ? std::optional(u"032 00 000 01"_s) : std::nullopt);
    // Customers added after the tab opened reach the list without reopening it.
    ASSERT_TRUE(waitUntil([&] { return screen->customerModel()->rowCount() == 3; }));
    EXPECT_TRUE(screen->searchField()->hasFocus());
    QTest::keyClicks(screen->searchField(), u"mar"_s);
    // "mar" matches Marie and Omar, with Omar second.
    ASSERT_EQ(screen->customerModel()->rowCount(), 2);
    EXPECT_EQ(screen->customerModel()->customerAt(1).name, u"Omar"_s);
    grab(u"customers-all"_s);
    QTest::keyClicks(screen->searchField(), u"z"_s);
    // "marz" matches nobody, and the empty search shows the same text as a shop with no customers.
    EXPECT_EQ(textOf(u"customers-none"_s), u"Aucun client enregistré."_s);
}

TEST_F(CustomersScreenTest, PlusCreatesACustomerWithItsFourTexts)
{
    CustomersScreen *screen = openList();
    QTest::mouseClick(named<QAbstractButton>(u"customers-add"_s), Qt::LeftButton);
    auto *editor = sheet<CustomerEditorSheet>();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->titleLabel()->text(), u"Nouveau client"_s);
    ASSERT_TRUE(waitUntil([&] { return editor->nameField()->hasFocus(); }));
    // Saving stays disabled until the name holds something besides spaces.
    EXPECT_FALSE(editor->saveButton()->isEnabled());
    QTest::keyClicks(editor->nameField(), u"   "_s);
    EXPECT_FALSE(editor->saveButton()->isEnabled()) << "a name of spaces";
    QTest::keyClicks(editor->nameField(), u"Hery"_s);
    QTest::keyClicks(editor->phoneField(), u" 034 11 "_s);
    QTest::keyClicks(editor->nifField(), u"NIF-9"_s);
    grab(u"customers-editor"_s);
    // Return in the name field saves the customer and closes the sheet.
    QTest::keyClick(editor->nameField(), Qt::Key_Return);
    ASSERT_TRUE(sheetsClosed());

    screen->setTab(1);
    ASSERT_TRUE(waitUntil([&] { return screen->customerModel()->rowCount() == 1; }));
    const data::Customer stored = screen->customerModel()->customerAt(0);
    EXPECT_EQ(stored.name, u"Hery"_s);
    // The phone is stored trimmed and the untouched address stays absent rather than empty.
    EXPECT_EQ(stored.phone, u"034 11"_s);
    EXPECT_EQ(stored.address, std::nullopt);
    EXPECT_EQ(stored.nif, u"NIF-9"_s);
}

TEST_F(CustomersScreenTest, ACustomerIsEditedAndDeletedOnlyWhileOwingNothing)
{
    const data::Customer debtor = addCustomer(u"Rabe"_s);
    const data::Customer free = addCustomer(u"Soa"_s);
    sellTo(debtor.id, 12500);
    CustomersScreen *screen = openList();
    screen->setTab(1);
    ASSERT_TRUE(waitUntil([&] { return screen->customerModel()->rowCount() == 2; }));

    screen->editOrDelete(debtor);
    QTest::mouseClick(named<QPushButton>(u"customer-action-delete"_s), Qt::LeftButton);
    // The refusal names the remaining 12 500 Ar and the customer is not marked deleted.
    EXPECT_EQ(snack(), u"Impossible : ce client doit encore 12 500 Ar."_s);
    EXPECT_TRUE(await(container().customersRepositoryProvider()->getCustomer(debtor.id))->deletedAt == std::nullopt);

    screen->editOrDelete(free);
    QTest::mouseClick(named<QPushButton>(u"customer-action-edit"_s), Qt::LeftButton);
    auto *editor = sheet<CustomerEditorSheet>();
    ASSERT_NE(editor, nullptr);
    // Editing opens the same sheet with another title and the stored values filled in.
    EXPECT_EQ(editor->titleLabel()->text(), u"Modifier"_s);
    EXPECT_EQ(editor->nameField()->text(), u"Soa"_s);
    EXPECT_TRUE(editor->phoneField()->text().isEmpty());
    editor->addressField()->setText(u"Analakely"_s);
    QTest::mouseClick(editor->saveButton(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] {
        return await(container().customersRepositoryProvider()->getCustomer(free.id))->address == u"Analakely"_s;
    }));
    // Saving other fields leaves an empty phone as nullopt, not an empty string.
    EXPECT_EQ(await(container().customersRepositoryProvider()->getCustomer(free.id))->phone, std::nullopt)
        << "an unchanged empty phone stays none";

    screen->editOrDelete(free);
    QTest::mouseClick(named<QPushButton>(u"customer-action-delete"_s), Qt::LeftButton);
    EXPECT_TRUE(waitUntil([&] { return snack(100) == u"Client supprimé."_s; }));
    // A deleted customer leaves the all-customers list.
    ASSERT_TRUE(waitUntil([&] { return screen->customerModel()->rowCount() == 1; }));

    // A customer whose row went meanwhile owes nothing: the deletion is no refusal of 0 Ar.
    const data::Customer gone = addCustomer(u"Vola"_s);
    ASSERT_TRUE(waitUntil([&] { return screen->customerModel()->rowCount() == 2; }));
    // The row is removed behind the screen, which still lists Vola.
    sql(u"DELETE FROM customers WHERE id = ?"_s, {gone.id});
    // Removes the earlier "Client supprimé." so the wait below can only be satisfied by this
    // deletion.
    delete ui::SnackBar::current(router().view());
    screen->editOrDelete(gone);
    QTest::mouseClick(named<QPushButton>(u"customer-action-delete"_s), Qt::LeftButton);
    EXPECT_TRUE(waitUntil([&] { return snack(100) == u"Client supprimé."_s; })) << snack(100).toStdString();
}

TEST_F(CustomersScreenTest, TheDotsOfACardAndARightClickOpenThatCustomersActions)
{
    addCustomer(u"Rabe"_s, u"034 11 222 33"_s);
    const data::Customer soa = addCustomer(u"Soa"_s);
    CustomersScreen *screen = openList();
    screen->setTab(1);
    ASSERT_TRUE(waitUntil([&] { return screen->customerModel()->rowCount() == 2; }));
    QListView *list = screen->customerList();
    QWidget *viewport = list->viewport();
    auto rowRect = [&](int row) { return list->visualRect(list->model()->index(row, 0)); };
    grab(u"customers-all-actions"_s);

    // A right click on "Soa" still offers its actions: deleting removes that customer.
    const QPoint onSoa = rowRect(1).center();
    // The context menu event is sent straight to the viewport at Soa's row, in both local and
    // global coordinates.
    QContextMenuEvent rightClick(QContextMenuEvent::Mouse, onSoa, viewport->mapToGlobal(onSoa));
    QApplication::sendEvent(viewport, &rightClick);
    QTest::mouseClick(named<QPushButton>(u"customer-action-delete"_s), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return screen->customerModel()->rowCount() == 1; }));
    // Deletion from the list only sets `deletedAt`; the record can still be read.
    EXPECT_NE(await(container().customersRepositoryProvider()->getCustomer(soa.id))->deletedAt, std::nullopt);

    // The "⋯" of "Rabe" opens the same actions for "Rabe", not the customer's page.
    const QRect dots = CustomerCardDelegate::actionsRect(rowRect(0));
    ASSERT_TRUE(rowRect(0).contains(dots));
    QTest::mouseClick(viewport, Qt::LeftButton, {}, dots.center());
    QTest::mouseClick(named<QPushButton>(u"customer-action-edit"_s), Qt::LeftButton);
    auto *editor = sheet<CustomerEditorSheet>();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->nameField()->text(), u"Rabe"_s);
    // Choosing an action keeps the router on the list screen.
    EXPECT_EQ(router().currentScreen(), screen);

    // The rest of the card still opens the customer.
    ui::test::closeWindowsBut(router().view());
    clickRow(list, 0);
    // A plain click on the card leaves the list for the customer's page.
    EXPECT_TRUE(waitUntil([&] { return router().currentScreen() != screen; }));
}

} // namespace
} // namespace korvi::customers
