#pragma once

#include "core/account/account_state.h"

#include <QFuture>

class QObject;

namespace korvi::data {

class ShopsRemote;

// Reconciles the device's account with the backend's shop registry and yields the
// reconciled account; it writes nothing itself.
//
// 1. Registers, one after the other in account order, every shop that is neither
//    registered nor sleeping. Registered, it becomes registered and awake. Refused by
//    the backend, it is put to sleep (and is not offered again until woken). When the
//    backend cannot be heard (no network, no session, a server fault) it stays as it
//    was, awake and unregistered, and is offered again at the next reconciliation.
// 2. Lists the registry. When that fails with ShopsException the input account comes
//    back unchanged, so an offline reconciliation changes nothing.
// 3. Merges: the registry's shops first, in its order, each with the registry's name
//    and sleeping flag and marked registered, keeping the database and photo folder of
//    the device's entry of the same id ("pallimora-" + id and "photos/" + id for a shop
//    new to the device); then the device's other shops, unchanged, in account order.
//    A shop new to the device whose id is not a UUID is left out: its id would become a
//    file and a folder name. When no shop is active any more, the first one becomes
//    active.
//
// Errors other than ShopsException end the reconciliation and fail the future. The
// backend is called from, and the steps run on, the thread of `context`, while it lives
// (the future is cancelled when it goes first).
QFuture<core::AccountState> syncShopsRegistry(QObject *context, const core::AccountState &state, ShopsRemote &remote);

} // namespace korvi::data
