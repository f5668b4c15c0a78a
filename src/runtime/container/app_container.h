#pragma once

#include "runtime/container/account_controller.h"
#include "runtime/container/async_entry.h"
#include "runtime/container/auth_controller.h"
#include "runtime/container/cloud_identity.h"
#include "runtime/container/entry_key.h"
#include "runtime/container/family_arguments.h"
#include "runtime/container/live_entry.h"
#include "runtime/container/shop_scope.h"
#include "core/live/live_source.h"
#include "core/loyalty/loyalty_tier.h"
#include "core/reports/date_time_range.h"
#include "core/stock/stock_status.h"
#include "core/time/clock.h"
#include "core/coaching/tip_frequency.h"
#include "data/account/account_store.h"
#include "data/account/backend_config.h"
#include "data/account/data_owner_store.h"
#include "data/account/cloud_auth_event.h"
#include "data/local/shop_file_incident.h"
#include "data/repositories/cash/cash_session_repository.h"
#include "data/repositories/cash/parked_sales_repository.h"
#include "data/repositories/catalog/categories_repository.h"
#include "data/repositories/catalog/products_repository.h"
#include "data/repositories/catalog/seed_repository.h"
#include "data/repositories/catalog/services_repository.h"
#include "data/repositories/customers/customers_repository.h"
#include "data/repositories/customers/deliveries_repository.h"
#include "data/repositories/expenses/expenses_repository.h"
#include "data/repositories/import/import_repository.h"
#include "data/repositories/reports/reports_repository.h"
#include "data/repositories/sales/sales_repository.h"
#include "data/repositories/sales/stock_repository.h"
#include "data/repositories/settings/settings_repository.h"
#include "data/repositories/settings/users_repository.h"

#include <QObject>
#include <QPointer>
#include <functional>
#include <map>
#include <memory>
#include <typeindex>
#include <variant>
#include <vector>

class QNetworkInformation;

namespace korvi::data {
class AiGateway;
class AppDatabase;
class BackendClient;
class BackupService;
class CloudAuthService;
class DailyGoalStore;
class DailyTipsService;
class KeySound;
class KeySoundStore;
class PhotoRemote;
class PhotoSyncService;
class ResetService;
class SetAsideNoticeStore;
class ShopsRemote;
class SyncController;
class SyncRemote;
class SyncService;
class TipFrequencyStore;
class TipsPrefStore;
} // namespace korvi::data

namespace korvi::app {

class CloudAccountSwitcher;

// "Nothing" as the value of an asynchronous entry that only has an effect.
using Done = std::monostate;

// How the container is made: everything has the program's default.
struct AppContainerOptions
{
    using DatabaseOpener = AccountController::DatabaseOpener;

    // Opens a shop database by name; AppDatabase::forShop by default.
    DatabaseOpener openDatabase;
    core::Clock clock = core::systemClock();
    // No endpoint and key (the default): no backend client, and every cloud
    // service answers "not signed in" at once. The program reads it with
    // data::loadBackendSettings().
    data::BackendConfig backend;
    // Where the backend client keeps the cloud session; empty for the application-support
    // folder's "cloud_session.json".
    QString cloudSessionFile;
    // The cloud sign-in to use in place of the one for `backend` (tests).
    std::shared_ptr<data::CloudAuthService> cloudAuth;
    // The shop registry to use in place of the one for `backend` (tests).
    std::shared_ptr<data::ShopsRemote> shopsRemote;
    // The column mapping to use in place of the one for `backend` (tests).
    std::shared_ptr<data::AiGateway> aiGateway;
    // Plays the key click (QApplication::beep in the program); none plays nothing.
    std::function<void()> playClick;
    // Where the device's account is kept; the files of the application-support folder
    // by default.
    std::shared_ptr<data::AccountStore> accountStore;
    // The data-owner store of a database (the default database's for an empty name);
    // its file in the application-support folder by default.
    std::function<std::unique_ptr<data::DataOwnerStore>(const QString &dbName)> dataOwnerStoreFor;
};

// Owns every long-lived object of the program and hands them out by entry, each named
// like its entry and made at its first use.
//
// The database follows the active shop. The active shop's database and everything
// built on it (repositories, services, feature controllers attached with scopeEntry)
// live in a ShopScope. When the account's active database name changes, the container
// lets the live and asynchronous entries go of the old shop, closes its database once
// (the jobs already queued run first, so a write started before the switch lands in
// the shop it was started in), builds the new scope, lets the entries build again on
// it, and emits shopScopeChanged(). Objects taken from the old scope (a repository, a
// controller) stay usable for what was already asked of them and keep referring to
// the old, closed database: take them again from the container after the signal.
//
// Kinds of entries:
// - plain: a repository or service of the active shop, as a shared pointer that keeps
//   its scope alive (usersRepositoryProvider()); or a process-wide object, as a
//   reference (keySoundStoreProvider()).
// - live: a LiveSource that follows the active shop (LiveEntry); one per entry and
//   argument, shared by every holder, released when its last holder lets go.
// - asynchronous: an AsyncEntry (loading, value or error; invalidate() to compute it
//   again). The boot and preference entries are kept for the container's life;
//   asynchronous families are released with their last holder.
// - family: a live or asynchronous entry per argument, compared by value.
// - controller: a QObject with a state and a stateChanged() signal, kept for the
//   container's life (account, sign-in, synchronisation).
//
// Features attach their own objects: processEntry<T>() for one kept for the program's
// life, scopeEntry<T>() for one rebuilt with each shop, and liveEntry()/asyncEntry()
// for their own shared values. Everything runs on the UI thread.
class AppContainer : public QObject
{
    Q_OBJECT

public:
    using DatabaseOpener = AppContainerOptions::DatabaseOpener;

    using Options = AppContainerOptions;

    explicit AppContainer(Options options = {}, QObject *parent = nullptr);
    ~AppContainer() override;

    // ---- The database chain -------------------------------------------------------

    const DatabaseOpener &databaseOpenerProvider() const { return m_openDatabase; }
    // The active shop's database name, "pallimora" when no shop is active.
    QString activeDbNameProvider() const;
    // The active shop's id, empty when no shop is active.
    QString activeShopIdProvider() const;
    // The active shop's scope, built at the first call.
    std::shared_ptr<ShopScope> shopScope();
    std::shared_ptr<data::AppDatabase> appDatabaseProvider();

    // ---- Repositories and local services of the active shop -----------------------

    std::shared_ptr<data::UsersRepository> usersRepositoryProvider();
    std::shared_ptr<data::SettingsRepository> settingsRepositoryProvider();
    std::shared_ptr<data::SalesRepository> salesRepositoryProvider();
    std::shared_ptr<data::ProductsRepository> productsRepositoryProvider();
    std::shared_ptr<data::CategoriesRepository> categoriesRepositoryProvider();
    std::shared_ptr<data::ServicesRepository> servicesRepositoryProvider();
    std::shared_ptr<data::StockRepository> stockRepositoryProvider();
    std::shared_ptr<data::CashSessionRepository> cashSessionRepositoryProvider();
    std::shared_ptr<data::ParkedSalesRepository> parkedSalesRepositoryProvider();
    std::shared_ptr<data::CustomersRepository> customersRepositoryProvider();
    std::shared_ptr<data::DeliveriesRepository> deliveriesRepositoryProvider();
    std::shared_ptr<data::ExpensesRepository> expensesRepositoryProvider();
    std::shared_ptr<data::ReportsRepository> reportsRepositoryProvider();
    std::shared_ptr<data::SeedRepository> seedRepositoryProvider();
    std::shared_ptr<data::ImportRepository> importRepositoryProvider();
    std::shared_ptr<data::BackupService> backupServiceProvider();
    std::shared_ptr<data::ResetService> resetServiceProvider();

    // ---- Process-wide plain entries -----------------------------------------------

    data::AccountStore &accountStoreProvider() { return *m_accountStore; }
    // A new data-owner store of the database `dbName` (the default database's when empty).
    std::unique_ptr<data::DataOwnerStore> dataOwnerStoreForDbProvider(const QString &dbName = {}) const;
    data::KeySoundStore &keySoundStoreProvider();
    data::TipFrequencyStore &tipFrequencyStoreProvider();
    data::TipsPrefStore &tipsPrefStoreProvider();
    // The shops set aside (their data saved beside another file that had taken their
    // file's place) that the user has not yet been told of. Every shop database the
    // container opens records there the shop it sets aside, before it lets go of it.
    data::SetAsideNoticeStore &setAsideNoticeStoreProvider();
    data::DailyGoalStore &dailyGoalStoreProvider();
    const core::Clock &clockProvider() const { return m_clock; }
    // The platform's connectivity watcher, or null where the platform has none.
    QNetworkInformation *connectivityProvider();
    // The backend client, or null when the backend is not configured.
    data::BackendClient *backendClient() { return m_backendClient.get(); }
    // Whether this computer has a cloud to sign in to: a backend configured, or a cloud
    // sign-in given in the options. Without one the program is a local shop only.
    bool cloudConfigured() const { return m_cloudConfigured; }
    data::SyncRemote &syncRemoteProvider();
    // A new synchronisation service of the shop database `database` named `dbName`: the
    // container's sync remote and the data-owner store of that name. The caller keeps
    // the database open while the service lives.
    std::unique_ptr<data::SyncService> syncServiceForProvider(data::AppDatabase &database, const QString &dbName);
    data::ShopsRemote &shopsRemoteProvider();
    data::PhotoRemote &photoRemoteProvider();
    // The active shop's photo synchronisation over the container's photo remote, or
    // null while no photo folder is known. Made again for each shop.
    std::shared_ptr<data::PhotoSyncService> photoSyncServiceProvider();
    data::CloudAuthService &cloudAuthServiceProvider();
    data::AiGateway &aiGatewayProvider();
    // Whether the cloud account is signed in, and its e-mail; computed again on every
    // authentication event and on invalidateCloudIdentity() (cloudIdentityChanged()).
    CloudIdentity cloudIdentityProvider();
    void invalidateCloudIdentity();
    // The key click, which follows the key-sound preference at each tap: silent while
    // it is off, from the key after it was turned off and from the first key after a
    // start. Taps on the UI thread.
    data::KeySound &keySoundProvider();
    data::DailyTipsService &dailyTipsServiceProvider();

    // ---- Values derived from live entries (never fail) ----------------------------

    // The tiers of the current settings row; the empty list while there is none.
    std::shared_ptr<core::LiveSource<QList<core::LoyaltyTier>>> loyaltyTiersProvider();
    // The worth of the active products; zero while they are not loaded.
    std::shared_ptr<core::LiveSource<core::StockValue>> stockValueProvider();

    // ---- Asynchronous entries -----------------------------------------------------

    // The account boot: reads (or on the first start makes) the device's account, hands
    // it to the account controller, which opens the active shop, and points the photo
    // folder at that shop's. Runs once; when it fails the account stays empty (the
    // default database, the folder "photos").
    std::shared_ptr<AsyncEntry<Done>> accountBootProvider();
    // True when the active shop has no user that is not deleted; waits for the account
    // boot; computed again on each shop switch.
    std::shared_ptr<AsyncEntry<bool>> firstRunProvider();
    std::shared_ptr<AsyncEntry<bool>> keySoundEnabledProvider();
    std::shared_ptr<AsyncEntry<core::TipFrequency>> tipFrequencyProvider();
    std::shared_ptr<AsyncEntry<bool>> dailyTipsEnabledProvider();
    std::shared_ptr<AsyncEntry<std::optional<qint64>>> dailyGoalProvider();
    // The default categories, written when the shop has none.
    std::shared_ptr<AsyncEntry<Done>> ensureSeedDataProvider();
    // The photos of older versions moved into the active shop's photo folder: how many,
    // 0 without a photo folder or on any failure. Runs after the account boot, and
    // again on each shop switch.
    std::shared_ptr<AsyncEntry<int>> photoMigrationProvider();
    // Reschedules the tip notifications when tips are enabled, with the stored
    // frequency; runs again when either preference entry gets a new value. Never fails.
    std::shared_ptr<AsyncEntry<Done>> dailyTipsRefreshProvider();

    // ---- Asynchronous families ----------------------------------------------------

    std::shared_ptr<AsyncEntry<std::optional<data::SaleWithItems>>> saleWithItemsProvider(const QString &saleId);
    std::shared_ptr<AsyncEntry<QList<data::SalePayment>>> salePaymentsForSaleProvider(const QString &saleId);
    std::shared_ptr<AsyncEntry<qint64>> salePaidTotalProvider(const QString &saleId);
    std::shared_ptr<AsyncEntry<QHash<QString, qint64>>> receiptNumbersProvider(const core::DateTimeRange &range);

    // ---- Live entries -------------------------------------------------------------

    std::shared_ptr<core::LiveSource<QList<data::Product>>> activeProductsProvider();
    // Runs the query of activeProductsProvider() again for its holders (after it failed);
    // the entry keeps its last state until the new answer. Nothing when none holds it.
    void invalidateActiveProducts();
    std::shared_ptr<core::LiveSource<QList<data::Product>>> allProductsProvider();
    std::shared_ptr<core::LiveSource<QList<data::Category>>> categoriesProvider();
    std::shared_ptr<core::LiveSource<QList<data::Service>>> activeServicesProvider();
    std::shared_ptr<core::LiveSource<std::optional<data::CashSession>>> openSessionProvider();
    std::shared_ptr<core::LiveSource<std::optional<data::Setting>>> settingsProvider();
    std::shared_ptr<core::LiveSource<QList<data::User>>> activeUsersProvider();
    std::shared_ptr<core::LiveSource<QList<data::Customer>>> activeCustomersProvider();
    std::shared_ptr<core::LiveSource<QHash<QString, qint64>>> customerSpendProvider();
    std::shared_ptr<core::LiveSource<QList<data::CustomerDebt>>> customerDebtsProvider();
    std::shared_ptr<core::LiveSource<QList<data::Sale>>> invoiceSalesProvider();
    std::shared_ptr<core::LiveSource<qint64>> totalOutstandingProvider();
    std::shared_ptr<core::LiveSource<QList<data::StockMovement>>> recentMovementsProvider();
    std::shared_ptr<core::LiveSource<QList<data::Delivery>>> upcomingDeliveriesProvider();
    // The cloud sign-in's events; the latest first.
    std::shared_ptr<core::LiveSource<data::CloudAuthEvent>> cloudAuthStateProvider();

    // ---- Live families ------------------------------------------------------------

    std::shared_ptr<core::LiveSource<core::CashTotals>> cashTotalsProvider(const CashTotalsArgs &args);
    std::shared_ptr<core::LiveSource<QList<data::CashSession>>> sessionsInRangeProvider(const core::DateTimeRange &range);
    std::shared_ptr<core::LiveSource<QList<data::Sale>>> salesForDayProvider(const QDateTime &day);
    std::shared_ptr<core::LiveSource<QList<data::Sale>>> customerSalesProvider(const QString &customerId);
    std::shared_ptr<core::LiveSource<QList<data::SalePayment>>> customerPaymentsProvider(const QString &customerId);
    std::shared_ptr<core::LiveSource<QList<core::UnpaidSale>>> customerUnpaidSalesProvider(const QString &customerId);
    std::shared_ptr<core::LiveSource<QList<data::Delivery>>> deliveriesDueOnProvider(const QDateTime &day);
    std::shared_ptr<core::LiveSource<QList<data::ExpenseOccurrence>>>
    expensesForPeriodProvider(const core::DateTimeRange &range);
    std::shared_ptr<core::LiveSource<data::PeriodSummary>> periodSummaryProvider(const core::DateTimeRange &range);
    // The days from `start`: the calendar days of a range between two local midnights,
    // otherwise end minus start in whole days, the remainder dropped.
    std::shared_ptr<core::LiveSource<QList<data::DayBucket>>> dailyTotalsProvider(const core::DateTimeRange &range);
    std::shared_ptr<core::LiveSource<QList<data::CategorySlice>>>
    categoryBreakdownProvider(const core::DateTimeRange &range);
    std::shared_ptr<core::LiveSource<QList<data::PaymentSlice>>>
    paymentBreakdownProvider(const core::DateTimeRange &range);
    std::shared_ptr<core::LiveSource<QList<data::TopProduct>>> topProductsProvider(const core::DateTimeRange &range);
    std::shared_ptr<core::LiveSource<QList<data::ProductRevenue>>>
    productRevenueProvider(const core::DateTimeRange &range);
    std::shared_ptr<core::LiveSource<QSet<QString>>> soldProductIdsProvider(const core::DateTimeRange &range);
    std::shared_ptr<core::LiveSource<QList<data::MonthBucket>>> productMonthlyProvider(const ProductMonthlyArgs &args);
    std::shared_ptr<core::LiveSource<QList<data::StockMovement>>> stockMovementsProvider(const StockMovementsArgs &args);

    // ---- Controllers --------------------------------------------------------------

    AccountController &accountControllerProvider() { return *m_account; }
    // Binds the device's account to the signed-in cloud user; one for the program.
    CloudAccountSwitcher &cloudAccountSwitcherProvider();
    AuthController &authControllerProvider() { return *m_auth; }
    data::SyncController &syncControllerProvider();

    // ---- Attaching entries --------------------------------------------------------

    // The program-wide object of type T, made by `make(container)` at the first call
    // and kept until the container ends (the last made is destroyed first).
    template<class T, class Make>
    T &processEntry(Make &&make);
    // The program-wide object of type T when it has been made, otherwise null.
    template<class T>
    T *madeProcessEntry() const;

    // The active shop's object of type T, made by `make(scope)` at the first call on
    // each shop and shared with the scope (see ShopScope::entry).
    template<class T, class Make>
    std::shared_ptr<T> scopeEntry(Make &&make);

    // The live value `key` of the active shop: `make` builds its query on a scope.
    // Shared while held; released with its last holder.
    template<class T>
    std::shared_ptr<core::LiveSource<T>> liveEntry(const EntryKey &key, typename LiveEntry<T>::Make make);

    // The asynchronous value `key` of the active shop, run again on each shop switch.
    // Shared while held; released with its last holder.
    template<class T>
    std::shared_ptr<AsyncEntry<T>> asyncEntry(const EntryKey &key, typename AsyncEntry<T>::Compute compute);

    // How many shared live and asynchronous entries are held at the moment.
    int liveEntryCount() const;

signals:
    // The active shop's scope was rebuilt on another database: take its objects again.
    void shopScopeChanged();
    // The active shop's file was taken from its place while open, and its database put
    // it back or set it aside (data::AppDatabase::shopFileIncident).
    void shopFileIncident(const korvi::data::ShopFileIncident &incident);
    void cloudIdentityChanged();

private:
    void onAccountChanged();
    void rebuildScope();
    // Names the active shop's entry after its settings row when the entry has no name.
    // Never fails.
    QFuture<Done> nameActiveShopFromSettings();
    template<class E, class Make>
    std::shared_ptr<E> sharedEntry(const EntryKey &key, bool followsScope, Make &&make);
    template<class T>
    std::shared_ptr<AsyncEntry<T>> keptAsync(std::shared_ptr<AsyncEntry<T>> &slot,
                                             typename AsyncEntry<T>::Compute compute);
    template<class T, class Repository, class Method>
    std::shared_ptr<core::LiveSource<T>> watchEntry(const EntryKey &key, Method method);
    CloudIdentity readCloudIdentity();
    // Whether the key sound is on: the preference as read, or as stored while it is read.
    bool keySoundOn();

    struct SharedEntry
    {
        std::weak_ptr<internal::ScopeFollower> entry;
        bool followsScope = false;
    };

    DatabaseOpener m_openDatabase;
    core::Clock m_clock;
    std::function<void()> m_playClick;
    std::shared_ptr<data::AccountStore> m_accountStore;
    std::function<std::unique_ptr<data::DataOwnerStore>(const QString &)> m_dataOwnerStoreFor;
    QString m_activeDbName;
    std::shared_ptr<ShopScope> m_scope;

    std::unique_ptr<data::BackendClient> m_backendClient;
    bool m_cloudConfigured = false;
    std::shared_ptr<data::CloudAuthService> m_cloudAuth;
    std::unique_ptr<data::SyncRemote> m_syncRemote;
    std::shared_ptr<data::ShopsRemote> m_shopsRemote;
    std::unique_ptr<data::PhotoRemote> m_photoRemote;
    std::shared_ptr<data::AiGateway> m_aiGateway;
    // After the services they use, so that they end first.
    std::unique_ptr<AccountController> m_account;
    std::unique_ptr<AuthController> m_auth;
    std::shared_ptr<core::LiveSource<data::CloudAuthEvent>> m_authEvents;
    std::optional<CloudIdentity> m_cloudIdentity;

    std::map<EntryKey, SharedEntry> m_shared;
    std::shared_ptr<AsyncEntry<Done>> m_accountBoot;
    std::shared_ptr<AsyncEntry<bool>> m_firstRun;
    std::shared_ptr<AsyncEntry<bool>> m_keySoundEnabled;
    std::shared_ptr<AsyncEntry<core::TipFrequency>> m_tipFrequency;
    std::shared_ptr<AsyncEntry<bool>> m_dailyTipsEnabled;
    std::shared_ptr<AsyncEntry<std::optional<qint64>>> m_dailyGoal;
    std::shared_ptr<AsyncEntry<Done>> m_ensureSeedData;
    std::shared_ptr<AsyncEntry<int>> m_photoMigration;
    std::shared_ptr<AsyncEntry<Done>> m_dailyTipsRefresh;

    // Program-wide objects, in the order made.
    std::vector<std::pair<std::type_index, std::shared_ptr<void>>> m_processEntries;
};

template<class T, class Make>
T &AppContainer::processEntry(Make &&make)
{
    const std::type_index type(typeid(T));
    for (const auto &[key, object] : m_processEntries) {
        if (key == type)
            return *static_cast<T *>(object.get());
    }
    std::unique_ptr<T> made = std::forward<Make>(make)(*this);
    T *object = made.get();
    m_processEntries.emplace_back(type, std::shared_ptr<void>(std::move(made)));
    return *object;
}

template<class T>
T *AppContainer::madeProcessEntry() const
{
    const std::type_index type(typeid(T));
    for (const auto &[key, object] : m_processEntries) {
        if (key == type)
            return static_cast<T *>(object.get());
    }
    return nullptr;
}

template<class T, class Make>
std::shared_ptr<T> AppContainer::scopeEntry(Make &&make)
{
    std::shared_ptr<ShopScope> scope = shopScope();
    T &object = scope->entry<T>(std::forward<Make>(make));
    return std::shared_ptr<T>(std::move(scope), &object);
}

template<class E, class Make>
std::shared_ptr<E> AppContainer::sharedEntry(const EntryKey &key, bool followsScope, Make &&make)
{
    std::erase_if(m_shared, [](const auto &item) { return item.second.entry.expired(); });
    auto found = m_shared.find(key);
    if (found != m_shared.end()) {
        if (auto alive = found->second.entry.lock())
            return std::static_pointer_cast<E>(alive);
    }
    std::shared_ptr<E> made = std::forward<Make>(make)();
    m_shared[key] = SharedEntry{made, followsScope};
    return made;
}

template<class T>
std::shared_ptr<core::LiveSource<T>> AppContainer::liveEntry(const EntryKey &key, typename LiveEntry<T>::Make make)
{
    return sharedEntry<LiveEntry<T>>(key, true, [this, &make] {
        return std::make_shared<LiveEntry<T>>(std::move(make), *shopScope());
    });
}

template<class T>
std::shared_ptr<AsyncEntry<T>> AppContainer::asyncEntry(const EntryKey &key, typename AsyncEntry<T>::Compute compute)
{
    return sharedEntry<AsyncEntry<T>>(key, true, [&compute] { return std::make_shared<AsyncEntry<T>>(std::move(compute)); });
}

template<class T, class Repository, class Method>
std::shared_ptr<core::LiveSource<T>> AppContainer::watchEntry(const EntryKey &key, Method method)
{
    return liveEntry<T>(key, [method](ShopScope &scope) -> std::shared_ptr<core::LiveSource<T>> {
        return method(scope.repository<Repository>());
    });
}

} // namespace korvi::app
