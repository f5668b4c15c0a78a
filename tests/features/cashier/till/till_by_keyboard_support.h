#pragma once

#include "../till_screen_test_support.h"
#include "data/repositories/customers/customers_repository.h"
#include "data/repositories/sales/sales_repository.h"
#include "features/cashier/till/cashier_section.h"
#include "features/cashier/till/catalog_pane.h"
#include "features/cashier/till/desktop_cashier_screen.h"
#include "features/cashier/till/product_grid.h"
#include "features/common/cart/cart_controller.h"
#include "features/common/cart/cashier_providers.h"
#include "ui/enter_presses_button.h"

#include <QApplication>
#include <QLineEdit>

namespace korvi::cashier::test {

// The whole program's window at 1280×720, a cashier signed in with a cash session of
// 10 000 Ar open, two products with a code and a customer, the till shown with the
// keyboard on its search field. The test works it as a cashier with a scanner does:
// every key goes to the widget that has the keyboard, never to one the test picks.
class TillByKeyboardTest : public TillScreenTest
{
protected:
    static constexpr const char *soapCode = "6001234567890";
    static constexpr const char *riceCode = "3017620422003";

    void SetUp() override
    {
        TillScreenTest::SetUp();
        if (HasFatalFailure())
            return;
        // As the program's start-up does.
        ui::EnterPressesButton::install();
        ASSERT_TRUE(ui::test::showActive(router().view(), QSize(1280, 720)));
        signIn(cashier);
        session = openSession(10000, cashier);
        auto products = container().productsRepositoryProvider();
        soap = await(products->createProduct(
            {.name = QStringLiteral("Savon"), .salePrice = 1500, .barcode = QString::fromLatin1(soapCode)}, 100));
        rice = await(products->createProduct(
            {.name = QStringLiteral("Riz"), .salePrice = 2500, .barcode = QString::fromLatin1(riceCode)}, 100));
        zo = await(container().customersRepositoryProvider()->createCustomer(QStringLiteral("Zo")));
        router().go(QStringLiteral("/cashier"));
        ASSERT_TRUE(atTillSearch()) << "the till opens with the keyboard on its search field";
        // The products are listed once the catalogue has loaded them.
        ASSERT_TRUE(waitUntil([this] {
            auto *grid = till()->catalog()->findChild<ProductGrid *>();
            return grid && grid->tileCount() == 2;
        }));
    }

    common::CartController &cart() { return common::cartControllerProvider(container()); }

    // The till of the shell shown now (a new shell builds a new one).
    DesktopCashierScreen *till()
    {
        auto *section = qobject_cast<CashierSection *>(router().currentScreen());
        return section ? section->screen() : nullptr;
    }
    QLineEdit *search()
    {
        DesktopCashierScreen *screen = till();
        return screen ? screen->findChild<QLineEdit *>(QStringLiteral("desktop-search")) : nullptr;
    }
    // True once the till is shown with the keyboard on its search field.
    bool atTillSearch()
    {
        return waitUntil(
            [this] {
                QLineEdit *field = search();
                return router().location() == QStringLiteral("/cashier") && field && field->isVisible()
                    && QApplication::focusWidget() == field && QGuiApplication::focusWindow() != nullptr;
            },
            3000);
    }

    // Where the keys go: the focused widget, else the active window. A dialog or sheet
    // just opened takes the keyboard once its window is active: a keyboard reaches it,
    // never the page under it.
    static QWidget *keyboard()
    {
        waitUntil(
            [] {
                QWidget *modal = QApplication::activeModalWidget();
                QWidget *focused = QApplication::focusWidget();
                return !modal || (focused && focused->window() == modal);
            },
            1000);
        QWidget *focused = QApplication::focusWidget();
        return focused ? focused : QApplication::activeWindow();
    }
    static void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QWidget *target = keyboard();
        ASSERT_NE(target, nullptr) << "no widget takes the keys";
        QTest::keyClick(target, key, modifiers);
    }
    // Types `text` key by key, each to the widget that has the keyboard at that moment.
    static void type(const QString &text)
    {
        for (const QChar letter : text) {
            QWidget *target = keyboard();
            ASSERT_NE(target, nullptr) << "no widget takes the keys";
            QTest::keyClick(target, letter.toLatin1());
        }
    }
    // What a scanner acting as a keyboard sends: the code, then Enter.
    static void scan(const QString &code)
    {
        type(code);
        press(Qt::Key_Return);
    }
    // Presses Tab until the widget named `name` has the keyboard; false when a round of
    // `most` presses does not get there.
    static bool tabTo(const QString &name, int most = 60)
    {
        for (int i = 0; i < most; ++i) {
            QWidget *focused = QApplication::focusWidget();
            if (focused && focused->objectName() == name)
                return true;
            QWidget *target = keyboard();
            if (!target)
                return false;
            QTest::keyClick(target, Qt::Key_Tab);
        }
        QWidget *focused = QApplication::focusWidget();
        return focused && focused->objectName() == name;
    }
    static QString focusedName()
    {
        QWidget *focused = QApplication::focusWidget();
        return focused ? focused->objectName() + QStringLiteral(" (")
                + QString::fromLatin1(focused->metaObject()->className()) + QStringLiteral(")")
                       : QStringLiteral("<nothing>");
    }

    bool reach(const QString &location)
    {
        return waitUntil([&] { return router().location() == location; }, 5000);
    }
    bool cartHolds(qsizetype lines, qint64 total)
    {
        return waitUntil([&] { return cart().state().lines().size() == lines && cart().state().total() == total; });
    }
    // The sale the success screen shows, once it does.
    std::optional<data::SaleWithItems> recordedSale()
    {
        const QString prefix = QStringLiteral("/sale-success/");
        if (!waitUntil([&] { return router().location().startsWith(prefix); }, 5000))
            return std::nullopt;
        return await(container().salesRepositoryProvider()->getSaleWithItems(router().location().mid(prefix.size())));
    }
    QList<data::SalePayment> paymentsOf(const QString &saleId)
    {
        return await(container().salesRepositoryProvider()->paymentsForSale(saleId));
    }
    qint64 salesCount()
    {
        return await(container().appDatabaseProvider()->run([](data::SqlConnection &c) {
            return c.selectValue(QStringLiteral("SELECT COUNT(*) FROM sales")).toLongLong();
        }));
    }
    // After a sale: back at the till with an empty cart, a scan rings up the next one.
    void nextScanStartsTheNextSale()
    {
        ASSERT_TRUE(atTillSearch()) << "the keyboard is on " << focusedName().toStdString();
        EXPECT_FALSE(cart().state().isNotEmpty());
        scan(QString::fromLatin1(riceCode));
        EXPECT_TRUE(cartHolds(1, 2500)) << "the next scan lands in the search field";
        EXPECT_TRUE(search()->text().isEmpty());
    }

    data::CashSession session;
    data::Product soap;
    data::Product rice;
    data::Customer zo;
};

} // namespace korvi::cashier::test
