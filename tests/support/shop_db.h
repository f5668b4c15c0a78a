#pragma once

#include "data/local/app_database.h"
#include "data/local/live_source.h"
#include "support/temp_env.h"

#include <QFuture>
#include <QTemporaryDir>
#include <memory>
#include <stdexcept>

namespace korvi::test {

// A shop database (the real schema) in a fresh temporary folder, closed when the
// object goes.
class TempShopDatabase
{
public:
    TempShopDatabase();
    ~TempShopDatabase();

    data::AppDatabase &db() { return *m_db; }
    QString filePath() const;

private:
    QTemporaryDir m_dir;
    std::unique_ptr<data::AppDatabase> m_db;
};

// The result of a database future; rethrows the job's exception.
template<class T>
T await(QFuture<T> future)
{
    if constexpr (std::is_void_v<T>)
        future.waitForFinished();
    else
        return future.result();
}

// Spins the event loop until `source` holds a value or an error newer than the
// `changesSeen` first changes, and returns it (rethrowing an error).
template<class T>
const T &awaitValue(data::LiveSource<T> &source, int changesSeen = 0, int timeoutMs = 5000)
{
    int changes = 0;
    QObject guard;
    QObject::connect(&source, &data::LiveSourceBase::changed, &guard, [&changes] { ++changes; });
    const bool ok = waitUntil(
        [&] { return changes > changesSeen || (changesSeen == 0 && !source.value().isLoading()); }, timeoutMs);
    if (!ok)
        throw std::runtime_error("live source gave no value in time");
    return source.value().value();
}

} // namespace korvi::test
