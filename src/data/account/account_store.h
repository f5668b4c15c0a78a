#pragma once

#include "core/account/account_state.h"

namespace korvi::data {

// Where the device's account is kept: the current account, and one copy per cloud
// account so that a device that changes cloud account can take the old list back.
class AccountStore
{
public:
    virtual ~AccountStore() = default;

    // The current account; the empty account when there is none or it cannot be read.
    virtual core::AccountState read() = 0;
    // The copy held for the cloud account `ownerId`, the empty account likewise.
    virtual core::AccountState readForOwner(const QString &ownerId) = 0;
    // Saves the account: first the owner's copy when it has an owner, then the current
    // account. Throws std::runtime_error when a file cannot be written.
    virtual void write(const core::AccountState &state) = 0;
    // Saves the copy of the cloud account `ownerId`. Throws std::runtime_error.
    virtual void writeForOwner(const QString &ownerId, const core::AccountState &state) = 0;
};

} // namespace korvi::data
