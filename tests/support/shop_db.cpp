/*
 * Keeps a throwaway shop database on the real schema: the constructor opens shop.sqlite in a fresh
 * temporary folder, and the destructor waits for its close before the folder goes.
 */
#include "support/shop_db.h"

#include "data/local/tables/shop_schema.h"

namespace korvi::test {

TempShopDatabase::TempShopDatabase()
{
    if (!m_dir.isValid())
        throw std::runtime_error("no temporary folder");
    m_db = data::AppDatabase::open(m_dir.filePath(QStringLiteral("shop.sqlite")), data::shopSchema());
}

TempShopDatabase::~TempShopDatabase()
{
    if (m_db)
        m_db->close().waitForFinished();
}

QString TempShopDatabase::filePath() const
{
    return m_dir.filePath(QStringLiteral("shop.sqlite"));
}

} // namespace korvi::test
