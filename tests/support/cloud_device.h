#pragma once

#include "runtime/container/app_container.h"
#include "runtime/router/go_router_provider.h"
#include "runtime/router/router.h"
#include "app/routes/route_table_builder.h"
#include "data/local/tables/shop_schema.h"
#include "data/photo/photo_paths.h"
#include "support/container_fixture.h"
#include "support/memory_account_stores.h"
#include "support/sync_device.h"

#include <QHash>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

namespace korvi::test {

// One computer of a shop owner at its first start: a whole container on its own
// folder, whose cloud is `endpoint` (with "tel.korvi.test" as the phone-login domain),
// and the program's router shown in a window. The application-support folder is the
// process's, so a test makes a device's folder current (use()) before that device
// starts or synchronises.
class CloudDevice
{
public:
    static inline const QString phoneDomain = QStringLiteral("tel.korvi.test");

    CloudDevice(const QString &endpoint, const QString &publicKey)
    {
        use();
        app::AppContainer::Options options;
        options.openDatabase = [folder = m_dir.path()](const QString &name) {
            return data::AppDatabase::open(folder + QStringLiteral("/") + name + QStringLiteral(".sqlite"),
                                           data::shopSchema());
        };
        options.backend = data::BackendConfig{endpoint, publicKey, phoneDomain};
        options.cloudSessionFile = m_dir.filePath(QStringLiteral("cloud_session.json"));
        options.accountStore = m_accounts;
        options.dataOwnerStoreFor = [owners = m_owners](const QString &dbName) {
            std::shared_ptr<std::optional<QString>> &owner = (*owners)[dbName];
            if (!owner)
                owner = std::make_shared<std::optional<QString>>();
            return std::make_unique<MemoryOwnerStore>(owner);
        };
        m_container = std::make_unique<app::AppContainer>(std::move(options));
        awaitOnLoop(m_container->accountBootProvider()->future(), 10'000);
        awaitOnLoop(m_container->firstRunProvider()->future(), 10'000);
    }

    void use() { qputenv("XDG_DATA_HOME", m_dir.filePath(QStringLiteral("data")).toUtf8()); }

    app::AppContainer &container() { return *m_container; }
    app::Router &router() { return app::goRouterProvider(*m_container); }
    MemoryAccountStore &accounts() { return *m_accounts; }

    // Shows the program's routes in a window and starts at the redirect rules' choice;
    // whether the window showed.
    bool showRouter()
    {
        router().setRoutes(app::buildRouteTable());
        router().view()->resize(1100, 760);
        router().view()->show();
        const bool exposed = QTest::qWaitForWindowExposed(router().view());
        router().start();
        return exposed;
    }

private:
    QTemporaryDir m_dir;
    std::shared_ptr<MemoryAccountStore> m_accounts = std::make_shared<MemoryAccountStore>();
    // Owners kept by database name for the device's life, as its files would keep them.
    std::shared_ptr<QHash<QString, std::shared_ptr<std::optional<QString>>>> m_owners =
        std::make_shared<QHash<QString, std::shared_ptr<std::optional<QString>>>>();
    std::unique_ptr<app::AppContainer> m_container;
};

} // namespace korvi::test
