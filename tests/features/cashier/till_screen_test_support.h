#pragma once

#include "runtime/router/go_router_provider.h"
#include "runtime/router/router.h"
#include "app/routes/route_table_builder.h"
#include "core/payment/payment_part.h"
#include "core/sale/cart.h"
#include "features/common/document_output_entry.h"
#include "app/routes/shell_setup.h"
#include "support/container_fixture.h"
#include "support/recording_output.h"
#include "support/ui_test_support.h"
#include "ui/bottom_sheet.h"
#include "ui/snack_bar.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace korvi::cashier::test {

using korvi::test::await;
using korvi::test::awaitValue;
using korvi::test::valueWhen;
using korvi::test::waitUntil;

// The program's router and desktop frame over a container of real shop files (shop
// "a", clock at 15 June 2024 10:30), shown as the active window; documents go to
// `output` instead of the desktop's dialogs.
class RoutedScreenTest : public korvi::test::ContainerFixture
{
protected:
    void SetUp() override
    {
        ContainerFixture::SetUp();
        ui::test::ensureTheme();
    }

    // Routes, frame and window, then the router's first location.
    void startProgram()
    {
        awaitValue(*container().firstRunProvider());
        common::setDocumentOutputFactory(container(), [this](QWidget *) {
            return std::shared_ptr<core::document::DocumentOutput>(&output, [](core::document::DocumentOutput *) {});
        });
        router().setRoutes(app::buildRouteTable());
        app::installShell(router(), container());
        ASSERT_TRUE(ui::test::showActive(router().view(), QSize(1180, 760)));
        router().start();
    }

    void TearDown() override { ui::test::closeWindowsBut(router().view()); }

    app::Router &router() { return app::goRouterProvider(container()); }

    // The content of type T of the sheet open over the window, once shown.
    template<class T>
    T *openSheet()
    {
        T *found = nullptr;
        waitUntil(
            [&] {
                for (QWidget *top : QApplication::topLevelWidgets()) {
                    auto *sheet = qobject_cast<ui::BottomSheet *>(top);
                    if (sheet && sheet->isVisible() && (found = qobject_cast<T *>(sheet->content())))
                        return true;
                }
                return false;
            },
            2000);
        return found;
    }

    template<class T>
    bool sheetGone()
    {
        return waitUntil(
            [] {
                for (QWidget *top : QApplication::topLevelWidgets()) {
                    auto *sheet = qobject_cast<ui::BottomSheet *>(top);
                    if (sheet && sheet->isVisible() && qobject_cast<T *>(sheet->content()))
                        return false;
                }
                return true;
            },
            2000);
    }

    // The message at the bottom of the window of `anchor`, once one is shown.
    static QString snackOver(QWidget *anchor)
    {
        waitUntil([anchor] { return ui::SnackBar::current(anchor) != nullptr; }, 2000);
        ui::SnackBar *bar = ui::SnackBar::current(anchor);
        return bar ? bar->message() : QString();
    }

    template<class T>
    T *screenAs()
    {
        return qobject_cast<T *>(router().currentScreen());
    }

    static void click(QWidget *parent, const char *name)
    {
        auto *button = parent->findChild<QAbstractButton *>(QString::fromLatin1(name));
        ASSERT_NE(button, nullptr) << name;
        QTest::mouseClick(button, Qt::LeftButton);
    }

    static void typeInto(QLineEdit *field, const QString &text)
    {
        field->selectAll();
        field->del();
        QTest::keyClicks(field, text);
    }

    void grab(const QString &name) { ui::test::grabForLooking(router().view(), name); }

    korvi::test::RecordingOutput output;
};

// The same with an administrator "Patron" and a cashier "Aina Rakoto" in the shop.
class TillScreenTest : public RoutedScreenTest
{
protected:
    void SetUp() override
    {
        RoutedScreenTest::SetUp();
        auto users = container().usersRepositoryProvider();
        admin = await(users->createUser(QStringLiteral("Patron"), QStringLiteral("1234"), QStringLiteral("admin")));
        cashier =
            await(users->createUser(QStringLiteral("Aina Rakoto"), QStringLiteral("5678"), QStringLiteral("cashier")));
        startProgram();
    }

    void signIn(const data::User &user) { container().authControllerProvider().setUser(user); }

    data::CashSession openSession(qint64 openingFloat, const data::User &by)
    {
        return await(container().cashSessionRepositoryProvider()->openSession(by.name, openingFloat, by.id));
    }

    // Records `cart` as sold by `by`, as the payment screens do.
    data::Sale recordSale(const core::Cart &cart, const data::User &by, const data::CreateSaleOptions &options = {},
                          const std::optional<QString> &sessionId = std::nullopt)
    {
        return await(container().salesRepositoryProvider()->createSale(cart, by.id, sessionId, options));
    }

    // The id of the catalogue's product `name` sold at `unitPrice`, made with 100 in
    // stock at its first use.
    QString productId(const QString &name, qint64 unitPrice)
    {
        if (!m_products.contains(name)) {
            data::ProductFields fields;
            fields.name = name;
            fields.salePrice = unitPrice;
            m_products.insert(name, await(container().productsRepositoryProvider()->createProduct(fields, 100)).id);
        }
        return m_products.value(name);
    }

    // A product cart of one line of whole units, paid by `method`.
    core::Cart cartOf(const QString &name, qint64 units, qint64 unitPrice, const QString &method = QStringLiteral("cash"))
    {
        return core::Cart()
            .addItem(productId(name, unitPrice), name, unitPrice, 0, units * 1000, 100000)
            .withPaymentMethod(method);
    }

    void writeSettings(const QString &shopName, const std::optional<QString> &phone,
                       const std::optional<QString> &footer)
    {
        auto settings = container().settingsRepositoryProvider();
        await(settings->initShop(shopName));
        data::SettingsUpdate update;
        update.shopName = shopName;
        update.shopPhone = phone;
        update.receiptFooter = footer;
        await(settings->updateSettings(update));
    }


    QHash<QString, QString> m_products;
    data::User admin;
    data::User cashier;
};

} // namespace korvi::cashier::test
