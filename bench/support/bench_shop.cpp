/*
 * Builds a container for one active shop whose databases open inside the temporary folder dir,
 * with the clock fixed when a moment is given. signInAdmin creates an admin through the users
 * repository, takes its result and hands it to the auth controller.
 */
#include "support/bench_shop.h"

#include "core/account/account_state.h"
#include "data/local/app_database.h"
#include "data/local/tables/shop_schema.h"
#include "runtime/container/auth_controller.h"

using namespace Qt::StringLiterals;

namespace korvi::bench {

BenchShop::BenchShop(std::optional<QDateTime> now)
{
    app::AppContainer::Options options;
    // dir is declared before container, so the folder outlives the container that opens files in
    // it.
    options.openDatabase = [this](const QString &name) {
        return data::AppDatabase::open(dir.filePath(name + u".sqlite"_s), data::shopSchema());
    };
    if (now)
        options.clock = [at = *now] { return at; };
    container = std::make_unique<app::AppContainer>(std::move(options));
    core::AccountState account;
    account.shops = {core::ShopEntry{u"a"_s, u"Boutique"_s, u"shop_a"_s, u"photos"_s, false, false}};
    account.activeShopId = u"a"_s;
    container->accountControllerProvider().setState(account);
}

data::User BenchShop::signInAdmin()
{
    const data::User admin =
        container->usersRepositoryProvider()->createUser(u"Patron"_s, u"1234"_s, u"admin"_s).result();
    container->authControllerProvider().setUser(admin);
    return admin;
}

} // namespace korvi::bench
