/*
 * Stores the account state and emits stateChanged only when a new state compares unequal to the
 * held one.
 */
#include "app/container/account_controller.h"

namespace korvi::app {

AccountController::AccountController(QObject *parent)
    : QObject(parent)
{
}

void AccountController::setState(const core::AccountState &state)
{
    if (state == m_state)
        return;
    m_state = state;
    emit stateChanged();
}

} // namespace korvi::app
