#pragma once

#include "ui/scan_run.h"

#include <QObject>
#include <QPersistentModelIndex>
#include <QPointer>
#include <QString>
#include <functional>
#include <vector>

class QKeyEvent;
class QWidget;
class QWindow;

namespace korvi::ui {

// The one recogniser of a barcode scanner's input, for the whole program. A scanner
// acting as a keyboard types its code into whatever has the keyboard, then Enter; a
// person's Enter there records, opens or confirms, a scan's never does. Every key that
// reaches a window passes through here once, before any widget sees it, and is timed
// (ScanRun); a person's keys go on untouched. When Enter ends a scan, what the scan
// typed is taken back (each field, list or box it reached shows again what it held
// before) and the Enter goes no further. Then, from the widget with the keyboard up:
// - a field made for a code (takeAsText) keeps the code as typed, and its Enter goes on
//   as a person's would;
// - a page that receives scans (receiveIn), such as the till or a page where a sale is
//   paid, is handed the code;
// - anywhere else a short message says that the code was not used here.
// Installed once at start-up, after the program's other key filters.
class ScannerInput final : public QObject
{
    Q_OBJECT

public:
    // The time of a key in milliseconds: the key's own time stamp from the window
    // system unless a test sets its own clock.
    using KeyClock = std::function<qint64(const QKeyEvent &key)>;

    // Whether a page's receiver also takes the scans of the sheets and dialogs it opens.
    enum class Reach { page, pageAndItsSurfaces };

    // Installs the filter on the application once; later calls do nothing.
    static void install();
    // Times the keys with `clock`; an empty one goes back to the keys' time stamps.
    static void setClock(KeyClock clock);

    // `field` is made for a code (a search, a barcode): a scan stays there as text.
    static void takeAsText(QWidget *field);
    // While the keyboard is in `scope` (or, with pageAndItsSurfaces, in a sheet or
    // dialog opened over it), a scan's code goes to `receive`, for as long as `scope` lives.
    static void receiveIn(QWidget *scope, std::function<void(const QString &code)> receive,
                          Reach reach = Reach::page);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // What a widget a scan's key reached held before it.
    struct Held
    {
        QPointer<QWidget> widget;
        QString text;
        int cursor = 0;
        // The marked part, as a field that opens with its amount marked, so that the
        // next key typed replaces it; -1 when nothing is marked.
        int selectionStart = -1;
        int selectionLength = 0;
        QPersistentModelIndex row;
        int choice = -1;
    };

    using QObject::QObject;
    bool windowKey(QWindow *window, const QKeyEvent *key);
    void hold(QWidget *widget);
    void giveBack();
    // Where the scan `code` goes from `focus`; false when a field made for a code keeps it.
    bool deliver(QWidget *focus, const QString &code);

    ScanRun m_run;
    std::vector<Held> m_held;
};

} // namespace korvi::ui
