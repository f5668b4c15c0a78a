// How long a live query takes to show a committed write: from the end of the commit on
// the worker to the new value on the thread that watches it.

#include "data/local/app_database.h"
#include "data/local/sql/sql_connection.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QTemporaryDir>
#include <atomic>
#include <chrono>

using korvi::data::AppDatabase;
using korvi::data::SchemaDefinition;
using korvi::data::SqlConnection;
using korvi::data::TransactionGuard;

namespace {

qint64 nowNs()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

SchemaDefinition benchSchema()
{
    SchemaDefinition schema;
    schema.version = 1;
    schema.create = [](SqlConnection &c) {
        c.executeScript(QStringLiteral("CREATE TABLE items (id INTEGER PRIMARY KEY, name TEXT NOT NULL, "
                                       "price INTEGER NOT NULL);"));
    };
    return schema;
}

struct Watched
{
    QTemporaryDir dir;
    std::unique_ptr<AppDatabase> db;
    std::shared_ptr<korvi::data::LiveQuery<qint64>> count;

    Watched()
        : db(AppDatabase::open(dir.filePath(QStringLiteral("bench.sqlite")), benchSchema()))
    {
        count = db->watch({QStringLiteral("items")}, [](SqlConnection &c) {
            return c.selectValue(QStringLiteral("SELECT COUNT(*) FROM items")).toLongLong();
        });
        waitFor(0);
    }

    void waitFor(qint64 expected)
    {
        while (!(count->value().hasValue() && count->value().value() == expected))
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }

    // One sale-sized transaction: three rows.
    void write(const std::shared_ptr<std::atomic<qint64>> &committedAt)
    {
        db->run([committedAt](SqlConnection &c) {
            TransactionGuard guard(c);
            for (int i = 0; i < 3; ++i)
                c.execute(QStringLiteral("INSERT INTO items (name, price) VALUES (?, ?)"),
                          {QStringLiteral("Riz 1 kg"), 4500});
            guard.commit();
            committedAt->store(nowNs());
        });
    }
};

// From the end of the commit to the new value: the figure the screens feel.
void BM_CommitToLiveValue(benchmark::State &state)
{
    Watched watched;
    qint64 expected = 0;
    for (auto _ : state) {
        auto committedAt = std::make_shared<std::atomic<qint64>>(0);
        watched.write(committedAt);
        expected += 3;
        watched.waitFor(expected);
        state.SetIterationTime(double(nowNs() - committedAt->load()) / 1e9);
    }
}
BENCHMARK(BM_CommitToLiveValue)->UseManualTime()->Unit(benchmark::kMillisecond);

// From posting the write to the new value: adds the statements and SQLite's commit to disk.
void BM_WriteToLiveValue(benchmark::State &state)
{
    Watched watched;
    qint64 expected = 0;
    for (auto _ : state) {
        const qint64 start = nowNs();
        watched.write(std::make_shared<std::atomic<qint64>>(0));
        expected += 3;
        watched.waitFor(expected);
        state.SetIterationTime(double(nowNs() - start) / 1e9);
    }
}
BENCHMARK(BM_WriteToLiveValue)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
