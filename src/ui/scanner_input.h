#pragma once

#include "ui/scan_run.h"

#include <QElapsedTimer>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

class QKeyEvent;
class QTimer;
class QWidget;
class QWindow;

namespace korvi::ui {

// The one recogniser of a barcode scanner's input, for the whole program. A scanner
// acting as a keyboard types its code into whatever has the keyboard, then Enter; a
// person's keys there type, press, tick and confirm, a scan's never do. Every key that
// reaches a window passes through here once, before any widget or shortcut sees it,
// and is timed (ScanRun) by its own time.
//
// A key that writes a character is held back until its run is known: the next key
// after a pause, a key of another kind, or the moment after the last key passing
// without another (about 45 ms) shows a person's keys, which then go on, in their
// order, to the window they were typed in. Enter at a scanner's pace ends a scan: its
// keys and its Enter reach no widget. The code then goes, from the widget with the
// keyboard up:
// - to a field made for a code (takeAsText), typed there as the scanner sent it, with
//   its Enter, as a person's would;
// - to a page that receives scans (receiveIn), such as the till or a page where a
//   sale is paid;
// - anywhere else, a short message says that the code was not used here.
// Installed once at start-up, after the program's other key filters.
class ScannerInput final : public QObject
{
    Q_OBJECT

public:
    // The time now, in milliseconds, for tests that time the keys themselves: each key
    // is then timed when it is sent, and the moment after a run passes on this clock alone.
    using TestClock = std::function<qint64()>;

    // Whether a page's receiver also takes the scans of the sheets and dialogs it opens.
    enum class Reach { page, pageAndItsSurfaces };

    // Installs the filter on the application once; later calls do nothing.
    static void install();
    // Times the keys with `clock`; an empty one goes back to the keys' own time stamps.
    static void setClock(TestClock clock);
    // True while keys are held back, their run not yet known.
    static bool isHoldingKeys();

    // `field` is made for a code (a search, a barcode): a scan stays there as text.
    static void takeAsText(QWidget *field);
    // While the keyboard is in `scope` (or, with pageAndItsSurfaces, in a sheet or
    // dialog opened over it), a scan's code goes to `receive`, for as long as `scope` lives.
    static void receiveIn(QWidget *scope, std::function<void(const QString &code)> receive,
                          Reach reach = Reach::page);

    ~ScannerInput() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit ScannerInput(QObject *parent);
    bool pressed(QWindow *window, const QKeyEvent *key);
    bool released(const QKeyEvent *key);
    void hold(QWindow *window, const QKeyEvent *key, qint64 at);
    // The keys held back were a person's: they go on to their window, in their order.
    void letGo();
    // The moment after the last key held has passed on the program's clock.
    void holdRanOut();
    qint64 now() const;

    ScanRun m_run;
    QPointer<QWindow> m_heldIn;
    std::vector<std::unique_ptr<QKeyEvent>> m_held;
    // Keys whose press is held and whose release has not come yet.
    QList<int> m_heldDown;
    // Keys of a scan whose release is still to come: it goes nowhere either.
    QList<int> m_swallowedDown;
    // The keys being passed on now, which go through untouched.
    std::vector<const QEvent *> m_passing;
    QTimer *m_holdTimer = nullptr;
    qint64 m_lastHeldAt = 0;
    QElapsedTimer m_sinceLastHeld;
    bool m_reading = false;
};

} // namespace korvi::ui
