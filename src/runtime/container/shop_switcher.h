#pragma once

#include <QFuture>
#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>

namespace korvi::app {

class AppContainer;

// How a PIN-checked shop switch ended.
enum class ShopSwitchResult {
    switched,
    // Wrong code, sleeping or unknown shop, no signed-in administrator, or something it
    // relied on changed while it waited: one answer for all, so that it tells nothing.
    refused,
    // Too many wrong codes in a row: no code is checked until the wait is over.
    tooManyAttempts,
    // A synchronisation run kept the shops' databases for longer than the switch waits.
    syncInProgress,
};

struct ShopSwitchOutcome
{
    ShopSwitchResult result = ShopSwitchResult::refused;
    // For tooManyAttempts: the seconds still to wait, at least 1.
    int waitSeconds = 0;

    bool switched() const { return result == ShopSwitchResult::switched; }
};

struct ShopSwitcherOptions
{
    // Milliseconds of a steady clock; QElapsedTimer's by default.
    std::function<qint64()> steadyMs{};
    // Whether a synchronisation run is using the shops' databases; by default the
    // container's synchronisation controller, when it has been made.
    std::function<bool()> syncing{};
    // How long a switch waits for such a run before it gives up.
    int syncWaitMs = 20000;
};

// Switches shops behind the administrator's PIN, and keeps that PIN the same in every
// shop of the device. Everything it relies on (the account, the signed-in user, the
// open database) is read from the container at each step, and checked again after each
// wait, so that a change made meanwhile (another switch, a sign-out) stops it.
//
// Wrong codes are slowed: after kFreeAttempts wrong codes in a row, each further
// attempt waits kFirstWaitSeconds, doubled at each new wrong code up to kMaxWaitSeconds;
// a switch that succeeds forgets them. The count lives with the switcher, that is for
// the program's life, not with the sheet that asks for the code.
class ShopSwitcher : public QObject
{
    Q_OBJECT

public:
    static constexpr int kFreeAttempts = 5;
    static constexpr int kFirstWaitSeconds = 30;
    static constexpr int kMaxWaitSeconds = 15 * 60;

    using Options = ShopSwitcherOptions;

    explicit ShopSwitcher(AppContainer &container, Options options = {}, QObject *parent = nullptr);

    // Makes `shopId` the active shop when the signed-in administrator's `pin` (trimmed
    // by the caller) opens exactly one administrator of that shop, who is then signed
    // in; the till's carts start again empty with the new shop. Waits for a
    // synchronisation run in progress before the open database is closed. A database
    // error while the target's users are read reaches the future.
    QFuture<ShopSwitchOutcome> switchWithPin(const QString &shopId, const QString &pin);

    // Gives every active administrator of every shop of the account (sleeping ones
    // included) the new PIN, one shop after the other. A shop that fails keeps its
    // PINs; the names of those shops are the result (empty when every shop took it).
    QFuture<QStringList> propagateAdminPin(const QString &pin);

    // Seconds before the next code is checked; 0 when one may be tried now.
    int secondsBeforeNextAttempt() const;

private:
    struct Attempt;
    struct Propagation;

    void checkCurrentPin(const std::shared_ptr<Attempt> &attempt);
    void readTarget(const std::shared_ptr<Attempt> &attempt);
    void afterTargetRead(const std::shared_ptr<Attempt> &attempt);
    void waitForSync(const std::shared_ptr<Attempt> &attempt, qint64 since);
    void switchNow(const std::shared_ptr<Attempt> &attempt);
    // Whether the state a step relied on still holds (the same open database and
    // signed-in user, the target still there, awake, with the same database).
    bool stillValid(const Attempt &attempt) const;
    void settle(const std::shared_ptr<Attempt> &attempt, ShopSwitchResult result);
    void fail(const std::shared_ptr<Attempt> &attempt, std::exception_ptr error);
    void wrongCode();

    void nextShop(const std::shared_ptr<Propagation> &propagation);

    AppContainer &m_container;
    Options m_options;
    int m_wrongCodes = 0;
    qint64 m_blockedUntilMs = 0;
};

// The container's switcher, made at its first use and kept for the program's life.
ShopSwitcher &shopSwitcherProvider(AppContainer &container);

} // namespace korvi::app
