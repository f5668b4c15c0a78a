#pragma once

#include "core/time/clock.h"

#include <QString>
#include <functional>
#include <memory>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

namespace korvi::data {
class AppDatabase;
}

namespace korvi::app {

// Everything built on the active shop's database: the database itself and, made at
// their first use, the repositories, services and controllers over it, one of each
// type. A shop switch closes the scope's database and builds a new scope; the old one
// lives on only while something still holds an object of it, so a repository taken
// before the switch keeps referring to the old, closed database.
class ShopScope : public std::enable_shared_from_this<ShopScope>
{
public:
    ShopScope(QString dbName, std::unique_ptr<data::AppDatabase> database, core::Clock clock);
    // The entries go first, last made first, then the database (which waits for its
    // jobs).
    ~ShopScope();
    ShopScope(const ShopScope &) = delete;
    ShopScope &operator=(const ShopScope &) = delete;

    const QString &dbName() const { return m_dbName; }
    data::AppDatabase &database() { return *m_database; }

    // The database for a task that must end on it, such as a synchronisation run: while
    // a holder lives, close() leaves the database open, and it is closed when the last
    // holder lets go. Taken and let go on the event loop's thread. Only for a scope owned
    // by a shared_ptr.
    std::shared_ptr<data::AppDatabase> holdOpen();

    // Closes the database after the jobs it already received, and waits for that; when
    // it is held open, returns at once and leaves the closing to the last holder.
    void close();
    const core::Clock &clock() const { return m_clock; }

    // The scope's object of type T, made by `make` at the first call. The type names
    // the entry: one object per type and scope.
    template<class T, class Make>
    T &entry(Make &&make)
    {
        const std::type_index type(typeid(T));
        for (const auto &[key, object] : m_entries) {
            if (key == type)
                return *static_cast<T *>(object.get());
        }
        std::unique_ptr<T> made = std::forward<Make>(make)(*this);
        T *object = made.get();
        m_entries.emplace_back(type, std::shared_ptr<void>(std::move(made)));
        return *object;
    }

    // The scope's repository or service R, over its database (and its clock when R
    // takes one).
    template<class R>
    R &repository()
    {
        return entry<R>([](ShopScope &scope) {
            if constexpr (std::is_constructible_v<R, data::AppDatabase &, core::Clock>)
                return std::make_unique<R>(scope.database(), scope.clock());
            else
                return std::make_unique<R>(scope.database());
        });
    }

private:
    QString m_dbName;
    std::unique_ptr<data::AppDatabase> m_database;
    core::Clock m_clock;
    int m_holds = 0;
    bool m_closeWhenFree = false;
    std::vector<std::pair<std::type_index, std::shared_ptr<void>>> m_entries; // in order made
};

} // namespace korvi::app
