/*
 * Drives the customer picker through its widgets against a shop file seeded with eight customers.
 * The tests type searches, click match rows, clear the chosen tile, create a customer in place,
 * read loyalty card codes, and open the picker as a sheet. The fixture's callback records every
 * reported choice and passes it back to the picker. Each test can therefore check both what was
 * reported and how the picker looks afterwards.
 */
#include "features/common/customer_picker.h"
#include "features/common/customer_picker_sheet.h"
#include "features/common/customer_search.h"
#include "support/container_fixture.h"
#include "support/ui_test_support.h"
#include "ui/bottom_sheet.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace korvi::common {
namespace {

using namespace Qt::StringLiterals;
using korvi::test::await;
using korvi::test::waitUntil;

// A picker over the active customers of a real shop file; every choice it reports is
// kept and handed back, as its owners do.
class CustomerPickerTest : public korvi::test::ContainerFixture
{
protected:
    void SetUp() override
    {
        // The container must be set up before the repository and the active-customers source below
        // can be fetched from it.
        ContainerFixture::SetUp();
        ui::test::ensureTheme();
        // All eight share one phone, so only the names tell them apart. The ids are kept by name,
        // because rows, cards and deletions are addressed by id.
        for (const QString &name : {u"Marie"_s, u"Marius"_s, u"Omar"_s, u"Marc"_s, u"Mariam"_s, u"Damara"_s,
                                    u"Amarante"_s, u"Rabe"_s})
            ids.insert(name, await(repository()->createCustomer(name, u"034 00"_s)).id);
        customers = container().activeCustomersProvider();
        // Waiting for a first value means the picker starts with the customer list already loaded.
        // Without the wait, the first search could run against an empty list.
        korvi::test::awaitValue(*customers);
        picker = std::make_unique<CustomerPicker>(std::nullopt, customers, repository(),
                                                  [this](std::optional<data::Customer> chosen) {
                                                      // Every report is kept in order, including a cleared
                                                      // choice reported as nullopt. The tests then count
                                                      // reports and read each one by index.
                                                      reported.append(chosen);
                                                      // Passing the choice back is what the later tile and
                                                      // search-field assertions are checked against.
                                                      picker->setCustomer(chosen);
                                                  });
        // The picker is sized and shown so that isVisible and focus checks on its children mean
        // something.
        picker->resize(600, 500);
        picker->show();
    }

    void TearDown() override
    {
        // The picker is destroyed before the remaining windows are closed, so its callback, which
        // captures this fixture, cannot run during teardown.
        picker.reset();
        ui::test::closeWindowsBut(nullptr);
    }

    std::shared_ptr<data::CustomersRepository> repository() { return container().customersRepositoryProvider(); }

    // Names in the picker's current listing order, so a whole ordered list can be compared in one
    // assertion.
    QStringList listedNames() const
    {
        QStringList names;
        for (const data::Customer &customer : picker->listed())
            names.append(customer.name);
        return names;
    }

    template<class T>
    T *child(const QString &name) const
    {
        // Searches all descendants by object name and gives nullptr when none matches. A missing
        // widget therefore shows up as a null pointer in the test that asked for it.
        return picker->findChild<T *>(name);
    }

    QHash<QString, QString> ids;
    std::shared_ptr<core::LiveSource<QList<data::Customer>>> customers;
    std::unique_ptr<CustomerPicker> picker;
    QList<std::optional<data::Customer>> reported;
};

TEST_F(CustomerPickerTest, TwoLettersListAtMostFiveMatchesAndARowChoosesItsCustomer)
{
    QTest::keyClicks(picker->searchField(), u"m"_s);
    // A single character is below the search threshold, so nothing is listed yet.
    EXPECT_TRUE(picker->listed().isEmpty()) << "one letter lists nothing";
    // The field now holds "mA". It matches "ma" anywhere in a name regardless of case, which is
    // how Damara and Omar qualify. Seven names contain it, and the list stops at five.
    QTest::keyClicks(picker->searchField(), u"A"_s);
    // In the list's order, by name; Marius and Omar come sixth and seventh.
    EXPECT_EQ(listedNames(), (QStringList{u"Amarante"_s, u"Damara"_s, u"Marc"_s, u"Mariam"_s, u"Marie"_s}));
    ui::test::grabForLooking(picker.get(), u"customer-picker-matches"_s);

    // Match rows are named after the customer id, so clicking one picks that exact customer
    // whatever its position in the list.
    QTest::mouseClick(child<QPushButton>(u"customer-match-"_s + ids.value(u"Marc"_s)), Qt::LeftButton);
    ASSERT_EQ(reported.size(), 1);
    EXPECT_EQ(reported[0]->name, u"Marc"_s);
    EXPECT_TRUE(picker->searchField()->text().isEmpty());
    EXPECT_FALSE(picker->searchField()->isVisible()) << "a chosen customer shows only its tile";
    EXPECT_EQ(child<QLabel>(u"customer-tile-name"_s)->text(), u"Marc"_s);
    ui::test::grabForLooking(picker.get(), u"customer-picker-tile"_s);

    // Clearing reports nullopt, which the fixture passes back, so the picker returns to its empty
    // search state.
    QTest::mouseClick(child<QAbstractButton>(u"customer-clear"_s), Qt::LeftButton);
    ASSERT_EQ(reported.size(), 2);
    EXPECT_EQ(reported[1], std::nullopt);
    // Polled rather than checked at once, since the field may only reappear after events are
    // processed.
    EXPECT_TRUE(waitUntil([&] { return picker->searchField()->isVisible(); }));
}

TEST_F(CustomerPickerTest, ACustomerCreatedOnTheSpotIsStoredAndChosen)
{
    QPushButton *save = child<QPushButton>(u"customer-new-save"_s);
    QTest::mouseClick(child<QPushButton>(u"customer-new"_s), Qt::LeftButton);
    // Pressing "new" switches the picker into its creating mode, which hides the scan button.
    ASSERT_TRUE(picker->isCreating());
    EXPECT_FALSE(child<QPushButton>(u"customer-scan"_s)->isVisible()) << "no scan while creating";
    EXPECT_FALSE(save->isEnabled());
    // Save stays disabled while the name holds nothing but spaces.
    QTest::keyClicks(child<QLineEdit>(u"customer-new-name"_s), u"  "_s);
    EXPECT_FALSE(save->isEnabled()) << "a name of spaces";
    // keyClicks appends, so the name field now reads "  Hery ". The test expects it stored trimmed
    // to "Hery".
    QTest::keyClicks(child<QLineEdit>(u"customer-new-name"_s), u"Hery "_s);
    QTest::keyClicks(child<QLineEdit>(u"customer-new-phone"_s), u"  "_s);
    ui::test::grabForLooking(picker.get(), u"customer-picker-new"_s);
    QTest::mouseClick(save, Qt::LeftButton);
    // The report comes asynchronously, after the repository has created the customer, so the test
    // waits for it.
    ASSERT_TRUE(waitUntil([&] { return reported.size() == 1; }));
    EXPECT_EQ(reported[0]->name, u"Hery"_s);
    EXPECT_EQ(reported[0]->phone, std::nullopt) << "a blank phone is stored as none";
    EXPECT_FALSE(picker->isCreating());
    // Reading the customer back by the reported id proves it was stored, not only reported.
    const std::optional<data::Customer> stored = await(repository()->getCustomer(reported[0]->id));
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->name, u"Hery"_s);
}

TEST_F(CustomerPickerTest, ACardCodeFindsOnlyAnActiveCustomerWithTheExactPrefix)
{
    const QString rabe = ids.value(u"Rabe"_s);
    const QString marc = ids.value(u"Marc"_s);
    // Marc is soft-deleted; his card must then be refused like an unknown one.
    await(repository()->softDeleteIfNoDebt(marc));
    // Seven of the eight remain active once the live source has seen the deletion.
    ASSERT_TRUE(waitUntil([&] { return customers->value().value().size() == 7; }));
    struct Case
    {
        const char *name;
        QString code;
        bool found;
    } cases[] = {
        {"another case of the prefix", u"korvi-fid:"_s + rabe, false},
        {"a deleted customer's card", u"KORVI-FID:"_s + marc, false},
        {"no id after the prefix", u"KORVI-FID:"_s, false},
        {"the card, with blanks around", u"  KORVI-FID:"_s + rabe + u"\n"_s, true},
    };
    for (const Case &c : cases) {
        reported.clear();
        // Each case starts with no customer chosen, so an earlier match cannot leak into the next
        // case.
        picker->setCustomer(std::nullopt);
        picker->takeCardCode(c.code);
        if (c.found) {
            ASSERT_EQ(reported.size(), 1) << c.name;
            EXPECT_EQ(reported[0]->id, rabe) << c.name;
        } else {
            EXPECT_TRUE(reported.isEmpty()) << c.name;
            EXPECT_EQ(picker->scanError(), u"Cette carte ne correspond à aucun client actif de cette boutique."_s)
                << c.name;
            EXPECT_TRUE(child<QLabel>(u"customer-scan-error"_s)->isVisible()) << c.name;
            // The error text must never echo the scanned code, here compared after trimming.
            EXPECT_FALSE(child<QLabel>(u"customer-scan-error"_s)->text().contains(c.code.trimmed()))
                << "the scanned text is never shown";
        }
    }
}

TEST_F(CustomerPickerTest, TheSheetClosesWithTheCustomerChosen)
{
    QWidget window;
    window.resize(1280, 720);
    window.show();
    // pickCustomer returns a future that completes only when a customer is chosen in the sheet it
    // opens over the window.
    QFuture<std::optional<data::Customer>> chosen = pickCustomer(&window, customers, repository());
    CustomerPickerSheet *sheet = ui::test::shownChild<CustomerPickerSheet>(&window);
    ASSERT_NE(sheet, nullptr);
    // The sheet gives its search field focus by itself, so typing can start right away.
    EXPECT_TRUE(waitUntil([&] { return sheet->picker()->searchField()->hasFocus(); }));
    // "rab" occurs only in Rabe among the eight names, so its row is the one clicked.
    QTest::keyClicks(sheet->picker()->searchField(), u"rab"_s);
    ui::test::grabForLooking(&window, u"customer-picker-sheet"_s);
    QTest::mouseClick(sheet->findChild<QPushButton *>(u"customer-match-"_s + ids.value(u"Rabe"_s)), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return chosen.isFinished(); }));
    ASSERT_TRUE(chosen.result().has_value());
    EXPECT_EQ(chosen.result()->name, u"Rabe"_s);
}

} // namespace
} // namespace korvi::common
