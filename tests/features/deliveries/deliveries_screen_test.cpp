/*
 * Drives the deliveries screen over a real shop database, with a clock the test sets. Customers
 * and deliveries are created through the repositories, then the screen is opened through the
 * router. The test clicks the plan button or a tile, which opens the delivery editor in a bottom
 * sheet. It fills the editor's fields and saves. Results are checked twice: against the screen's
 * list model, and against rows read straight from the deliveries table. The fixture's helpers wait
 * on the event loop through `waitUntil`, so checks made right after a click hold only once the
 * asynchronous save or reload has landed.
 */
#include "features/deliveries/deliveries_screen.h"
#include "features/deliveries/delivery_editor.h"
#include "features/deliveries/delivery_list_model.h"

#include "data/repositories/customers/customers_repository.h"
#include "data/repositories/customers/deliveries_repository.h"
#include "support/stock_screen_fixture.h"
#include "support/time_zone_scope.h"
#include "ui/app_top_bar.h"
#include "ui/bottom_sheet.h"
#include "ui/date_picker_dialog.h"
#include "ui/elided_label.h"

#include <QCalendarWidget>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>

#include <gtest/gtest.h>

namespace korvi::deliveries {
namespace {

using korvi::test::await;
using korvi::test::waitUntil;

// The deliveries screen over a real shop file, with a clock the test moves.
class DeliveriesTest : public korvi::test::StockScreenFixture
{
protected:
    void configure(app::AppContainer::Options &options) override
    {
        // The lambda captures the shared pointer, not the time. Later `setNow` calls therefore
        // change what the app reads, without rebuilding the container.
        options.clock = [now = m_now] { return *now; };
    }

    // Writes through the pointer the clock lambda shares.
    void setNow(const QDateTime &now) { *m_now = now; }

    data::Customer addCustomer(const QString &name)
    {
        return await(container().customersRepositoryProvider()->createCustomer(name));
    }

    data::Delivery addDelivery(const QString &customerId, const QDateTime &at,
                               const QString &status = QStringLiteral("planned"), const QString &details = {})
    {
        // With no arguments, a delivery is planned and has empty details.
        return await(container().deliveriesRepositoryProvider()->create(
            {.customerId = customerId, .details = details, .scheduledAt = at, .status = status}));
    }

    // Every delivery of the shop, as stored, in the order written.
    QList<data::Delivery> stored()
    {
        return await(container().appDatabaseProvider()->run([](data::SqlConnection &c) {
            // Ordering by rowid gives insertion order, which is independent of the date order the
            // screen shows. So `first()` and `last()` pick out rows by when they were created.
            return data::DeliveriesTable::select(c, {}, {}, QStringLiteral("rowid"));
        }));
    }

    DeliveriesScreen *openScreen()
    {
        // The view size is set before navigating, so the screen lays out at 1280 by 720. /more is
        // visited first, and /deliveries is then opened from there.
        router().view()->resize(1280, 720);
        router().go(QStringLiteral("/more"));
        return open<DeliveriesScreen>(QStringLiteral("/deliveries"));
    }

    bool shows(DeliveriesScreen *screen, int rows)
    {
        // Returns `waitUntil`'s result instead of asserting, so each test can ASSERT on it and
        // stop early.
        return waitUntil([&] { return screen->model()->rowCount() == rows; });
    }

    QString tileText(DeliveriesScreen *screen, int row, int itemRole = Qt::DisplayRole)
    {
        // The display role holds the tile's title. Tests pass `SubtitleRole` or `DetailsRole` for
        // the other lines.
        return screen->model()->index(row, 0).data(itemRole).toString();
    }

    void clickTile(DeliveriesScreen *screen, int row)
    {
        QListView *list = screen->list();
        const QModelIndex index = screen->model()->index(row, 0);
        // Scrolling first brings the row into the viewport, so the centre of `visualRect` is a
        // point the click can actually hit.
        list->scrollTo(index);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(index).center());
    }

    DeliveryEditor *editor()
    {
        auto *sheet = surface<ui::BottomSheet>();
        // Null when no sheet is open, or when the open sheet holds something other than a delivery
        // editor.
        return sheet ? qobject_cast<DeliveryEditor *>(sheet->content()) : nullptr;
    }

    bool sheetClosed()
    {
        return waitUntil([] {
            // Every top-level widget is scanned. Any visible bottom sheet, not just the editor's,
            // keeps the wait going.
            for (QWidget *top : QApplication::topLevelWidgets()) {
                if (qobject_cast<ui::BottomSheet *>(top) && top->isVisible())
                    return false;
            }
            return true;
        });
    }

    void pickDay(DeliveryEditor *sheet, const QDate &day)
    {
        click(sheet->dateButton());
        auto *picker = surface<ui::DatePickerDialog>();
        ASSERT_NE(picker, nullptr);
        // The picker's calendar is bounded to 2020-01-01 through 2100-01-01.
        EXPECT_EQ(picker->calendar()->minimumDate(), QDate(2020, 1, 1));
        EXPECT_EQ(picker->calendar()->maximumDate(), QDate(2100, 1, 1));
        picker->calendar()->setSelectedDate(day);
        click(picker->confirmButton());
        // A picked day is stored in the draft as that day's midnight. The wait makes sure the
        // confirm has been applied before the caller saves. An ASSERT failing here only returns
        // from this helper; gtest still marks the test failed.
        ASSERT_TRUE(waitUntil([&] { return sheet->draft().scheduledAt == day.startOfDay(); }));
    }

    void chooseStatus(DeliveryEditor *sheet, const QString &label)
    {
        // `findText` returns -1 for a label the box does not hold, hence the check before setting
        // the index.
        const int at = sheet->statusBox()->findText(label);
        ASSERT_GE(at, 0) << label.toStdString();
        sheet->statusBox()->setCurrentIndex(at);
    }

    void look(const QString &name)
    {
        router().view()->resize(1280, 720);
        // A few rounds of events let layout and repaint settle before the screenshot.
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
        grab(name);
    }

    static QDateTime at(int year, int month, int day, int hour = 10, int minute = 30)
    {
        // Built in local time, 10:30 by default.
        return QDateTime(QDate(year, month, day), QTime(hour, minute));
    }

private:
    // The clock starts at 15 June 2024, 10:30. Shared, so the lambda in `configure` and `setNow`
    // point at the same value.
    std::shared_ptr<QDateTime> m_now = std::make_shared<QDateTime>(at(2024, 6, 15));
};

TEST_F(DeliveriesTest, ANewDeliveryIsPlannedADayAheadWithItsNoteAndBlankDetailsStoredAsNone)
{
    addCustomer(QStringLiteral("Rasoa"));
    // Rasoa is added first, yet the editor preselects Bema.
    const data::Customer bema = addCustomer(QStringLiteral("Bema"));
    DeliveriesScreen *screen = openScreen();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->topBar()->titleLabel()->text(), QStringLiteral("Livraisons"));
    // The plan button enables only once customers have loaded. Clicking earlier would open
    // nothing.
    ASSERT_TRUE(waitUntil([&] { return screen->planButton()->isEnabled(); }));
    EXPECT_TRUE(screen->emptyLabel()->isVisible());
    EXPECT_EQ(screen->emptyLabel()->text(), QStringLiteral("Aucune livraison planifiée"));
    look(QStringLiteral("deliveries_empty"));

    click(screen->planButton());
    DeliveryEditor *sheet = editor();
    ASSERT_NE(sheet, nullptr);
    // Customers come by name: Bema first.
    EXPECT_EQ(sheet->customerBox()->currentText(), QStringLiteral("Bema"));
    EXPECT_TRUE(sheet->customerBox()->isEnabled());
    // New deliveries default to the clock's day plus one: 15 June becomes 16/06/2024.
    EXPECT_EQ(sheet->dateButton()->text(), QStringLiteral("16/06/2024"));
    EXPECT_EQ(sheet->statusBox()->currentText(), QStringLiteral("Prévue"));
    // Blank details are stored as no value, and the tracking note is trimmed of its surrounding
    // spaces.
    sheet->detailsField()->setText(QStringLiteral("   "));
    sheet->trackingField()->setText(QStringLiteral("  Appeler avant  "));
    look(QStringLiteral("deliveries_editor_new"));
    click(sheet->saveButton());
    ASSERT_TRUE(sheetClosed());

    ASSERT_TRUE(shows(screen, 1));
    const data::Delivery delivery = stored().first();
    EXPECT_EQ(delivery.customerId, bema.id);
    // The stored time keeps the clock's 10:30. Only a day picked in the calendar becomes midnight.
    EXPECT_EQ(delivery.scheduledAt, at(2024, 6, 16));
    EXPECT_EQ(delivery.status, QStringLiteral("planned"));
    EXPECT_EQ(delivery.details, std::nullopt);
    EXPECT_EQ(delivery.trackingNote, QStringLiteral("Appeler avant"));
    EXPECT_EQ(tileText(screen, 0), QStringLiteral("Bema"));
    EXPECT_EQ(tileText(screen, 0, DeliveryListModel::SubtitleRole), QStringLiteral("16/06/2024 · Prévue"));
    EXPECT_TRUE(tileText(screen, 0, DeliveryListModel::DetailsRole).isEmpty());

    clickTile(screen, 0);
    sheet = editor();
    ASSERT_NE(sheet, nullptr);
    // For an existing delivery, the customer is fixed and the box is disabled.
    EXPECT_FALSE(sheet->customerBox()->isEnabled());
    EXPECT_EQ(sheet->trackingField()->text(), QStringLiteral("Appeler avant"));
    EXPECT_TRUE(sheet->detailsField()->text().isEmpty());
}

TEST_F(DeliveriesTest, APickedDayIsMidnightAndTheListKeepsPastDeliveredAndCancelledOnesInOrder)
{
    const data::Customer rasoa = addCustomer(QStringLiteral("Rasoa"));
    // The deliveries are added out of date order. The list sorts them by scheduled time, from 2
    // May to 20 June, whatever their status.
    addDelivery(rasoa.id, at(2024, 6, 20, 9), QStringLiteral("cancelled"));
    addDelivery(rasoa.id, at(2024, 5, 2, 15), QStringLiteral("delivered"), QStringLiteral("2 sacs de riz"));
    addDelivery(rasoa.id, at(2024, 6, 15, 16), QStringLiteral("in_progress"));
    addDelivery(rasoa.id, at(2024, 6, 17, 8), QStringLiteral("returned"));
    DeliveriesScreen *screen = openScreen();
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(shows(screen, 4));
    EXPECT_EQ(tileText(screen, 0, DeliveryListModel::SubtitleRole), QStringLiteral("02/05/2024 · Livrée"));
    EXPECT_EQ(tileText(screen, 0, DeliveryListModel::DetailsRole), QStringLiteral("2 sacs de riz"));
    EXPECT_EQ(tileText(screen, 1, DeliveryListModel::SubtitleRole), QStringLiteral("15/06/2024 · En cours"));
    EXPECT_EQ(tileText(screen, 2, DeliveryListModel::SubtitleRole), QStringLiteral("17/06/2024 · Prévue"));
    EXPECT_EQ(tileText(screen, 3, DeliveryListModel::SubtitleRole), QStringLiteral("20/06/2024 · Annulée"));
    look(QStringLiteral("deliveries_list"));

    click(screen->planButton());
    DeliveryEditor *sheet = editor();
    ASSERT_NE(sheet, nullptr);
    pickDay(sheet, QDate(2024, 7, 1));
    EXPECT_EQ(sheet->dateButton()->text(), QStringLiteral("01/07/2024"));
    click(sheet->saveButton());
    ASSERT_TRUE(sheetClosed());
    ASSERT_TRUE(shows(screen, 5));
    // A picked day is stored as midnight. As the latest date, 1 July sorts to the last tile.
    EXPECT_EQ(stored().last().scheduledAt, at(2024, 7, 1, 0, 0));
    EXPECT_EQ(tileText(screen, 4, DeliveryListModel::SubtitleRole), QStringLiteral("01/07/2024 · Prévue"));
}

// Saving a delivered delivery again (to add a note) must not move the moment it was
// delivered, and the day's list still holds it once.
TEST_F(DeliveriesTest, ADeliveredDeliveryKeepsItsCompletionTimeAndTheDayCountsItOnce)
{
    const data::Customer rasoa = addCustomer(QStringLiteral("Rasoa"));
    addDelivery(rasoa.id, at(2024, 6, 15, 14));
    // Before it is delivered, the delivery scheduled on 15 June is due that day.
    auto dueToday = container().deliveriesRepositoryProvider()->watchDueOn(QDate(2024, 6, 15));
    EXPECT_EQ(korvi::test::awaitValue(*dueToday).size(), 1);
    DeliveriesScreen *screen = openScreen();
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(shows(screen, 1));

    clickTile(screen, 0);
    DeliveryEditor *sheet = editor();
    ASSERT_NE(sheet, nullptr);
    chooseStatus(sheet, QStringLiteral("Livrée"));
    look(QStringLiteral("deliveries_editor_edit"));
    click(sheet->saveButton());
    ASSERT_TRUE(sheetClosed());
    // Marking it delivered stamps the completion time with the clock's now: 15 June 10:30, not the
    // 14:00 it was scheduled for.
    ASSERT_TRUE(waitUntil([&] { return stored().first().completedAt == at(2024, 6, 15); }));

    // The clock moves on to 11:45 before the second save. If saving re-stamped the completion
    // time, it would read 11:45.
    setNow(at(2024, 6, 15, 11, 45));
    ASSERT_TRUE(waitUntil([&] { return tileText(screen, 0, DeliveryListModel::SubtitleRole).endsWith(QStringLiteral("Livrée")); }));
    clickTile(screen, 0);
    sheet = editor();
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->statusBox()->currentText(), QStringLiteral("Livrée"));
    sheet->trackingField()->setText(QStringLiteral("Remis au gardien"));
    click(sheet->saveButton());
    ASSERT_TRUE(sheetClosed());
    ASSERT_TRUE(waitUntil([&] { return stored().first().trackingNote == QStringLiteral("Remis au gardien"); }));
    EXPECT_EQ(stored().first().completedAt, at(2024, 6, 15));
    // A single stored row shows that re-saving updates the delivery rather than inserting a copy.
    EXPECT_EQ(stored().size(), 1);
    EXPECT_EQ(screen->model()->rowCount(), 1);
    EXPECT_EQ(tileText(screen, 0, DeliveryListModel::SubtitleRole), QStringLiteral("15/06/2024 · Livrée"));
    // Once delivered, the delivery drops out of the day's due list.
    EXPECT_TRUE(waitUntil([&] { return dueToday->value().hasValue() && dueToday->value().value().isEmpty(); }));

    // Back to another state: the completion time goes.
    clickTile(screen, 0);
    sheet = editor();
    ASSERT_NE(sheet, nullptr);
    chooseStatus(sheet, QStringLiteral("En cours"));
    click(sheet->saveButton());
    ASSERT_TRUE(sheetClosed());
    EXPECT_TRUE(waitUntil([&] { return stored().first().status == QStringLiteral("in_progress"); }));
    // Moving to in_progress clears `completedAt`.
    EXPECT_EQ(stored().first().completedAt, std::nullopt);
}

TEST_F(DeliveriesTest, WithoutCustomersNothingIsPlannedButADeliveryOfADeletedCustomerIsListedAndEdited)
{
    const data::Customer gone = addCustomer(QStringLiteral("Parti"));
    addDelivery(gone.id, at(2024, 6, 18, 9));
    // The customer has no debt, so the soft delete succeeds. Their delivery remains.
    ASSERT_TRUE(await(container().customersRepositoryProvider()->softDeleteIfNoDebt(gone.id)));
    DeliveriesScreen *screen = openScreen();
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(shows(screen, 1));
    // Tiles whose customer is gone show a dash for the name.
    EXPECT_EQ(tileText(screen, 0), QStringLiteral("—"));
    // With no active customer left, the button is disabled. Calling `openEditor` directly with no
    // delivery opens no sheet either.
    EXPECT_FALSE(screen->planButton()->isEnabled());
    screen->openEditor(std::nullopt);
    EXPECT_EQ(surface<ui::BottomSheet>(), nullptr);
    look(QStringLiteral("deliveries_no_customer"));

    clickTile(screen, 0);
    DeliveryEditor *sheet = editor();
    ASSERT_NE(sheet, nullptr);
    // The editor shows the same dash. Saving keeps the original customer id.
    EXPECT_EQ(sheet->customerBox()->currentText(), QStringLiteral("—"));
    sheet->detailsField()->setText(QStringLiteral("Carton de savon"));
    click(sheet->saveButton());
    ASSERT_TRUE(sheetClosed());
    ASSERT_TRUE(waitUntil([&] { return stored().first().details == QStringLiteral("Carton de savon"); }));
    EXPECT_EQ(stored().first().customerId, gone.id);
}

TEST_F(DeliveriesTest, AFailedSaveSaysSoAndKeepsTheSheetOpen)
{
    addCustomer(QStringLiteral("Rasoa"));
    await(container().appDatabaseProvider()->run([](data::SqlConnection &c) {
        // The trigger aborts every insert into deliveries, so the save fails inside the database
        // after the editor has sent it.
        c.execute(QStringLiteral("CREATE TRIGGER refuse_delivery BEFORE INSERT ON deliveries "
                                 "BEGIN SELECT RAISE(ABORT, 'disk full'); END"));
    }));
    DeliveriesScreen *screen = openScreen();
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(waitUntil([&] { return screen->planButton()->isEnabled(); }));
    click(screen->planButton());
    DeliveryEditor *sheet = editor();
    ASSERT_NE(sheet, nullptr);
    sheet->detailsField()->setText(QStringLiteral("Bidon d'huile"));
    click(sheet->saveButton());
    ASSERT_TRUE(waitUntil([&] { return sheet->errorLabel()->isVisible(); }));
    EXPECT_TRUE(sheet->errorLabel()->text().startsWith(QStringLiteral("La livraison n'a pas été enregistrée. ")));
    // After the failure, the editor leaves its saving state and re-enables the button. It keeps
    // the draft so the user can retry.
    EXPECT_FALSE(sheet->isSaving());
    EXPECT_TRUE(sheet->saveButton()->isEnabled());
    EXPECT_TRUE(sheet->isVisible());
    EXPECT_EQ(sheet->detailsField()->text(), QStringLiteral("Bidon d'huile"));
    look(QStringLiteral("deliveries_save_failed"));
    EXPECT_TRUE(stored().isEmpty());
}

// The button pressed the moment a sheet has closed, before anything else has run, opens
// the next sheet: a quick user (or a busy computer) loses no click.
TEST_F(DeliveriesTest, ThePlanButtonOpensTheNextSheetAsSoonAsTheLastOneClosed)
{
    addCustomer(QStringLiteral("Rasoa"));
    DeliveriesScreen *screen = openScreen();
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(waitUntil([&] { return screen->planButton()->isEnabled(); }));
    click(screen->planButton());
    auto *sheet = surface<ui::BottomSheet>();
    ASSERT_NE(sheet, nullptr);
    // No events are processed between closing the sheet and the next click.
    sheet->reject();
    ASSERT_FALSE(sheet->isVisible());

    click(screen->planButton());
    EXPECT_NE(editor(), nullptr);
}

// Clocks that change for summer time must not move a delivery to the day before or after.
class DaylightSavingDeliveriesTest : public DeliveriesTest
{
protected:
    // The constructor body runs after `m_zone` is built, so this local time is taken in the Paris
    // zone.
    DaylightSavingDeliveriesTest() { setNow(at(2024, 3, 30)); }

    // Europe/Paris moves its clocks on 31 March and 27 October 2024. Both dates are used below.
    korvi::test::TimeZoneScope m_zone{"Europe/Paris"};
};

TEST_F(DaylightSavingDeliveriesTest, DeliveriesAcrossAClockChangeLandOnTheirCalendarDay)
{
    setNow(at(2024, 3, 30));
    addCustomer(QStringLiteral("Rasoa"));
    DeliveriesScreen *screen = openScreen();
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(waitUntil([&] { return screen->planButton()->isEnabled(); }));

    // The day before the clocks go forward: 24 hours later is still the next day.
    click(screen->planButton());
    DeliveryEditor *sheet = editor();
    ASSERT_NE(sheet, nullptr);
    // 30 March 10:30 plus one day lands on 31 March. That is the day the clocks go forward.
    EXPECT_EQ(sheet->dateButton()->text(), QStringLiteral("31/03/2024"));
    click(sheet->saveButton());
    ASSERT_TRUE(sheetClosed());

    // Picked days are stored as local midnight on the day the clocks go forward, the day they go
    // back, and the day after.
    for (const QDate day : {QDate(2024, 3, 31), QDate(2024, 10, 27), QDate(2024, 10, 28)}) {
        click(screen->planButton());
        sheet = editor();
        ASSERT_NE(sheet, nullptr);
        pickDay(sheet, day);
        click(sheet->saveButton());
        ASSERT_TRUE(sheetClosed());
    }
    ASSERT_TRUE(shows(screen, 4));
    // The default delivery and the picked one share 31 March, so that date appears twice.
    const QStringList days{QStringLiteral("31/03/2024"), QStringLiteral("31/03/2024"), QStringLiteral("27/10/2024"),
                           QStringLiteral("28/10/2024")};
    for (int row = 0; row < 4; ++row)
        EXPECT_TRUE(tileText(screen, row, DeliveryListModel::SubtitleRole).startsWith(days[row])) << row;
    for (const data::Delivery &delivery : stored())
        EXPECT_TRUE(days.contains(delivery.scheduledAt.toLocalTime().date().toString(QStringLiteral("dd/MM/yyyy"))));
    auto dueOnChangeDay = container().deliveriesRepositoryProvider()->watchDueOn(QDate(2024, 3, 31));
    // The due-on query for 31 March counts both deliveries of that day, and 27 October counts its
    // one.
    EXPECT_EQ(korvi::test::awaitValue(*dueOnChangeDay).size(), 2);
    auto dueOnFallBack = container().deliveriesRepositoryProvider()->watchDueOn(QDate(2024, 10, 27));
    EXPECT_EQ(korvi::test::awaitValue(*dueOnFallBack).size(), 1);
}

} // namespace
} // namespace korvi::deliveries
