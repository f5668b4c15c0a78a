#pragma once

#include "runtime/container/app_container.h"
#include "runtime/router/go_router_provider.h"
#include "runtime/router/router.h"
#include "app/routes/route_table_builder.h"
#include "data/local/sql/sql_connection.h"
#include "support/container_fixture.h"
#include "support/ui_test_support.h"
#include "ui/confirm_dialog.h"
#include "ui/snack_bar.h"

#include <QAbstractButton>
#include <QApplication>
#include <QListView>
#include <QTest>

namespace korvi::test {

// The program's router over a container of real shop files (shop "a" active, its
// clock fixed on 15 June 2024 at 10:30), shown in a window, with a signed-in user, for
// the screens of the stock.
class StockScreenFixture : public ContainerFixture
{
protected:
    void SetUp() override
    {
        ContainerFixture::SetUp();
        ui::test::ensureTheme();
        user = await(container().usersRepositoryProvider()->createUser(QStringLiteral("Patron"),
                                                                        QStringLiteral("1234"), role));
        awaitValue(*container().firstRunProvider());
        container().authControllerProvider().setUser(user);
        router().setRoutes(app::buildRouteTable());
        router().view()->resize(1100, 820);
        router().view()->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(router().view()));
        router().start();
    }

    app::Router &router() { return app::goRouterProvider(container()); }

    // Pushes `location` and gives its screen once built.
    template<class T>
    T *open(const QString &location)
    {
        router().push(location);
        return qobject_cast<T *>(router().currentScreen());
    }

    // A product with `stockMilli` thousandths in stock.
    data::Product addProduct(const QString &name, qint64 stockMilli, qint64 purchasePrice = 0,
                             std::optional<QString> categoryId = std::nullopt)
    {
        data::Product product = await(container().productsRepositoryProvider()->createProduct(
            {.name = name, .categoryId = std::move(categoryId), .purchasePrice = purchasePrice, .salePrice = 2000}, 0));
        if (stockMilli != 0)
            await(container().stockRepositoryProvider()->adjustToCount(stockMilli, product.id, user.id));
        return *await(container().productsRepositoryProvider()->getById(product.id));
    }

    qint64 stockOf(const QString &productId)
    {
        const data::Product product = *await(container().productsRepositoryProvider()->getById(productId));
        return product.stockQtyMilli.value_or(product.stockQty * 1000);
    }

    // Every movement of the shop, newest first.
    QList<data::StockMovement> movements()
    {
        const QDateTime from(QDate(2000, 1, 1), QTime(0, 0));
        const QDateTime to(QDate(2100, 1, 1), QTime(0, 0));
        return await(container().stockRepositoryProvider()->movementsIn(to, std::nullopt, from, std::nullopt));
    }

    // Makes every new stock movement fail, as a full disk would.
    void failMovements()
    {
        await(container().appDatabaseProvider()->run([](data::SqlConnection &c) {
            c.execute(QStringLiteral("CREATE TRIGGER refuse_moves BEFORE INSERT ON stock_movements "
                                     "BEGIN SELECT RAISE(ABORT, 'disk full'); END"));
        }));
    }

    static void click(QAbstractButton *button)
    {
        ASSERT_NE(button, nullptr);
        QTest::mouseClick(button, Qt::LeftButton);
    }

    // The message at the bottom of the window, once one shows; empty when none does.
    QString snack(int timeoutMs = 3000)
    {
        ui::SnackBar *bar = nullptr;
        waitUntil([&] { return (bar = ui::SnackBar::current(router().view())) != nullptr && bar->isVisible(); },
                  timeoutMs);
        return bar ? bar->message() : QString();
    }

    // The top-level surface of type T open over the window, once one shows.
    template<class T>
    T *surface()
    {
        T *found = nullptr;
        waitUntil(
            [&] {
                for (QWidget *top : QApplication::topLevelWidgets()) {
                    if (auto *candidate = qobject_cast<T *>(top); candidate && candidate->isVisible())
                        found = candidate;
                }
                return found != nullptr;
            },
            3000);
        return found;
    }

    // Clicks the row showing `text` in the product sheet open over the window.
    void chooseInSheet(const QString &text)
    {
        QListView *list = nullptr;
        waitUntil([&] {
            for (QWidget *top : QApplication::topLevelWidgets()) {
                if (auto *found = top->findChild<QListView *>(QStringLiteral("stock-product-sheet-list"));
                    found && found->isVisible())
                    list = found;
            }
            return list != nullptr;
        });
        ASSERT_NE(list, nullptr);
        const QModelIndexList rows = list->model()->match(list->model()->index(0, 0), Qt::DisplayRole, text, 1,
                                                          Qt::MatchExactly);
        ASSERT_EQ(rows.size(), 1) << text.toStdString();
        list->scrollTo(rows.first());
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(rows.first()).center());
    }

    void grab(const QString &name) { ui::test::grabForLooking(router().view(), name); }

    QString role = QStringLiteral("admin");
    data::User user;
};

} // namespace korvi::test
