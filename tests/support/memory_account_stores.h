#pragma once

#include "data/account/account_store.h"
#include "data/account/data_owner_store.h"

#include <QHash>
#include <functional>
#include <stdexcept>

namespace korvi::test {

// An account store in memory: the current account and the owners' copies. A write
// fails while `failWrites` is set.
class MemoryAccountStore final : public data::AccountStore
{
public:
    core::AccountState current;
    QHash<QString, core::AccountState> copies;
    bool failWrites = false;
    int writes = 0;

    core::AccountState read() override { return current; }
    core::AccountState readForOwner(const QString &ownerId) override { return copies.value(ownerId); }
    void write(const core::AccountState &state) override
    {
        if (state.ownerAccountId)
            writeForOwner(*state.ownerAccountId, state);
        check();
        current = state;
        ++writes;
    }
    void writeForOwner(const QString &ownerId, const core::AccountState &state) override
    {
        check();
        copies.insert(ownerId, state);
    }

private:
    void check() const
    {
        if (failWrites)
            throw std::runtime_error("disque plein");
    }
};

// A data-owner store in memory, `owner` being what it holds.
class MemoryDataOwnerStore final : public data::DataOwnerStore
{
public:
    explicit MemoryDataOwnerStore(std::optional<QString> owner = std::nullopt)
        : m_owner(std::move(owner))
    {
    }

    std::optional<QString> getOwner() override { return m_owner; }
    void setOwner(const QString &owner) override { m_owner = owner; }

private:
    std::optional<QString> m_owner;
};

} // namespace korvi::test
