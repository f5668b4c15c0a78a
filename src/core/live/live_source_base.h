#pragma once

#include <QFuture>
#include <QObject>

namespace korvi::core {

// What every live value has, whatever its type: the signals a listener connects to,
// and the two ways it stops. A live value lives on the thread that created it and is
// used from that thread only.
//
// - `changed()`: `value()` of the typed source (LiveSource<T>) holds a new value or a
//   new error. Read `value()` once after taking the source, then on every `changed()`.
// - `ended()`: the source will never change again (its database was closed, or every
//   source of a combination has ended). Emitted once; the last value stays readable.
// - `cancel()`: the holder stops listening; the source emits nothing more, not even
//   `ended()`.
class LiveSourceBase : public QObject
{
    Q_OBJECT

public:
    ~LiveSourceBase() override;

    bool isEnded() const { return m_ended; }
    bool isCancelled() const { return m_cancelled; }
    // Neither ended nor cancelled: the source may still change.
    bool isActive() const { return !m_ended && !m_cancelled; }

    // Stops the source for good. The future finishes once the source has let go of
    // what it listens to. Calling it again returns the same future.
    QFuture<void> cancel();

signals:
    void changed();
    void ended();

protected:
    LiveSourceBase();
    // Called once by cancel(); the default has nothing to release.
    virtual QFuture<void> onCancel();
    // Marks the source as ended and emits ended(), once, unless it was cancelled.
    void finish();

    static QFuture<void> readyFuture();

private:
    bool m_ended = false;
    bool m_cancelled = false;
    QFuture<void> m_cancellation;
};

} // namespace korvi::core
