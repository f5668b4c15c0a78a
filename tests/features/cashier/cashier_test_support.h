#pragma once

#include "core/live/live_source.h"
#include "core/sale/cart.h"
#include "data/local/app_database.h"
#include "data/local/tables/shop_schema.h"
#include "support/shop_db.h"
#include "support/temp_env.h"
#include "support/ui_test_support.h"

#include <QFuture>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>
#include <memory>

namespace korvi::cashier::test {

// A shop file in a temporary folder that can be closed and opened again, as a restart
// of the program (or a switch back to the shop) does.
class ShopFile
{
public:
    ShopFile() { open(); }
    ~ShopFile() { close(); }

    data::AppDatabase &db() { return *m_db; }
    QString path() const { return m_dir.filePath(QStringLiteral("shop.sqlite")); }

    void open() { m_db = data::AppDatabase::open(path(), data::shopSchema()); }
    void close()
    {
        if (m_db)
            m_db->close().waitForFinished();
        m_db.reset();
    }
    void restart()
    {
        close();
        open();
    }

    // Runs a statement of the test's own, bypassing the repositories.
    qint64 scalar(const QString &sql)
    {
        return korvi::test::await(
            m_db->run([sql](data::SqlConnection &c) { return c.selectValue(sql).toLongLong(); }));
    }
    void exec(const QString &sql)
    {
        korvi::test::await(m_db->run([sql](data::SqlConnection &c) { c.execute(sql); }));
    }

private:
    QTemporaryDir m_dir;
    std::unique_ptr<data::AppDatabase> m_db;
};

// A live value that the test sets by hand.
template<class T>
class ManualSource : public core::LiveSource<T>
{
public:
    explicit ManualSource(T initial) { give(std::move(initial)); }
    void give(T value) { this->publishValue(std::move(value)); }
};

// A product cart of one line.
inline core::Cart cartOf(const QString &id, qint64 qtyMilli, qint64 unitPrice)
{
    return core::Cart().addItem(id, id, unitPrice, 0, qtyMilli, 10000);
}

// A themed window shown on screen, for the sheets and dialogs of a test to open over.
class WindowTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ui::test::ensureTheme();
        window.resize(1100, 760);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    }

    // The visible surface of type T over `parent` (the window by default), if any.
    template<class T>
    T *visible(QWidget *parent = nullptr)
    {
        for (T *candidate : (parent ? parent : &window)->findChildren<T *>()) {
            if (candidate->isVisible())
                return candidate;
        }
        return nullptr;
    }
    // The same, once it has been shown; null when none is within two seconds.
    template<class T>
    T *shown(QWidget *parent = nullptr)
    {
        T *found = nullptr;
        korvi::test::waitUntil([&] { return (found = visible<T>(parent)) != nullptr; }, 2000);
        return found;
    }
    // True once no surface of type T is visible over `parent`.
    template<class T>
    bool gone(QWidget *parent = nullptr)
    {
        return korvi::test::waitUntil([&] { return visible<T>(parent) == nullptr; }, 2000);
    }

    template<class T>
    static bool settle(const QFuture<T> &future)
    {
        return korvi::test::waitUntil([&future] { return future.isFinished(); }, 3000);
    }

    QWidget window;
};

} // namespace korvi::cashier::test
