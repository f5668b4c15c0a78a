#pragma once

#include "core/account/account_state.h"

#include <QObject>

namespace korvi::app {

// Holds the device's account: its shops and which one is active. It starts empty; the
// account boot and the shop switch set it. Every entry that follows the active shop
// rebuilds when the active shop's database name changes.
class AccountController : public QObject
{
    Q_OBJECT

public:
    explicit AccountController(QObject *parent = nullptr);

    const core::AccountState &state() const { return m_state; }
    // Replaces the state; tells the listeners only when it differs.
    void setState(const core::AccountState &state);

signals:
    void stateChanged();

private:
    core::AccountState m_state;
};

} // namespace korvi::app
