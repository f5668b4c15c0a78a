#include "app/container/shop_scope.h"

#include "data/local/app_database.h"

namespace korvi::app {

ShopScope::ShopScope(QString dbName, std::unique_ptr<data::AppDatabase> database, core::Clock clock)
    : m_dbName(std::move(dbName))
    , m_database(std::move(database))
    , m_clock(std::move(clock))
{
}

ShopScope::~ShopScope()
{
    // Controllers may still use repositories as they go: the last made goes first.
    while (!m_entries.empty())
        m_entries.pop_back();
}

} // namespace korvi::app
