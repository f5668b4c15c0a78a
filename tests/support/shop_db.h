#pragma once

#include "data/local/app_database.h"
#include "core/live/live_source.h"
#include "support/temp_env.h"

#include <QFuture>
#include <QTemporaryDir>
#include <concepts>
#include <string>
#include <type_traits>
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

// Spins the event loop until `source` has its first value (or error) and returns it,
// rethrowing an error.
template<class T>
const T &awaitValue(core::LiveSource<T> &source, int timeoutMs = 5000)
{
    if (!waitUntil([&] { return !source.value().isLoading(); }, timeoutMs))
        throw std::runtime_error("live source gave no value in time");
    return source.value().value();
}

// Spins the event loop until `source` changes once more and returns its value,
// rethrowing an error. Call it after the write whose effect it should show: changes
// are delivered by the event loop, so none is missed between the write and the wait.
template<class T>
const T &nextValue(core::LiveSource<T> &source, int timeoutMs = 5000)
{
    int changes = 0;
    QObject guard;
    QObject::connect(&source, &core::LiveSourceBase::changed, &guard, [&changes] { ++changes; });
    if (!waitUntil([&changes] { return changes > 0; }, timeoutMs))
        throw std::runtime_error("live source gave no new value in time");
    return source.value().value();
}

// Spins the event loop until the live source holds a value that `wanted` accepts, and
// returns it; a burst of writes may give one new value or several.
template<class T, class Predicate>
T valueWhen(core::LiveSource<T> &source, Predicate wanted, int timeoutMs = 5000)
{
    const bool ok = waitUntil([&] { return source.value().hasValue() && wanted(source.value().value()); }, timeoutMs);
    if (!ok)
        throw std::runtime_error("live source never gave the value expected");
    return source.value().value();
}

// The message of the exception of type E that `future` ends with: "" when it succeeds,
// "wrong exception type: ..." when another exception ends it.
template<class E = std::exception, class T>
std::string failureOf(QFuture<T> future)
{
    try {
        await(future);
    } catch (const std::exception &error) {
        if constexpr (std::is_same_v<E, std::exception>)
            return error.what();
        else if (dynamic_cast<const E *>(&error) != nullptr)
            return error.what();
        return std::string("wrong exception type: ") + error.what();
    }
    return {};
}

// The message of the exception that `call` throws, or "" when it returns.
template<class F>
    requires std::invocable<F &>
std::string failureOf(F &&call)
{
    try {
        call();
    } catch (const std::exception &error) {
        return error.what();
    }
    return {};
}

} // namespace korvi::test
