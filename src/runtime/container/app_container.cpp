/*
 * Builds and holds the program's shared objects and hands each one out through a provider method.
 * The constructor chooses every backend-facing service once: an injected one first, then a backend
 * one when a backend client could be made, then a not-configured one. Shop data goes through one
 * ShopScope per active database, opened on first need by shopScope(). Repository providers return
 * pointers that share ownership of that scope, so an old shop's file stays reachable while
 * anything still holds one. When the account's active database name changes, onAccountChanged
 * rebuilds the scope and moves every following entry across. The kept first-run check and photo
 * migration chain on the account boot, so they read the shop it chose.
 */
#include "runtime/container/app_container.h"

#include "runtime/container/account_boot.h"
#include "runtime/container/cloud_account_switcher.h"
#include "runtime/container/movement_types.h"
#include "core/live/ready_future.h"
#include "data/account/file_account_store.h"
#include "data/account/file_data_owner_store.h"
#include "data/account/not_signed_in.h"
#include "data/photo/photo_migration.h"
#include "data/photo/photo_paths.h"
#include "data/photo/photo_sync_service.h"
#include "data/account/backend_client.h"
#include "data/account/backend_cloud_auth_service.h"
#include "data/account/backend_settings.h"
#include "data/account/not_configured_cloud_auth_service.h"
#include "data/ai/not_configured_ai_gateway.h"
#include "data/ai/backend_ai_gateway.h"
#include "data/backup/backup_service.h"
#include "data/local/app_database.h"
#include "data/local/prefs/daily_goal_store.h"
#include "data/local/prefs/key_sound_store.h"
#include "data/local/prefs/set_aside_notice_store.h"
#include "data/local/prefs/tip_frequency_store.h"
#include "data/local/prefs/tips_pref_store.h"
#include "data/local/tables/product_quantity.h"
#include "data/notifications/daily_tips_service.h"
#include "data/notifications/local_tip_notifier.h"
#include "core/live/failed_future.h"
#include "data/reset/reset_service.h"
#include "data/shops/backend_shops_remote.h"
#include "data/shops/not_configured_shops_remote.h"
#include "data/sync/backend_photo_remote.h"
#include "data/sync/backend_sync_remote.h"
#include "data/sound/preferred_key_sound.h"
#include "data/sound/system_key_sound.h"
#include "data/sync/not_configured_photo_remote.h"
#include "data/sync/not_configured_sync_remote.h"
#include "data/sync/sync_controller.h"
#include "data/sync/sync_service.h"

#include <QDebug>
#include <QFutureWatcher>
#include <QGuiApplication>
#include <QLoggingCategory>
#include <QNetworkInformation>
#include <QPromise>
#include <QUuid>

namespace korvi::app {

namespace {

// Used for the backend-settings warning in the constructor; the other warnings in this file go
// through plain qWarning.
Q_LOGGING_CATEGORY(containerLog, "korvi.container")

using core::readyFuture;

// An asynchronous family outlives nothing it needs: its operation asks the container
// for the active shop's repository at each run, and fails once the container is gone.
template<class T, class Run>
std::function<QFuture<T>()> onActiveShop(AppContainer *container, Run run)
{
    // The QPointer becomes null when the AppContainer is destroyed, so a family kept by a screen
    // beyond the container yields a failed future instead of reaching a destroyed object.
    return [guard = QPointer<AppContainer>(container), run = std::move(run)]() -> QFuture<T> {
        if (!guard)
            return core::failedFuture<T>(std::make_exception_ptr(std::logic_error("The container has ended")));
        return run(*guard);
    };
}

QFuture<Done> asDone(QFuture<void> future)
{
    // Under QFuture::then a failure of future skips the lambda and is passed on, so only a success
    // becomes Done.
    return future.then([] { return Done{}; });
}

// Every shop database that the container opens keeps a shop it sets aside for the next
// start, at once on its worker: a shop set aside as it closes (at exit, on a switch, put
// to sleep) would otherwise be told of to nobody.
AppContainer::DatabaseOpener keepingSetAsideShops(AppContainer::DatabaseOpener open)
{
    // The wrapped opener is the one stored in m_openDatabase, which the active scope, createShop
    // and the account boot all receive.
    return [open = std::move(open)](const QString &dbName) {
        std::unique_ptr<data::AppDatabase> database = open(dbName);
        // A null database from the inner opener is returned as it is, with no recorder set.
        if (database) {
            database->setShopFileRecorder([](const data::ShopFileIncident &incident) {
                // Only set-aside incidents are kept; each adds its file path and the path of its
                // copy through a freshly made SetAsideNoticeStore.
                if (incident.kind == data::ShopFileIncident::Kind::SetAside)
                    data::SetAsideNoticeStore().add({incident.filePath, incident.copyPath});
            });
        }
        return database;
    };
}

} // namespace

// The opener is wrapped whether it was injected or defaults to AppDatabase::forShop; without an
// injected account store, the file store is used.
AppContainer::AppContainer(Options options, QObject *parent)
    : QObject(parent)
    , m_openDatabase(keepingSetAsideShops(options.openDatabase ? std::move(options.openDatabase)
                                                               : DatabaseOpener(&data::AppDatabase::forShop)))
    , m_clock(std::move(options.clock))
    , m_playClick(std::move(options.playClick))
    , m_accountStore(options.accountStore ? std::move(options.accountStore)
                                          : std::make_shared<data::FileAccountStore>())
    , m_dataOwnerStoreFor(std::move(options.dataOwnerStoreFor))
{
    // A backend client is made only for configured settings. When its settings are refused, the
    // client stays null and every service below falls back as if no backend were configured; other
    // exceptions leave the constructor.
    if (options.backend.isConfigured()) {
        try {
            m_backendClient = std::make_unique<data::BackendClient>(
                options.backend,
                options.cloudSessionFile.isEmpty() ? data::SessionFile::defaultPath() : options.cloudSessionFile);
        } catch (const data::BackendSettingsError &error) {
            qCWarning(containerLog) << "backend settings refused, running without cloud:" << error.what();
        }
    }
    // Cloud counts as configured with a backend client or an injected cloud auth service, so
    // injected auth alone is enough even when no client exists.
    m_cloudConfigured = m_backendClient || options.cloudAuth;
    // Each backend-facing service prefers the injected option, then the backend one, then the
    // not-configured one. The sync and photo remotes below have no injected option.
    if (options.cloudAuth)
        m_cloudAuth = std::move(options.cloudAuth);
    else if (m_backendClient)
        m_cloudAuth = std::make_shared<data::BackendCloudAuthService>(*m_backendClient);
    else
        m_cloudAuth = std::make_shared<data::NotConfiguredCloudAuthService>();
    if (m_backendClient)
        m_syncRemote = std::make_unique<data::BackendSyncRemote>(*m_backendClient);
    else
        m_syncRemote = std::make_unique<data::NotConfiguredSyncRemote>();
    if (options.shopsRemote)
        m_shopsRemote = std::move(options.shopsRemote);
    else if (m_backendClient)
        m_shopsRemote = std::make_shared<data::BackendShopsRemote>(*m_backendClient);
    else
        m_shopsRemote = std::make_shared<data::NotConfiguredShopsRemote>();
    if (m_backendClient)
        m_photoRemote = std::make_unique<data::BackendPhotoRemote>(*m_backendClient);
    else
        m_photoRemote = std::make_unique<data::NotConfiguredPhotoRemote>();
    if (options.aiGateway)
        m_aiGateway = std::move(options.aiGateway);
    else if (m_backendClient)
        m_aiGateway = std::make_shared<data::BackendAiGateway>(*m_backendClient);
    else
        m_aiGateway = std::make_shared<data::NotConfiguredAiGateway>();

    // The controller receives the wrapped opener, so the databases of shops it creates record
    // set-aside copies too. It starts with an empty state until the account boot sets the loaded
    // one.
    m_account = std::make_unique<AccountController>(*m_accountStore, *m_shopsRemote, m_openDatabase);
    // Read from that first state, before the boot, so the first scope opens this name unless an
    // account change arrives first.
    m_activeDbName = activeDbNameProvider();
    // The lambda reaches the users repository of whichever scope is current at each call.
    m_auth = std::make_unique<AuthController>([this] { return usersRepositoryProvider(); });
    // Every change of account state passes through onAccountChanged, which acts only when the
    // active database name changed.
    connect(m_account.get(), &AccountController::stateChanged, this, &AppContainer::onAccountChanged);
}

AppContainer::~AppContainer()
{
    // Feature objects may use the shop's repositories as they go: they go first, then
    // the kept entries, then the shop (whose database waits for its jobs).
    while (!m_processEntries.empty())
        m_processEntries.pop_back();
    // The kept asynchronous entries are dropped after the process entries and before the scope.
    m_dailyTipsRefresh.reset();
    m_photoMigration.reset();
    m_accountBoot.reset();
    m_firstRun.reset();
    m_ensureSeedData.reset();
    // The database is closed before the container's share of the scope is released. Repository
    // pointers still held elsewhere keep the ShopScope object itself.
    if (m_scope)
        m_scope->database().close();
    m_scope.reset();
}

// ---- The database chain -----------------------------------------------------------

QString AppContainer::activeDbNameProvider() const
{
    // With no active shop (an empty account, or before the boot), the default database name is
    // used.
    const std::optional<core::ShopEntry> shop = m_account->state().activeShop();
    return shop ? shop->dbName : QString::fromUtf16(core::kDefaultDbName);
}

QString AppContainer::activeShopIdProvider() const
{
    // Empty when no shop is active.
    const std::optional<core::ShopEntry> shop = m_account->state().activeShop();
    return shop ? shop->id : QString();
}

std::shared_ptr<ShopScope> AppContainer::shopScope()
{
    // Built with m_activeDbName rather than a fresh read of the account, so the scope's name and
    // m_activeDbName always agree. After a rebuild it is built again under the new name.
    if (!m_scope) {
        m_scope = std::make_shared<ShopScope>(m_activeDbName, m_openDatabase(m_activeDbName), m_clock);
        // Connected once per scope, since each scope is new; the scope database's incidents are
        // re-emitted as the container's signal.
        connect(&m_scope->database(), &data::AppDatabase::shopFileIncident, this, &AppContainer::shopFileIncident);
    }
    return m_scope;
}

std::shared_ptr<data::AppDatabase> AppContainer::appDatabaseProvider()
{
    std::shared_ptr<ShopScope> scope = shopScope();
    data::AppDatabase &database = scope->database();
    // Aliasing constructor: the pointer aims at the database but owns a share of the scope, so the
    // scope, and with it the database, lives while the caller keeps the pointer.
    return std::shared_ptr<data::AppDatabase>(std::move(scope), &database);
}

void AppContainer::onAccountChanged()
{
    const QString name = activeDbNameProvider();
    // A rename, or sleeping a shop other than the active one, keeps the name and returns here.
    if (name == m_activeDbName)
        return;
    m_activeDbName = name;
    // With no scope yet, nothing is open and nothing follows it, so only the auth controller hears
    // of the new shop; the next shopScope() opens it.
    if (m_scope)
        rebuildScope();
    else
        m_auth->shopChanged(name);
}

void AppContainer::rebuildScope()
{
    std::vector<std::shared_ptr<internal::ScopeFollower>> followers;
    // Weak entries are locked into strong pointers first, so an entry whose last holder lets go
    // during the switch still gets both leaveScope and enterScope. Expired entries are skipped, as
    // are those that do not follow the scope.
    for (const auto &[key, shared] : m_shared) {
        if (!shared.followsScope)
            continue;
        if (auto follower = shared.entry.lock())
            followers.push_back(std::move(follower));
    }
    // The kept entries of the shop: the first-run check, the default categories and the
    // photo migration.
    if (m_firstRun)
        followers.push_back(m_firstRun);
    if (m_ensureSeedData)
        followers.push_back(m_ensureSeedData);
    if (m_photoMigration)
        followers.push_back(m_photoMigration);

    // 1. Nothing listens to the old shop any more.
    for (const auto &follower : followers)
        follower->leaveScope();
    // 2. The jobs already queued (a write started before the switch) run on the old
    //    file, then it is closed, once. The worker needs nothing of this thread, so
    //    waiting here cannot lock. A synchronisation run in progress holds it open
    //    until the run ends.
    const std::shared_ptr<ShopScope> old = std::move(m_scope);
    // m_scope is empty after the move, which makes shopScope() below open the new name.
    old->close();
    // 3. The new shop, then everything built on it, then the screens and controllers.
    std::shared_ptr<ShopScope> scope = shopScope();
    // Followers enter in the order they were collected: shared entries first, then the first-run
    // check, the seed data and the photo migration.
    for (const auto &follower : followers)
        follower->enterScope(*scope);
    // The user of the shop left is not one of this shop's: a sale recorded now would
    // carry an id unknown here, and the shop switch would check the PIN against it.
    m_auth->shopChanged(scope->dbName());
    emit shopScopeChanged();
}

void AppContainer::invalidateActiveProducts()
{
    // Re-enters the current scope for the active-products entry alone, the same call a switch
    // makes. It does nothing when that entry was never made or has expired, and the call may open
    // the scope.
    const auto found = m_shared.find(EntryKey("activeProductsProvider"));
    if (found == m_shared.end())
        return;
    if (const std::shared_ptr<internal::ScopeFollower> entry = found->second.entry.lock())
        entry->enterScope(*shopScope());
}

int AppContainer::liveEntryCount() const
{
    int count = 0;
    // Counts keys whose entry is still held somewhere; an expired entry is not counted.
    for (const auto &[key, shared] : m_shared)
        count += shared.entry.expired() ? 0 : 1;
    return count;
}

// ---- Repositories and local services ----------------------------------------------

namespace {

template<class R>
std::shared_ptr<R> inScope(std::shared_ptr<ShopScope> scope)
{
    // Same aliasing as appDatabaseProvider: a repository pointer keeps its scope, so one taken
    // before a switch still points into the old shop.
    R &object = scope->repository<R>();
    return std::shared_ptr<R>(std::move(scope), &object);
}

} // namespace

std::shared_ptr<data::UsersRepository> AppContainer::usersRepositoryProvider()
{
    // Every repository and service provider below calls shopScope() first, so any of them can be
    // the one that opens the active database.
    return inScope<data::UsersRepository>(shopScope());
}
std::shared_ptr<data::SettingsRepository> AppContainer::settingsRepositoryProvider()
{
    return inScope<data::SettingsRepository>(shopScope());
}
std::shared_ptr<data::SalesRepository> AppContainer::salesRepositoryProvider()
{
    return inScope<data::SalesRepository>(shopScope());
}
std::shared_ptr<data::ProductsRepository> AppContainer::productsRepositoryProvider()
{
    return inScope<data::ProductsRepository>(shopScope());
}
std::shared_ptr<data::CategoriesRepository> AppContainer::categoriesRepositoryProvider()
{
    return inScope<data::CategoriesRepository>(shopScope());
}
std::shared_ptr<data::ServicesRepository> AppContainer::servicesRepositoryProvider()
{
    return inScope<data::ServicesRepository>(shopScope());
}
std::shared_ptr<data::StockRepository> AppContainer::stockRepositoryProvider()
{
    return inScope<data::StockRepository>(shopScope());
}
std::shared_ptr<data::CashSessionRepository> AppContainer::cashSessionRepositoryProvider()
{
    return inScope<data::CashSessionRepository>(shopScope());
}
std::shared_ptr<data::ParkedSalesRepository> AppContainer::parkedSalesRepositoryProvider()
{
    return inScope<data::ParkedSalesRepository>(shopScope());
}
std::shared_ptr<data::CustomersRepository> AppContainer::customersRepositoryProvider()
{
    return inScope<data::CustomersRepository>(shopScope());
}
std::shared_ptr<data::DeliveriesRepository> AppContainer::deliveriesRepositoryProvider()
{
    return inScope<data::DeliveriesRepository>(shopScope());
}
std::shared_ptr<data::ExpensesRepository> AppContainer::expensesRepositoryProvider()
{
    return inScope<data::ExpensesRepository>(shopScope());
}
std::shared_ptr<data::ReportsRepository> AppContainer::reportsRepositoryProvider()
{
    return inScope<data::ReportsRepository>(shopScope());
}
std::shared_ptr<data::SeedRepository> AppContainer::seedRepositoryProvider()
{
    return inScope<data::SeedRepository>(shopScope());
}
std::shared_ptr<data::ImportRepository> AppContainer::importRepositoryProvider()
{
    return inScope<data::ImportRepository>(shopScope());
}
std::shared_ptr<data::BackupService> AppContainer::backupServiceProvider()
{
    return inScope<data::BackupService>(shopScope());
}
std::shared_ptr<data::ResetService> AppContainer::resetServiceProvider()
{
    return inScope<data::ResetService>(shopScope());
}

// ---- Process-wide plain entries ---------------------------------------------------

std::unique_ptr<data::DataOwnerStore> AppContainer::dataOwnerStoreForDbProvider(const QString &dbName) const
{
    // Without an injected factory, a file store is made for that database name; each call makes a
    // new store.
    if (m_dataOwnerStoreFor)
        return m_dataOwnerStoreFor(dbName);
    return std::make_unique<data::FileDataOwnerStore>(dbName);
}

data::KeySoundStore &AppContainer::keySoundStoreProvider()
{
    // Made through processEntry; the destructor releases process entries before the kept entries
    // and the scope.
    return processEntry<data::KeySoundStore>([](AppContainer &) { return std::make_unique<data::KeySoundStore>(); });
}

data::TipFrequencyStore &AppContainer::tipFrequencyStoreProvider()
{
    return processEntry<data::TipFrequencyStore>(
        [](AppContainer &) { return std::make_unique<data::TipFrequencyStore>(); });
}

data::SetAsideNoticeStore &AppContainer::setAsideNoticeStoreProvider()
{
    return processEntry<data::SetAsideNoticeStore>(
        [](AppContainer &) { return std::make_unique<data::SetAsideNoticeStore>(); });
}

data::TipsPrefStore &AppContainer::tipsPrefStoreProvider()
{
    return processEntry<data::TipsPrefStore>([](AppContainer &) { return std::make_unique<data::TipsPrefStore>(); });
}

data::DailyGoalStore &AppContainer::dailyGoalStoreProvider()
{
    return processEntry<data::DailyGoalStore>([](AppContainer &) { return std::make_unique<data::DailyGoalStore>(); });
}

QNetworkInformation *AppContainer::connectivityProvider()
{
    // Loads the platform's default backend on first need. instance() stays null when no backend
    // could be loaded, which is why callers check it.
    if (!QNetworkInformation::instance())
        QNetworkInformation::loadDefaultBackend();
    return QNetworkInformation::instance();
}

data::SyncRemote &AppContainer::syncRemoteProvider()
{
    return *m_syncRemote;
}

std::unique_ptr<data::SyncService> AppContainer::syncServiceForProvider(data::AppDatabase &database,
                                                                         const QString &dbName)
{
    // A new sync service on each call, with its own data-owner store for that database name; the
    // remote is shared.
    return std::make_unique<data::SyncService>(database, *m_syncRemote, dataOwnerStoreForDbProvider(dbName));
}

data::ShopsRemote &AppContainer::shopsRemoteProvider()
{
    return *m_shopsRemote;
}

data::PhotoRemote &AppContainer::photoRemoteProvider()
{
    return *m_photoRemote;
}

std::shared_ptr<data::PhotoSyncService> AppContainer::photoSyncServiceProvider()
{
    const std::optional<QString> folder = data::PhotoPaths::dir();
    // No photo folder means no photo service; the sync hook below treats null as nothing to do.
    if (!folder)
        return nullptr;
    // The folder follows the active shop together with the scope (both change when the
    // account's active shop does), so the first folder read on a scope is the shop's.
    return scopeEntry<data::PhotoSyncService>([this, &folder](ShopScope &scope) {
        return std::make_unique<data::PhotoSyncService>(scope.database(), *m_photoRemote, *folder);
    });
}

data::CloudAuthService &AppContainer::cloudAuthServiceProvider()
{
    return *m_cloudAuth;
}

data::AiGateway &AppContainer::aiGatewayProvider()
{
    return *m_aiGateway;
}

std::shared_ptr<core::LiveSource<data::CloudAuthEvent>> AppContainer::cloudAuthStateProvider()
{
    return m_cloudAuth->onAuthChange();
}

CloudIdentity AppContainer::readCloudIdentity()
{
    return CloudIdentity{m_cloudAuth->email(), m_cloudAuth->hasSession()};
}

CloudIdentity AppContainer::cloudIdentityProvider()
{
    // The first call reads the identity and subscribes to auth changes; later calls return the
    // cached value, kept current by invalidateCloudIdentity.
    if (!m_cloudIdentity) {
        m_cloudIdentity = readCloudIdentity();
        m_authEvents = cloudAuthStateProvider();
        connect(m_authEvents.get(), &core::LiveSourceBase::changed, this, &AppContainer::invalidateCloudIdentity);
    }
    return *m_cloudIdentity;
}

void AppContainer::invalidateCloudIdentity()
{
    const CloudIdentity identity = readCloudIdentity();
    // Auth events that leave the email and the presence of a session unchanged emit nothing.
    if (m_cloudIdentity == identity)
        return;
    m_cloudIdentity = identity;
    emit cloudIdentityChanged();
}

data::KeySound &AppContainer::keySoundProvider()
{
    // One click for the program's life, which asks the preference at each key: the till
    // takes it once, often before the preference has been read.
    return processEntry<data::PreferredKeySound>([](AppContainer &c) {
        // The lambda captures the container by reference and is asked on every key, so a change of
        // preference takes effect without rebuilding the sound.
        return std::make_unique<data::PreferredKeySound>([&c] { return c.keySoundOn(); },
                                                         std::make_unique<data::SystemKeySound>(c.m_playClick));
    });
}

bool AppContainer::keySoundOn()
{
    const std::shared_ptr<AsyncEntry<bool>> entry = keySoundEnabledProvider();
    // A settled value is trusted only while the entry is not recomputing.
    if (!entry->isComputing() && entry->value().hasValue())
        return entry->value().value();
    // Not read yet (the first keys after a start) or being read again after a change,
    // while the entry still holds the earlier value: the stored preference decides,
    // which is what the entry will hold.
    return keySoundStoreProvider().read();
}

data::DailyTipsService &AppContainer::dailyTipsServiceProvider()
{
    return processEntry<data::DailyTipsService>([](AppContainer &) {
        return std::make_unique<data::DailyTipsService>(std::make_shared<data::LocalTipNotifier>());
    });
}

CloudAccountSwitcher &AppContainer::cloudAccountSwitcherProvider()
{
    return processEntry<CloudAccountSwitcher>(
        [](AppContainer &c) { return std::make_unique<CloudAccountSwitcher>(c); });
}

data::SyncController &AppContainer::syncControllerProvider()
{
    return processEntry<data::SyncController>([](AppContainer &c) {
        data::SyncControllerHooks hooks;
        hooks.bindAccount = [&c](const QString &userId) -> QFuture<void> {
            // The bool that prepare yields is dropped; the hook reports only success or failure.
            return c.cloudAccountSwitcherProvider().prepare(userId).then([](bool) {});
        };
        // Reconciliation goes through the account controller, whose future does not fail and which
        // drops a result made stale by a change meanwhile.
        hooks.syncRegistry = [&c] { return c.accountControllerProvider().syncRegistry(); };
        hooks.accountState = [&c] { return c.accountControllerProvider().state(); };
        // A shop switch during the run leaves the database open until the run ends. The
        // scope's name says whose file it is, whatever the account says by now.
        hooks.activeDatabase = [&c] {
            const std::shared_ptr<ShopScope> scope = c.shopScope();
            return data::SyncShopDatabase{scope->holdOpen(), scope->dbName()};
        };
        hooks.openDatabase = [&c](const QString &dbName) { return c.databaseOpenerProvider()(dbName); };
        hooks.serviceFor = [&c](data::AppDatabase &database, const QString &dbName) {
            return c.syncServiceForProvider(database, dbName);
        };
        hooks.now = [&c] { return c.clockProvider()(); };
        hooks.syncPhotos = [&c](const QString &shopId) -> QFuture<void> {
            // After a switch during the run, the service would be the new shop's: its
            // photos must not be stored under the old shop's name.
            if (c.accountControllerProvider().state().activeShopId != shopId)
                return data::doneAtOnce();
            // Asked for only after the shop check, so the service belongs to the current scope.
            std::shared_ptr<data::PhotoSyncService> service = c.photoSyncServiceProvider();
            if (!service)
                return data::doneAtOnce();
            // The service and its open database last until the photo run ends, even
            // across a shop switch.
            std::shared_ptr<data::AppDatabase> held = c.shopScope()->holdOpen();
            // The run is not awaited: the hook returns a finished future at once, and the photos
            // go on in the background.
            QFuture<data::PhotoSyncReport> running = service->run(shopId);
            // The watcher has no parent and deletes itself when the run ends. The lambda's copies
            // of the service and the held database keep both alive until then and are released
            // there.
            auto *watcher = new QFutureWatcher<data::PhotoSyncReport>();
            QObject::connect(watcher, &QFutureWatcherBase::finished, watcher, [watcher, service, held]() mutable {
                watcher->deleteLater();
                service.reset();
                held.reset();
            });
            watcher->setFuture(running);
            return data::doneAtOnce();
        };
        auto controller = std::make_unique<data::SyncController>(c.cloudAuthServiceProvider(), std::move(hooks));
        // Without a network backend, the controller simply gets no connectivity updates.
        if (QNetworkInformation *network = c.connectivityProvider()) {
            QObject::connect(network, &QNetworkInformation::reachabilityChanged, controller.get(),
                             [controller = controller.get()](QNetworkInformation::Reachability reachability) {
                                 // Disconnected and Unknown count as offline; Local, Site and
                                 // Online count as online.
                                 controller->onConnectivityChanged(
                                     reachability != QNetworkInformation::Reachability::Disconnected
                                     && reachability != QNetworkInformation::Reachability::Unknown);
                             });
        }
        // A return to the foreground reaches onResumed only under a QGuiApplication. Both
        // connections use the controller as context, so they end with it.
        if (auto *gui = qobject_cast<QGuiApplication *>(QCoreApplication::instance())) {
            QObject::connect(gui, &QGuiApplication::applicationStateChanged, controller.get(),
                             [controller = controller.get()](Qt::ApplicationState state) {
                                 if (state == Qt::ApplicationActive)
                                     controller->onResumed();
                             });
        }
        return controller;
    });
}

// ---- Derived values ---------------------------------------------------------------

std::shared_ptr<core::LiveSource<QList<core::LoyaltyTier>>> AppContainer::loyaltyTiersProvider()
{
    using Tiers = QList<core::LoyaltyTier>;
    // Derived from the settings row: with no value yet, or no row, the tiers are parsed from
    // nullopt, the same as an absent setting.
    return liveEntry<Tiers>(EntryKey("loyaltyTiersProvider"), [](ShopScope &scope) {
        std::shared_ptr<core::LiveSource<std::optional<data::Setting>>> settings =
            scope.repository<data::SettingsRepository>().watch();
        return std::make_shared<MappedLiveSource<Tiers, std::optional<data::Setting>>>(
            std::move(settings), [](const core::AsyncValue<std::optional<data::Setting>> &row) {
                if (!row.hasValue() || !row.value())
                    return core::parseLoyaltyTiers(std::nullopt);
                return core::parseLoyaltyTiers(row.value()->loyaltyTiers);
            });
    });
}

std::shared_ptr<core::LiveSource<core::StockValue>> AppContainer::stockValueProvider()
{
    return liveEntry<core::StockValue>(EntryKey("stockValueProvider"), [](ShopScope &scope) {
        std::shared_ptr<core::LiveSource<QList<data::Product>>> products =
            scope.repository<data::ProductsRepository>().watchProducts();
        return std::make_shared<MappedLiveSource<core::StockValue, QList<data::Product>>>(
            std::move(products), [](const core::AsyncValue<QList<data::Product>> &active) {
                // Before the first product list arrives, the stock value is an empty StockValue.
                if (!active.hasValue())
                    return core::StockValue{};
                QList<core::StockValueLine> lines;
                lines.reserve(active.value().size());
                // Each product gives one line with its stockMilli quantity, its purchase price and
                // its sale price.
                for (const data::Product &product : active.value())
                lines.append({data::ProductQuantity(product).stockMilli(), product.purchasePrice, product.salePrice});
                return core::computeStockValue(lines);
            });
    });
}

// ---- Asynchronous entries ---------------------------------------------------------

template<class T>
std::shared_ptr<AsyncEntry<T>> AppContainer::keptAsync(std::shared_ptr<AsyncEntry<T>> &slot,
                                                       typename AsyncEntry<T>::Compute compute)
{
    // Created on the first call only; a compute passed on later calls is discarded, so each slot
    // keeps its first caller's compute.
    if (!slot)
        slot = std::make_shared<AsyncEntry<T>>(std::move(compute));
    return slot;
}

std::shared_ptr<AsyncEntry<Done>> AppContainer::accountBootProvider()
{
    return keptAsync<Done>(m_accountBoot, [this]() -> QFuture<Done> {
        const std::unique_ptr<data::DataOwnerStore> owner = dataOwnerStoreForDbProvider();
        // A fresh id in the form without braces on each computation of this entry, handed to
        // bootAccount.
        const QString newShopId = QUuid::createUuid().toString(QUuid::WithoutBraces);
        return chainOn(this, bootAccount(this, accountStoreProvider(), *owner, m_openDatabase, newShopId),
                       [this](QFuture<core::AccountState> done) {
                           // result() rethrows a failed boot, so the chained future fails and
                           // setState is never reached.
                           const core::AccountState state = done.result(); // a failure fails the boot
                           // No write here: bootAccount already saved the account when it differed
                           // from the stored one.
                           m_account->setState(state);
                           const std::optional<core::ShopEntry> active = state.activeShop();
                           try {
                               // With no active shop, the default photo folder is used; a refused
                               // folder is logged and the boot still succeeds.
                               data::PhotoPaths::useShop(active ? active->photoDir
                                                                : QString::fromUtf16(core::kDefaultPhotoDir));
                           } catch (const std::exception &error) {
                               qWarning() << "photo folder of the active shop refused:" << error.what();
                           }
                           // The boot finishes only after the active shop's name has been filled
                           // in from its settings, or that step has been skipped.
                           return nameActiveShopFromSettings();
                       });
    });
}

QFuture<Done> AppContainer::nameActiveShopFromSettings()
{
    const std::optional<core::ShopEntry> active = m_account->state().activeShop();
    // Nothing to do without an active shop, or when it already has a non-blank name.
    if (!active || !active->name.trimmed().isEmpty())
        return readyFuture(Done{});
    // Earlier set-ups wrote the shop's name into the settings row only, which left the
    // shop nameless in the shop list and in backup file names.
    QFuture<std::optional<data::Setting>> read;
    try {
        // A synchronous failure to reach the repository is logged, and the boot goes on.
        read = settingsRepositoryProvider()->get();
    } catch (const std::exception &error) {
        qWarning() << "shop name of the active database cannot be read:" << error.what();
        return readyFuture(Done{});
    }
    return chainOn(this, read, [this, shopId = active->id](QFuture<std::optional<data::Setting>> done) {
        std::optional<data::Setting> row;
        try {
            // A failed read leaves row empty, which ends the step below without a rename.
            row = done.result();
        } catch (const std::exception &error) {
            qWarning() << "shop name of the active database cannot be read:" << error.what();
        }
        // Checked again after the read: the same shop must still be active and still nameless.
        const std::optional<core::ShopEntry> now = m_account->state().activeShop();
        // A name given meanwhile, or another shop opened, wins.
        if (!row || !now || now->id != shopId || !now->name.trimmed().isEmpty())
            return readyFuture(Done{});
        // rename trims the settings name and does nothing for a blank one. A failed write is only
        // logged, so the boot does not fail at this step.
        return continueOn(this, m_account->rename(shopId, row->shopName), [](QFuture<void> renamed) {
            try {
                renamed.waitForFinished();
            } catch (const std::exception &error) {
                qWarning() << "shop name not written to the account:" << error.what();
            }
            return Done{};
        });
    });
}

std::shared_ptr<AsyncEntry<bool>> AppContainer::firstRunProvider()
{
    return keptAsync<bool>(m_firstRun, [this]() -> QFuture<bool> {
        // The check reads the shop that the account boot chose.
        return chainOn(this, accountBootProvider()->future(), [this](const QFuture<Done> &) {
            // hasAnyUser returning false yields true: a shop with no user at all is on its first
            // run.
            return usersRepositoryProvider()->hasAnyUser().then([](bool any) { return !any; });
        });
    });
}

std::shared_ptr<AsyncEntry<bool>> AppContainer::keySoundEnabledProvider()
{
    // Each preference entry reads its store synchronously and wraps the value in a finished
    // future.
    return keptAsync<bool>(m_keySoundEnabled, [this] { return readyFuture(keySoundStoreProvider().read()); });
}

std::shared_ptr<AsyncEntry<core::TipFrequency>> AppContainer::tipFrequencyProvider()
{
    return keptAsync<core::TipFrequency>(m_tipFrequency,
                                         [this] { return readyFuture(tipFrequencyStoreProvider().read()); });
}

std::shared_ptr<AsyncEntry<bool>> AppContainer::dailyTipsEnabledProvider()
{
    return keptAsync<bool>(m_dailyTipsEnabled, [this] { return readyFuture(tipsPrefStoreProvider().read()); });
}

std::shared_ptr<AsyncEntry<std::optional<qint64>>> AppContainer::dailyGoalProvider()
{
    return keptAsync<std::optional<qint64>>(m_dailyGoal,
                                            [this] { return readyFuture(dailyGoalStoreProvider().read()); });
}

std::shared_ptr<AsyncEntry<Done>> AppContainer::ensureSeedDataProvider()
{
    // Seeds the default categories only when there are none; the result is reduced to Done.
    return keptAsync<Done>(m_ensureSeedData,
                           [this] { return asDone(categoriesRepositoryProvider()->seedDefaultsIfEmpty()); });
}

std::shared_ptr<AsyncEntry<int>> AppContainer::photoMigrationProvider()
{
    return keptAsync<int>(m_photoMigration, [this]() -> QFuture<int> {
        return chainOn(this, accountBootProvider()->future(), [this](const QFuture<Done> &) -> QFuture<int> {
            // Read after the boot, so the folder is the one the boot set for the active shop; no
            // folder yields 0 without running.
            const std::optional<QString> folder = data::PhotoPaths::dir();
            if (!folder)
                return readyFuture(0);
            // The root falls back to the folder itself when PhotoPaths has none. A failed
            // migration also yields 0, so this entry does not fail on a migration error.
            return data::PhotoMigration(*appDatabaseProvider(), *folder, data::PhotoPaths::root().value_or(*folder),
                                        m_clock)
                .run()
                .onFailed([] { return 0; });
        });
    });
}

std::shared_ptr<AsyncEntry<Done>> AppContainer::dailyTipsRefreshProvider()
{
    // Returning here keeps the preference connections below to one set, made on the first call.
    if (m_dailyTipsRefresh)
        return m_dailyTipsRefresh;
    // Called for its effect of filling m_dailyTipsRefresh; the returned pointer is the same slot.
    keptAsync<Done>(m_dailyTipsRefresh, [this]() -> QFuture<Done> {
        // Any failure is ignored: the next start tries again.
        const auto ignored = [](QFuture<Done> done) {
            try {
                done.waitForFinished();
            } catch (const std::exception &error) {
                qWarning() << "tip notifications not rescheduled:" << error.what();
            }
            return Done{};
        };
        return continueOn(this, chainOn(this, dailyTipsEnabledProvider()->future(), [this](QFuture<bool> enabled) {
                              // Tips switched off schedule nothing; otherwise the frequency is
                              // awaited and the service refreshes from the clock's current time.
                              if (!enabled.result())
                                  return readyFuture(Done{});
                              return chainOn(this, tipFrequencyProvider()->future(),
                                             [this](QFuture<core::TipFrequency> frequency) {
                                                 return asDone(dailyTipsServiceProvider().refresh(m_clock(),
                                                                                                   frequency.result()));
                                             });
                          }),
                          ignored);
    });
    // A new value of either preference (not the start of its run) schedules again.
    for (core::LiveSourceBase *preference : std::initializer_list<core::LiveSourceBase *>{
             dailyTipsEnabledProvider().get(), tipFrequencyProvider().get()}) {
        // m_dailyTipsRefresh is the context, so these connections end with the entry.
        connect(preference, &core::LiveSourceBase::changed, m_dailyTipsRefresh.get(), [this] {
            // Invalidation waits until neither preference is computing, so a changed signal from
            // one still being read schedules nothing.
            if (!m_dailyTipsEnabled->isComputing() && !m_tipFrequency->isComputing())
                m_dailyTipsRefresh->invalidate();
        });
    }
    return m_dailyTipsRefresh;
}

// ---- Asynchronous families --------------------------------------------------------

std::shared_ptr<AsyncEntry<std::optional<data::SaleWithItems>>>
AppContainer::saleWithItemsProvider(const QString &saleId)
{
    using T = std::optional<data::SaleWithItems>;
    // Each family keys its entries by its arguments as well as its name, so every sale id gets its
    // own key; the operation is wrapped by onActiveShop.
    return asyncEntry<T>(EntryKey::of("saleWithItemsProvider", saleId),
                         onActiveShop<T>(this, [saleId](AppContainer &c) {
                             return c.salesRepositoryProvider()->getSaleWithItems(saleId);
                         }));
}

std::shared_ptr<AsyncEntry<QList<data::SalePayment>>> AppContainer::salePaymentsForSaleProvider(const QString &saleId)
{
    using T = QList<data::SalePayment>;
    return asyncEntry<T>(EntryKey::of("salePaymentsForSaleProvider", saleId),
                         onActiveShop<T>(this, [saleId](AppContainer &c) {
                             return c.salesRepositoryProvider()->paymentsForSale(saleId);
                         }));
}

std::shared_ptr<AsyncEntry<qint64>> AppContainer::salePaidTotalProvider(const QString &saleId)
{
    return asyncEntry<qint64>(EntryKey::of("salePaidTotalProvider", saleId),
                              onActiveShop<qint64>(this, [saleId](AppContainer &c) {
                                  return c.salesRepositoryProvider()->paidTotalForSale(saleId);
                              }));
}

std::shared_ptr<AsyncEntry<QHash<QString, qint64>>>
AppContainer::receiptNumbersProvider(const core::DateTimeRange &range)
{
    using T = QHash<QString, qint64>;
    // Keyed by both ends of the range, so two ranges that share a start still get separate keys.
    return asyncEntry<T>(EntryKey::of("receiptNumbersProvider", range.start, range.end),
                         onActiveShop<T>(this, [range](AppContainer &c) {
                             return c.salesRepositoryProvider()->receiptNumbersBetween(range.start, range.end);
                         }));
}

// ---- Live entries -----------------------------------------------------------------

std::shared_ptr<core::LiveSource<QList<data::Product>>> AppContainer::activeProductsProvider()
{
    // Live entries are keyed by name alone and built by watchEntry from the named repository's
    // watch call.
    return watchEntry<QList<data::Product>, data::ProductsRepository>(
        EntryKey("activeProductsProvider"), [](data::ProductsRepository &r) { return r.watchProducts(); });
}

std::shared_ptr<core::LiveSource<QList<data::Product>>> AppContainer::allProductsProvider()
{
    return watchEntry<QList<data::Product>, data::ProductsRepository>(
        EntryKey("allProductsProvider"), [](data::ProductsRepository &r) { return r.watchAllIncludingDeleted(); });
}

std::shared_ptr<core::LiveSource<QList<data::Category>>> AppContainer::categoriesProvider()
{
    return watchEntry<QList<data::Category>, data::CategoriesRepository>(
        EntryKey("categoriesProvider"), [](data::CategoriesRepository &r) { return r.watchAll(); });
}

std::shared_ptr<core::LiveSource<QList<data::Service>>> AppContainer::activeServicesProvider()
{
    return watchEntry<QList<data::Service>, data::ServicesRepository>(
        EntryKey("activeServicesProvider"), [](data::ServicesRepository &r) { return r.watchActive(); });
}

std::shared_ptr<core::LiveSource<std::optional<data::CashSession>>> AppContainer::openSessionProvider()
{
    return watchEntry<std::optional<data::CashSession>, data::CashSessionRepository>(
        EntryKey("openSessionProvider"), [](data::CashSessionRepository &r) { return r.watchOpenSession(); });
}

std::shared_ptr<core::LiveSource<std::optional<data::Setting>>> AppContainer::settingsProvider()
{
    return watchEntry<std::optional<data::Setting>, data::SettingsRepository>(
        EntryKey("settingsProvider"), [](data::SettingsRepository &r) { return r.watch(); });
}

std::shared_ptr<core::LiveSource<QList<data::User>>> AppContainer::activeUsersProvider()
{
    return watchEntry<QList<data::User>, data::UsersRepository>(
        EntryKey("activeUsersProvider"), [](data::UsersRepository &r) { return r.watchActiveUsers(); });
}

std::shared_ptr<core::LiveSource<QList<data::Customer>>> AppContainer::activeCustomersProvider()
{
    return watchEntry<QList<data::Customer>, data::CustomersRepository>(
        EntryKey("activeCustomersProvider"), [](data::CustomersRepository &r) { return r.watchActiveCustomers(); });
}

std::shared_ptr<core::LiveSource<QHash<QString, qint64>>> AppContainer::customerSpendProvider()
{
    return watchEntry<QHash<QString, qint64>, data::CustomersRepository>(
        EntryKey("customerSpendProvider"), [](data::CustomersRepository &r) { return r.watchSpendByCustomer(); });
}

std::shared_ptr<core::LiveSource<QList<data::CustomerDebt>>> AppContainer::customerDebtsProvider()
{
    return watchEntry<QList<data::CustomerDebt>, data::SalesRepository>(
        EntryKey("customerDebtsProvider"), [](data::SalesRepository &r) { return r.watchDebts(); });
}

std::shared_ptr<core::LiveSource<QList<data::Sale>>> AppContainer::invoiceSalesProvider()
{
    return watchEntry<QList<data::Sale>, data::SalesRepository>(
        EntryKey("invoiceSalesProvider"), [](data::SalesRepository &r) { return r.watchInvoiceSales(); });
}

std::shared_ptr<core::LiveSource<qint64>> AppContainer::totalOutstandingProvider()
{
    return watchEntry<qint64, data::SalesRepository>(
        EntryKey("totalOutstandingProvider"), [](data::SalesRepository &r) { return r.watchTotalOutstanding(); });
}

std::shared_ptr<core::LiveSource<QList<data::StockMovement>>> AppContainer::recentMovementsProvider()
{
    return watchEntry<QList<data::StockMovement>, data::StockRepository>(
        EntryKey("recentMovementsProvider"), [](data::StockRepository &r) { return r.watchRecentMovements(); });
}

std::shared_ptr<core::LiveSource<QList<data::Delivery>>> AppContainer::upcomingDeliveriesProvider()
{
    return watchEntry<QList<data::Delivery>, data::DeliveriesRepository>(
        EntryKey("upcomingDeliveriesProvider"), [](data::DeliveriesRepository &r) { return r.watchUpcoming(); });
}

// ---- Live families ----------------------------------------------------------------

std::shared_ptr<core::LiveSource<core::CashTotals>> AppContainer::cashTotalsProvider(const CashTotalsArgs &args)
{
    // Keyed by both the session id and the opening float; a change in either gives a new key.
    return watchEntry<core::CashTotals, data::CashSessionRepository>(
        EntryKey::of("cashTotalsProvider", args.id, args.openingFloat),
        [args](data::CashSessionRepository &r) { return r.watchTotals(args.openingFloat, args.id); });
}

std::shared_ptr<core::LiveSource<QList<data::CashSession>>>
AppContainer::sessionsInRangeProvider(const core::DateTimeRange &range)
{
    return watchEntry<QList<data::CashSession>, data::CashSessionRepository>(
        EntryKey::of("sessionsInRangeProvider", range.start, range.end),
        [range](data::CashSessionRepository &r) { return r.watchSessionsInRange(range.start, range.end); });
}

std::shared_ptr<core::LiveSource<QList<data::Sale>>> AppContainer::salesForDayProvider(const QDateTime &day)
{
    return watchEntry<QList<data::Sale>, data::SalesRepository>(
        EntryKey::of("salesForDayProvider", day), [day](data::SalesRepository &r) { return r.watchSalesForDay(day); });
}

std::shared_ptr<core::LiveSource<QList<data::Sale>>> AppContainer::customerSalesProvider(const QString &customerId)
{
    return watchEntry<QList<data::Sale>, data::SalesRepository>(
        EntryKey::of("customerSalesProvider", customerId),
        [customerId](data::SalesRepository &r) { return r.watchSalesForCustomer(customerId); });
}

std::shared_ptr<core::LiveSource<QList<data::SalePayment>>>
AppContainer::customerPaymentsProvider(const QString &customerId)
{
    return watchEntry<QList<data::SalePayment>, data::SalesRepository>(
        EntryKey::of("customerPaymentsProvider", customerId),
        [customerId](data::SalesRepository &r) { return r.watchCustomerPayments(customerId); });
}

std::shared_ptr<core::LiveSource<QList<core::UnpaidSale>>>
AppContainer::customerUnpaidSalesProvider(const QString &customerId)
{
    return watchEntry<QList<core::UnpaidSale>, data::SalesRepository>(
        EntryKey::of("customerUnpaidSalesProvider", customerId),
        [customerId](data::SalesRepository &r) { return r.watchUnpaidSales(customerId); });
}

std::shared_ptr<core::LiveSource<QList<data::Delivery>>> AppContainer::deliveriesDueOnProvider(const QDateTime &day)
{
    // Keyed by the full date-time although only its date reaches the repository, so two times on
    // the same day give two keys.
    return watchEntry<QList<data::Delivery>, data::DeliveriesRepository>(
        EntryKey::of("deliveriesDueOnProvider", day),
        [day](data::DeliveriesRepository &r) { return r.watchDueOn(day.date()); });
}

std::shared_ptr<core::LiveSource<QList<data::ExpenseOccurrence>>>
AppContainer::expensesForPeriodProvider(const core::DateTimeRange &range)
{
    return watchEntry<QList<data::ExpenseOccurrence>, data::ExpensesRepository>(
        EntryKey::of("expensesForPeriodProvider", range.start, range.end), [range](data::ExpensesRepository &r) {
            return r.watchExpenseOccurrencesForPeriod(range.start, range.end);
        });
}

std::shared_ptr<core::LiveSource<data::PeriodSummary>>
AppContainer::periodSummaryProvider(const core::DateTimeRange &range)
{
    return watchEntry<data::PeriodSummary, data::ReportsRepository>(
        EntryKey::of("periodSummaryProvider", range.start, range.end),
        [range](data::ReportsRepository &r) { return r.watchSummary(range.start, range.end); });
}

std::shared_ptr<core::LiveSource<QList<data::DayBucket>>>
AppContainer::dailyTotalsProvider(const core::DateTimeRange &range)
{
    // Ranges of whole calendar days count their days by the calendar: a week that
    // crosses the spring change of daylight-saving time lasts an hour less than seven
    // times 24 hours and still has seven days.
    constexpr qint64 msecsPerDay = 24 * 60 * 60 * 1000;
    // Whole days means both ends fall at a local midnight; for example, midnight Monday to
    // midnight the next Monday gives 7 through daysTo, even across a 167-hour week.
    const bool wholeDays = range.start == range.start.date().startOfDay() && range.end == range.end.date().startOfDay();
    // Otherwise whole 24-hour spans are counted and the rest is truncated: a range of 36 hours
    // counts as 1 day.
    const int days = wholeDays ? int(range.start.date().daysTo(range.end.date()))
                               : int(range.start.msecsTo(range.end) / msecsPerDay);
    return watchEntry<QList<data::DayBucket>, data::ReportsRepository>(
        EntryKey::of("dailyTotalsProvider", range.start, range.end),
        [range, days](data::ReportsRepository &r) { return r.watchDailyTotals(range.start, days); });
}

std::shared_ptr<core::LiveSource<QList<data::CategorySlice>>>
AppContainer::categoryBreakdownProvider(const core::DateTimeRange &range)
{
    return watchEntry<QList<data::CategorySlice>, data::ReportsRepository>(
        EntryKey::of("categoryBreakdownProvider", range.start, range.end),
        [range](data::ReportsRepository &r) { return r.watchCategoryBreakdown(range.start, range.end); });
}

std::shared_ptr<core::LiveSource<QList<data::PaymentSlice>>>
AppContainer::paymentBreakdownProvider(const core::DateTimeRange &range)
{
    return watchEntry<QList<data::PaymentSlice>, data::ReportsRepository>(
        EntryKey::of("paymentBreakdownProvider", range.start, range.end),
        [range](data::ReportsRepository &r) { return r.watchPaymentBreakdown(range.start, range.end); });
}

std::shared_ptr<core::LiveSource<QList<data::TopProduct>>>
AppContainer::topProductsProvider(const core::DateTimeRange &range)
{
    return watchEntry<QList<data::TopProduct>, data::ReportsRepository>(
        EntryKey::of("topProductsProvider", range.start, range.end),
        [range](data::ReportsRepository &r) { return r.watchTopProducts(range.start, range.end); });
}

std::shared_ptr<core::LiveSource<QList<data::ProductRevenue>>>
AppContainer::productRevenueProvider(const core::DateTimeRange &range)
{
    return watchEntry<QList<data::ProductRevenue>, data::ReportsRepository>(
        EntryKey::of("productRevenueProvider", range.start, range.end),
        [range](data::ReportsRepository &r) { return r.watchProductRevenue(range.start, range.end); });
}

std::shared_ptr<core::LiveSource<QSet<QString>>> AppContainer::soldProductIdsProvider(const core::DateTimeRange &range)
{
    return watchEntry<QSet<QString>, data::ReportsRepository>(
        EntryKey::of("soldProductIdsProvider", range.start, range.end),
        [range](data::ReportsRepository &r) { return r.watchSoldProductIds(range.start, range.end); });
}

std::shared_ptr<core::LiveSource<QList<data::MonthBucket>>>
AppContainer::productMonthlyProvider(const ProductMonthlyArgs &args)
{
    return watchEntry<QList<data::MonthBucket>, data::ReportsRepository>(
        EntryKey::of("productMonthlyProvider", args.firstMonth, args.months, args.productId),
        [args](data::ReportsRepository &r) { return r.watchProductMonthlyRevenue(args.productId, args.firstMonth); });
}

std::shared_ptr<core::LiveSource<QList<data::StockMovement>>>
AppContainer::stockMovementsProvider(const StockMovementsArgs &args)
{
    return watchEntry<QList<data::StockMovement>, data::StockRepository>(
        EntryKey::of("stockMovementsProvider", args.start, args.end, args.productId, args.typeGroup),
        [args](data::StockRepository &r) {
            // The type group is turned into its list of movement types by movementTypesFor before
            // the watch is set up.
            return r.watchMovements(args.end, args.productId, args.start, movementTypesFor(args.typeGroup));
        });
}

} // namespace korvi::app
