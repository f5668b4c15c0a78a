#pragma once

#include "data/account/account_store.h"

#include <QString>

namespace korvi::data {

// The account files in the application-support folder: "account.json", and
// "account-<owner id in base64url without padding>.json" per cloud account.
//
// Each file is replaced whole and on disk before a write returns (written beside it,
// then renamed over it), so a power cut leaves either the old or the new account. A
// file that exists but cannot be read as an account object is renamed aside
// ("account.json.illisible-<date and time>") before the empty account is returned, so
// nothing that might still be recovered by hand is overwritten by the next write.
class FileAccountStore final : public AccountStore
{
public:
    core::AccountState read() override;
    core::AccountState readForOwner(const QString &ownerId) override;
    void write(const core::AccountState &state) override;
    void writeForOwner(const QString &ownerId, const core::AccountState &state) override;

    // "account-" + base64url(UTF-8 of ownerId) without trailing "=" + ".json".
    static QString ownerFileName(const QString &ownerId);
    // The name of the current account's file, "account.json".
    static QString fileName();

private:
    core::AccountState readFile(const QString &name) const;
    void writeFile(const QString &name, const core::AccountState &state) const;
};

} // namespace korvi::data
