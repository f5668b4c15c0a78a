/*
 * Shared fixture for the catalogue screen tests, built on the product form fixture. SetUp adds a
 * cashier beside the signed-in administrator. It then routes "/products" to the desktop screen for
 * administrators and to the list screen otherwise, both writing exports into one recording output.
 * The helpers seed categories and products through the repositories, navigate and wait for a
 * screen of an expected type, find a visible menu by object name and tap its rows, answer a
 * confirmation dialog and read a stored product back. ProductFormTest::SetUp must run first, since
 * the administrator is copied from the auth state it leaves.
 */
#pragma once

#include "features/products/desktop/desktop_products_screen.h"
#include "features/products/catalogue/products_list_screen.h"
#include "../form/product_form_test_support.h"

#include "ui/confirm_dialog.h"

#include <QAbstractButton>
#include <QPushButton>
#include <QMenu>

namespace korvi::products::test {

// The program's router over a real shop, an administrator signed in (a cashier
// exists too), with "/products" building the catalogue screens around a recording
// document output.
class CatalogueScreenTest : public ProductFormTest
{
protected:
    void SetUp() override
    {
        ProductFormTest::SetUp();
        cashier = await(container().usersRepositoryProvider()->createUser(QStringLiteral("jean  paul rakoto"), QStringLiteral("5678"),
                                                                           QStringLiteral("cashier")));
        // Dereferences the signed-in user, so the parent SetUp must leave one signed in; the copy
        // lets tests switch back with setUser(admin) after signing in the cashier.
        admin = *container().authControllerProvider().state().user;
        // The role check runs inside the factory on the route context it is given, so the screen
        // type depends on the user when the route is built, not on the user at SetUp.
        router().routes().setScreen(QStringLiteral("/products"), [this](const app::RouteContext &c) -> QWidget * {
            if (c.isAdmin)
                return new DesktopProductsScreen(*c.container, c.router, exports);
            return new ProductsListScreen(*c.container, c.router, exports);
        });
    }

    QString addCategory(const QString &name, std::optional<QString> icon = {})
    {
        return await(container().categoriesRepositoryProvider()->create(name, icon)).id;
    }

    struct Item
    {
        QString name;
        // Prices default to zero, stock to 10 and the low-stock threshold to 5, so a default item
        // sits above its threshold.
        qint64 purchase = 0;
        qint64 sale = 0;
        qint64 stock = 10;
        qint64 threshold = 5;
        std::optional<QString> category{};
        std::optional<QString> barcode{};
        QList<core::ProductAttribute> attributes{};
    };
    QString addProduct(const Item &item)
    {
        data::ProductFields fields{.name = item.name,
                                   .categoryId = item.category,
                                   .purchasePrice = item.purchase,
                                   .salePrice = item.sale,
                                   .lowStockThreshold = item.threshold,
                                   .barcode = item.barcode,
                                   .photoPath = {},
                                   .attributes = item.attributes};
        // Stock goes to createProduct as its own argument rather than in ProductFields; the call
        // is awaited and the new product's id returned.
        return await(products()->createProduct(fields, item.stock)).id;
    }

    template<class Screen>
    Screen *openProducts()
    {
        router().go(QStringLiteral("/products"));
        Screen *shown = nullptr;
        // Polls until the router's current screen casts to Screen; if the route built the other
        // screen type, shown stays null and the caller gets nullptr.
        waitUntil([&] { return (shown = qobject_cast<Screen *>(router().currentScreen())) != nullptr; });
        return shown;
    }

    // The visible pop-up menu of that name, once it shows.
    QMenu *shownMenu(const QString &name)
    {
        QMenu *menu = nullptr;
        waitUntil([&] {
            // Scans all top-level widgets on each poll; when several visible menus share the name,
            // the last one found wins.
            for (QWidget *top : QApplication::topLevelWidgets()) {
                auto *candidate = qobject_cast<QMenu *>(top);
                if (candidate && candidate->isVisible() && candidate->objectName() == name)
                    menu = candidate;
            }
            return menu != nullptr;
        });
        return menu;
    }
    // Taps the row of a shown menu.
    void tapMenuRow(const QString &menuName, const QString &row)
    {
        QMenu *menu = shownMenu(menuName);
        // ASSERT_NE only returns from this void helper, so the calling test keeps running after a
        // failure here.
        ASSERT_NE(menu, nullptr) << menuName.toStdString();
        auto *button = menu->findChild<QAbstractButton *>(row);
        ASSERT_NE(button, nullptr) << row.toStdString();
        QTest::mouseClick(button, Qt::LeftButton);
    }

    // Answers the confirmation dialog shown over the window.
    void answer(bool yes)
    {
        auto *dialog = ui::test::shownChild<ui::ConfirmDialog>(router().view());
        ASSERT_NE(dialog, nullptr);
        QTest::mouseClick(yes ? dialog->confirmButton() : dialog->cancelButton(), Qt::LeftButton);
    }

    std::optional<data::Product> storedProduct(const QString &id) { return await(products()->getById(id)); }

    data::User admin;
    data::User cashier;
    // One recording output shared by whichever screen the route builds, created with the fixture
    // so each test gets its own.
    std::shared_ptr<korvi::test::RecordingOutput> exports = std::make_shared<korvi::test::RecordingOutput>();
};

} // namespace korvi::products::test
