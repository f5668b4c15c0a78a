/*
 * Drives the services screen end to end through the stock screen fixture: routing to /services,
 * tapping service tiles and chips, filling the line and editor sheets shown in bottom sheets, then
 * checking the service cart controller's state, labels found by object name, saved sales and the
 * services provider. The UI updates asynchronously, so the helpers wait for widgets to appear or
 * disappear among all top-level windows before reading them. Services are created through the
 * repository, and the tests wait for their tile to show. A cashier subclass reruns the fixture
 * with a role that cannot manage services.
 */
#include "core/format/ariary.h"
#include "data/repositories/catalog/services_repository.h"
#include "features/common/cart/cart_controller.h"
#include "features/common/cart/cashier_providers.h"
#include "features/common/cart/service_cart_controller.h"
#include "features/services/service_editor_sheet.h"
#include "features/services/service_line_sheet.h"
#include "features/services/services_screen.h"
#include "support/stock_screen_fixture.h"
#include "ui/bottom_sheet.h"
#include "ui/choice_chip.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace korvi::services {
namespace {

using namespace Qt::StringLiterals;
using korvi::test::await;
using korvi::test::waitUntil;

class ServicesScreenTest : public korvi::test::StockScreenFixture
{
protected:
    // Creates the service through the repository, then waits for its tile so callers can click it
    // at once. The wait's result is not checked, so callers still assert on what they find.
    data::Service addService(const QString &name, std::optional<qint64> price)
    {
        const data::Service service = await(container().servicesRepositoryProvider()->createService(name, price));
        waitUntil([&] { return screen() && screen()->findChild<QPushButton *>(u"services-tile-"_s + service.id); });
        return service;
    }

    // Null whenever the router's current screen is not the services screen, which the waits below
    // rely on.
    ServicesScreen *screen() { return qobject_cast<ServicesScreen *>(router().currentScreen()); }

    void openScreen()
    {
        router().go(u"/services"_s);
        ASSERT_TRUE(waitUntil([&] { return screen() != nullptr; }));
    }

    // The service cart comes from the container rather than the screen, so its lines stay when the
    // screen closes (see the last test).
    common::CartController &cart() { return common::serviceCartControllerProvider(container()); }

    // Sheets and dialogs are separate top-level windows, so every window is searched. When several
    // visible widgets share the name, the last one found wins. The result is null if nothing
    // visible appears before the wait gives up.
    template<class T>
    T *named(const QString &name)
    {
        T *found = nullptr;
        waitUntil([&] {
            for (QWidget *top : QApplication::topLevelWidgets())
                for (T *candidate : top->findChildren<T *>(name))
                    if (candidate->isVisible())
                        found = candidate;
            return found != nullptr;
        });
        return found;
    }

    QString textOf(const QString &name)
    {
        QLabel *label = named<QLabel>(name);
        // A placeholder text lets a missing label fail the comparison with a readable value
        // instead of crashing on null.
        return label ? label->text() : u"(none)"_s;
    }

    // The sheet open over the window, once shown.
    template<class T>
    T *sheetContent()
    {
        ui::BottomSheet *sheet = surface<ui::BottomSheet>();
        return sheet ? qobject_cast<T *>(sheet->content()) : nullptr;
    }

    void fillLine(const QString &name, const QString &qty, const QString &price)
    {
        auto *sheet = sheetContent<ServiceLineSheet>();
        ASSERT_NE(sheet, nullptr);
        // A null name leaves the name field as the sheet filled it, for example with the name of a
        // service that has no price.
        if (!name.isNull())
            sheet->nameField()->setText(name);
        sheet->qtyField()->setText(qty);
        sheet->priceField()->setText(price);
    }

    // Waits until the sheet is gone and what it gave has reached the screen.
    void sheetClosed()
    {
        // Bottom sheets are top-level widgets, so the wait ends once none remains. The following
        // processEvents delivers the queued updates the sheet's result caused.
        waitUntil([] {
            for (QWidget *top : QApplication::topLevelWidgets())
                if (qobject_cast<ui::BottomSheet *>(top))
                    return false;
            return true;
        });
        QCoreApplication::processEvents();
    }
};

class CashierServicesScreenTest : public ServicesScreenTest
{
protected:
    // The role is set in the constructor, so the shared fixture signs in as a cashier instead.
    CashierServicesScreenTest() { role = u"cashier"_s; }
};

TEST_F(ServicesScreenTest, AServiceWithAPriceAddsOneGrowingLine)
{
    openScreen();
    EXPECT_FALSE(named<QPushButton>(u"services-checkout"_s)->isEnabled());
    EXPECT_EQ(textOf(u"services-total"_s), core::Ariary::format(0));
    EXPECT_EQ(textOf(u"services-discount"_s), u"- "_s + core::Ariary::format(0));
    const data::Service cut = addService(u"Coupe"_s, 5000);
    // A priced tile adds to the cart without asking: three taps grow one line to 3000 thousandths,
    // and 3 × 5000 gives 15000.
    for (int i = 0; i < 3; ++i)
        click(named<QPushButton>(u"services-tile-"_s + cut.id));
    ASSERT_EQ(cart().state().lines().size(), 1);
    EXPECT_EQ(cart().state().lines().first().qtyMilli(), 3000);
    EXPECT_EQ(cart().state().lines().first().unitPrice(), 5000);
    EXPECT_EQ(textOf(u"services-line-total"_s), core::Ariary::format(15000));
    EXPECT_EQ(textOf(u"services-line-detail"_s), u"3 × "_s + core::Ariary::format(5000));
    EXPECT_EQ(textOf(u"services-total"_s), core::Ariary::format(15000));
    EXPECT_TRUE(named<QPushButton>(u"services-checkout"_s)->isEnabled());
}

TEST_F(ServicesScreenTest, AServiceWithoutPriceAsksEachTimeAndKeepsTheFirstPrice)
{
    openScreen();
    const data::Service repair = addService(u"Réparation"_s, std::nullopt);
    EXPECT_EQ(named<QPushButton>(u"services-tile-"_s + repair.id)->findChild<QLabel *>(u"services-tile-price"_s)->text(),
              u"Prix à saisir"_s);
    // A priceless tile opens the line sheet filled with the service name and puts the focus on the
    // price.
    click(named<QPushButton>(u"services-tile-"_s + repair.id));
    auto *sheet = sheetContent<ServiceLineSheet>();
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->nameField()->text(), u"Réparation"_s);
    EXPECT_TRUE(waitUntil([&] { return sheet->priceField()->hasFocus(); }));
    fillLine(QString(), u"1"_s, u"4000"_s);
    click(sheet->saveButton());
    sheetClosed();

    click(named<QPushButton>(u"services-tile-"_s + repair.id));
    // The second entry of 2 × 9000 merges into the existing line: the quantity becomes 1 + 2 = 3,
    // and the first price, 4000, is kept.
    fillLine(QString(), u"2"_s, u"9000"_s);
    click(sheetContent<ServiceLineSheet>()->saveButton());
    sheetClosed();
    ASSERT_EQ(cart().state().lines().size(), 1);
    EXPECT_EQ(cart().state().lines().first().qtyMilli(), 3000);
    EXPECT_EQ(cart().state().lines().first().unitPrice(), 4000);
}

TEST_F(ServicesScreenTest, FreeLinesPreviewAndStayApart)
{
    openScreen();
    for (int i = 0; i < 2; ++i) {
        // Each tap on the free-line chip opens an empty sheet with the focus on the name and a
        // quantity of 1.
        click(named<ui::ChoiceChip>(u"services-add-free-line"_s));
        auto *sheet = sheetContent<ServiceLineSheet>();
        ASSERT_NE(sheet, nullptr);
        EXPECT_TRUE(waitUntil([&] { return sheet->nameField()->hasFocus(); }));
        EXPECT_EQ(sheet->qtyField()->text(), u"1"_s);
        fillLine(u"Pose"_s, u"1,5"_s, u"3000"_s);
        EXPECT_EQ(sheet->preview()->text(),
                  u"1,5 × "_s + core::Ariary::format(3000) + u" = "_s + core::Ariary::format(4500));
        if (i == 0)
            grab(u"services-line-sheet"_s);
        click(sheet->saveButton());
        sheetClosed();
    }
    ASSERT_EQ(cart().state().lines().size(), 2);
    // Two identical free lines get different ids, so they stay apart: each is 1,5 × 3000 = 4500,
    // for 9000 in all.
    EXPECT_NE(cart().state().lines().at(0).productId(), cart().state().lines().at(1).productId());
    EXPECT_EQ(cart().state().lines().at(0).lineTotal(), 4500);
    EXPECT_EQ(textOf(u"services-total"_s), core::Ariary::format(9000));
}

TEST_F(ServicesScreenTest, EditingALineKeepsItsDiscountWithinTheNewTotal)
{
    openScreen();
    // A line of 2 × 5000 = 10000 with a 3000 discount. Editing it to 1 × 2000 caps the discount at
    // the new 2000 total, so the total becomes 0.
    cart().addServiceLine(u"svc-1"_s, u"Coupe"_s, 5000, 2000);
    cart().setLineDiscount(u"svc-1"_s, 3000);
    click(named<QPushButton>(u"services-line-svc-1"_s));
    auto *sheet = sheetContent<ServiceLineSheet>();
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->qtyField()->text(), u"2"_s);
    EXPECT_EQ(sheet->saveButton()->text(), u"Modifier la ligne"_s);
    fillLine(u"Coupe courte"_s, u"1"_s, u"2000"_s);
    click(sheet->saveButton());
    sheetClosed();
    ASSERT_EQ(cart().state().lines().size(), 1);
    EXPECT_EQ(cart().state().lines().first().name(), u"Coupe courte"_s);
    EXPECT_EQ(cart().state().discount(), 2000);
    EXPECT_EQ(textOf(u"services-total"_s), core::Ariary::format(0));
}

TEST_F(ServicesScreenTest, EncaisserRecordsAServiceSaleWithoutStockMovement)
{
    // Opens a cash session before taking the sale through checkout.
    await(container().cashSessionRepositoryProvider()->openSession(u"Patron"_s, 0, user.id));
    openScreen();
    const data::Service cut = addService(u"Coupe"_s, 8000);
    click(named<QPushButton>(u"services-tile-"_s + cut.id));
    click(named<ui::ChoiceChip>(u"services-add-free-line"_s));
    fillLine(u"Shampoing"_s, u"1,5"_s, u"3000"_s);
    click(sheetContent<ServiceLineSheet>()->saveButton());
    sheetClosed();
    grab(u"services-screen"_s);

    click(named<QPushButton>(u"services-checkout"_s));
    ASSERT_TRUE(waitUntil([&] { return router().location() == u"/checkout?source=service"_s; }));
    click(named<QPushButton>(u"payment-confirm"_s));
    const QString prefix = u"/sale-success/"_s;
    ASSERT_TRUE(waitUntil([&] { return router().location().startsWith(prefix); }, 5000));
    const auto sale = await(container().salesRepositoryProvider()->getSaleWithItems(router().location().mid(prefix.size())));
    ASSERT_TRUE(sale);
    EXPECT_EQ(sale->sale.kind, u"service"_s);
    // The 8000 tile plus the free line of 1,5 × 3000 = 4500 make 12500 over two items. Services
    // move no stock.
    EXPECT_EQ(sale->sale.total, 12500);
    EXPECT_EQ(sale->items.size(), 2);
    EXPECT_TRUE(movements().isEmpty());
}

TEST_F(ServicesScreenTest, AdministratorsCreateEditAndDeleteServices)
{
    openScreen();
    ASSERT_NE(named<QWidget>(u"services-empty"_s), nullptr);
    click(named<ui::ChoiceChip>(u"services-add-service"_s));
    auto *editor = sheetContent<ServiceEditorSheet>();
    ASSERT_NE(editor, nullptr);
    // The name is typed with surrounding spaces, and the stored service must have it trimmed.
    editor->nameField()->setText(u"  Coupe  "_s);
    editor->priceField()->setText(u"5000"_s);
    click(editor->saveButton());
    sheetClosed();
    QList<data::Service> services;
    ASSERT_TRUE(waitUntil([&] {
        const auto &value = container().activeServicesProvider()->value();
        services = value.hasValue() ? value.value() : QList<data::Service>();
        return services.size() == 1;
    }));
    EXPECT_EQ(services.first().name, u"Coupe"_s);
    EXPECT_EQ(services.first().defaultPrice, 5000);
    const QString id = services.first().id;
    ASSERT_TRUE(waitUntil([&] { return screen()->findChild<QPushButton *>(u"services-tile-"_s + id); }));
    grab(u"services-catalogue"_s);

    // manageService opens the management choices for a service. Only the edit and delete buttons
    // are tapped here.
    screen()->manageService(services.first());
    click(named<QPushButton>(u"services-manage-edit"_s));
    editor = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (editor = sheetContent<ServiceEditorSheet>()) != nullptr; }));
    EXPECT_FALSE(editor->nameField()->hasFocus());
    editor->nameField()->setText(u"Coupe homme"_s);
    // Clearing the price saves the service with no usual price.
    editor->priceField()->clear();
    click(editor->saveButton());
    sheetClosed();
    ASSERT_TRUE(waitUntil([&] {
        const auto &value = container().activeServicesProvider()->value();
        return value.hasValue() && value.value().size() == 1 && value.value().first().name == u"Coupe homme"_s;
    }));
    EXPECT_FALSE(container().activeServicesProvider()->value().value().first().defaultPrice);

    // The cart line added with this service's id must survive the service's deletion.
    cart().addServiceLine(id, u"Coupe homme"_s, 4000);
    screen()->manageService(container().activeServicesProvider()->value().value().first());
    click(named<QPushButton>(u"services-manage-delete"_s));
    EXPECT_EQ(snack(), u"Prestation supprimée"_s);
    ASSERT_TRUE(waitUntil([&] { return container().activeServicesProvider()->value().value().isEmpty(); }));
    EXPECT_EQ(cart().state().lines().size(), 1);
}

TEST_F(ServicesScreenTest, AFailedDeletionIsToldAndTheServiceStays)
{
    const data::Service service = addService(u"Coupe"_s, 5000);
    openScreen();
    // The trigger aborts every UPDATE of the services table. The test expects the deletion to fail
    // with it, then checks that a message other than the success one is shown and that the service
    // is still active.
    await(container().appDatabaseProvider()->run([](data::SqlConnection &c) {
        c.execute(u"CREATE TRIGGER refuse_service_changes BEFORE UPDATE ON services "
                  "BEGIN SELECT RAISE(ABORT, 'disk full'); END"_s);
    }));

    screen()->manageService(service);
    click(named<QPushButton>(u"services-manage-delete"_s));
    const QString message = snack();
    EXPECT_FALSE(message.isEmpty());
    EXPECT_NE(message, u"Prestation supprimée"_s);
    EXPECT_EQ(container().activeServicesProvider()->value().value().size(), 1);
}

TEST_F(CashierServicesScreenTest, ACashierRingsUpButCannotEditServices)
{
    openScreen();
    const data::Service cut = addService(u"Coupe"_s, 5000);
    EXPECT_EQ(screen()->findChild<QWidget *>(u"services-add-service"_s), nullptr);
    // For a cashier, asking to manage a service must open no modal window; the short wait gives
    // one the time to appear.
    screen()->manageService(cut);
    QTest::qWait(50);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    click(named<QPushButton>(u"services-tile-"_s + cut.id));
    EXPECT_EQ(cart().state().lines().size(), 1);
    EXPECT_NE(named<ui::ChoiceChip>(u"services-add-free-line"_s), nullptr);
}

TEST_F(ServicesScreenTest, TheTicketOutlivesTheScreen)
{
    openScreen();
    cart().addServiceLine(u"svc-1"_s, u"Coupe"_s, 5000);
    // Leaving for another route must close the services screen. Reopening it then shows the 5000
    // line still in the cart.
    router().go(u"/more"_s);
    ASSERT_TRUE(waitUntil([&] { return screen() == nullptr; }));
    openScreen();
    EXPECT_EQ(textOf(u"services-total"_s), core::Ariary::format(5000));
}

} // namespace
} // namespace korvi::services
