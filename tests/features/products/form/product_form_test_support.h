#pragma once

#include "runtime/container/app_container.h"
#include "runtime/router/go_router_provider.h"
#include "runtime/router/router.h"
#include "app/routes/route_table_builder.h"
#include "data/photo/photo_paths.h"
#include "features/products/form/product_form_screen.h"
#include "features/products/form/product_form_view.h"
#include "support/container_fixture.h"
#include "support/recording_output.h"
#include "support/temp_env.h"
#include "support/ui_test_support.h"
#include "ui/snack_bar.h"

#include <QAbstractButton>
#include <QDir>
#include <QImage>
#include <QLineEdit>
#include <QTest>

namespace korvi::products::test {

using korvi::test::await;
using korvi::test::waitUntil;

// The program's router over a container of real shop files, an administrator signed
// in, at "/home"; the product form's routes build the form with a picture chooser and
// a document output of the test's own. Photos go to a folder of a temporary
// application-support folder.
class ProductFormTest : public korvi::test::ContainerFixture
{
protected:
    void SetUp() override
    {
        ContainerFixture::SetUp();
        ui::test::ensureTheme();
        photoFolder = data::PhotoPaths::useShopIn(env.path() + QStringLiteral("/support"), QStringLiteral("photos"))
                          .value_or(QString());
        ASSERT_FALSE(photoFolder.isEmpty());
        const data::User admin = await(container().usersRepositoryProvider()->createUser(
            QStringLiteral("Patron"), QStringLiteral("1234"), QStringLiteral("admin")));
        korvi::test::awaitValue(*container().firstRunProvider());
        container().authControllerProvider().setUser(admin);

        router().setRoutes(app::buildRouteTable());
        const auto form = [this](std::optional<QString> id) {
            return [this, id](const app::RouteContext &c) -> QWidget * {
                ProductFormOptions options;
                options.chooseImageFile = [this](QWidget *) { return nextPicture; };
                options.documentOutput = [this](QWidget *) { return output; };
                options.photos = data::PhotoService([this] { return ++photoClock; });
                return new ProductFormScreen(*c.container, c.router,
                                             id ? c.match.pathParameter(QStringLiteral("id")) : std::optional<QString>(),
                                             std::move(options));
            };
        };
        router().routes().setScreen(QStringLiteral("/products/new"), form(std::nullopt));
        router().routes().setScreen(QStringLiteral("/products/edit/:id"), form(QStringLiteral("id")));
        router().view()->resize(1000, 900);
        router().view()->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(router().view()));
        router().start();
        ASSERT_TRUE(waitUntil([this] { return router().location() == QStringLiteral("/home"); }));
    }

    app::Router &router() { return app::goRouterProvider(container()); }

    // Pushes the form and waits until it is ready (loaded, in editing mode).
    ProductFormScreen *open(const QString &location)
    {
        router().push(location);
        waitUntil([this] { return qobject_cast<ProductFormScreen *>(router().currentScreen()) != nullptr; });
        screen = qobject_cast<ProductFormScreen *>(router().currentScreen());
        if (screen)
            waitUntil([this] { return !screen->isLoading(); });
        return screen;
    }
    ProductFormView &view() { return *screen->view(); }
    // True once the form has left the router.
    bool closed()
    {
        return waitUntil([this] { return router().depth() == 1 && router().location() == QStringLiteral("/home"); });
    }

    template<class T = QWidget>
    T *find(const QString &name)
    {
        T *widget = screen->findChild<T *>(name);
        EXPECT_NE(widget, nullptr) << name.toStdString();
        return widget;
    }
    void click(QAbstractButton *button)
    {
        ASSERT_NE(button, nullptr);
        // A widget added to a shown layout is shown by the event loop a moment later.
        ASSERT_TRUE(waitUntil([button] { return button->isVisible(); }, 2000));
        QTest::mouseClick(button, Qt::LeftButton);
    }
    void click(const QString &name) { click(find<QAbstractButton>(name)); }
    static void retype(QLineEdit *field, const QString &text)
    {
        field->selectAll();
        QTest::keyClick(field, Qt::Key_Backspace);
        ui::test::typeText(field, text);
    }
    // True once the message at the bottom of the window is `message`.
    bool snackSays(const QString &message)
    {
        return waitUntil([&] {
            ui::SnackBar *bar = ui::SnackBar::current(router().view());
            return bar && bar->isVisible() && bar->message() == message;
        }, 3000);
    }
    // Whether a message shows at the bottom of the window, once one does.
    bool snackShown()
    {
        return waitUntil([&] {
            ui::SnackBar *bar = ui::SnackBar::current(router().view());
            return bar && bar->isVisible();
        }, 3000);
    }
    void grab(const QString &name) { ui::test::grabForLooking(router().view(), name); }

    // A PNG picture outside the photo folder, as a user would pick it.
    QString pictureFile(const QString &name, int width = 320, int height = 240)
    {
        QImage image(width, height, QImage::Format_RGB32);
        image.fill(QColor(0x6D, 0x28, 0xD9));
        const QString path = env.filePath(name);
        EXPECT_TRUE(image.save(path));
        return path;
    }
    QStringList photosStored() const { return QDir(photoFolder).entryList(QDir::Files, QDir::Name); }

    std::shared_ptr<data::ProductsRepository> products() { return container().productsRepositoryProvider(); }
    data::Product stored(const QString &id) { return *await(products()->getById(id)); }
    qint64 scalar(const QString &sql)
    {
        return await(container().appDatabaseProvider()->run(
            [sql](data::SqlConnection &c) { return c.selectValue(sql).toLongLong(); }));
    }
    void exec(const QString &sql)
    {
        await(container().appDatabaseProvider()->run([sql](data::SqlConnection &c) { c.execute(sql); }));
    }

    korvi::test::TempEnv env;
    QString photoFolder;
    std::optional<QString> nextPicture;
    qint64 photoClock = 1700000000000;
    std::shared_ptr<korvi::test::RecordingOutput> output = std::make_shared<korvi::test::RecordingOutput>();
    ProductFormScreen *screen = nullptr;
};

} // namespace korvi::products::test
