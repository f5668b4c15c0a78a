#pragma once

#include "core/time/clock.h"
#include "data/local/sql/sql_connection.h"
#include "support/shop_db.h"

#include <QDateTime>
#include <QVariantList>
#include <gtest/gtest.h>
#include <memory>

namespace korvi::test {

// A fresh shop database per test and a clock the test moves by hand.
class RepositoryFixture : public ::testing::Test
{
protected:
    data::AppDatabase &db() { return m_shop.db(); }

    core::Clock clock()
    {
        return [now = m_now] { return *now; };
    }
    QDateTime now() const { return *m_now; }
    void advance(int seconds) { *m_now = m_now->addSecs(seconds); }

    // Runs a statement of the test's own set-up, bypassing the repositories.
    qint64 exec(const QString &sql, const QVariantList &params = {})
    {
        return await(db().run([sql, params](data::SqlConnection &c) { return c.execute(sql, params); }));
    }
    qint64 scalar(const QString &sql, const QVariantList &params = {})
    {
        return await(
            db().run([sql, params](data::SqlConnection &c) { return c.selectValue(sql, params).toLongLong(); }));
    }

private:
    TempShopDatabase m_shop;
    std::shared_ptr<QDateTime> m_now =
        std::make_shared<QDateTime>(QDate(2024, 6, 15), QTime(10, 30, 0), Qt::LocalTime);
};

} // namespace korvi::test
