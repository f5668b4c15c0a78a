/*
 * Owns a shop's database and its lazily made entries, and lets holders put off the closing:
 * holdOpen counts holders, and close either closes now or marks the scope to close when the count
 * falls to zero.
 */
#include "runtime/container/shop_scope.h"

#include "data/local/app_database.h"

namespace korvi::app {

ShopScope::ShopScope(QString dbName, std::unique_ptr<data::AppDatabase> database, core::Clock clock)
    : m_dbName(std::move(dbName))
    , m_database(std::move(database))
    , m_clock(std::move(clock))
{
}

std::shared_ptr<data::AppDatabase> ShopScope::holdOpen()
{
    ++m_holds;
    // The returned pointer owns nothing; its deleter keeps the scope alive through the captured
    // self and does the deferred close without waiting for it.
    return std::shared_ptr<data::AppDatabase>(m_database.get(), [self = shared_from_this()](data::AppDatabase *) {
        if (--self->m_holds == 0 && self->m_closeWhenFree)
            self->m_database->close();
    });
}

void ShopScope::close()
{
    if (m_holds > 0)
        m_closeWhenFree = true;
    else
        m_database->close().waitForFinished();
}

ShopScope::~ShopScope()
{
    // Controllers may still use repositories as they go: the last made goes first.
    while (!m_entries.empty())
        m_entries.pop_back();
}

} // namespace korvi::app
