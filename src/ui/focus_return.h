#pragma once

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QWidget>

#include <optional>

namespace korvi::ui {

// Where the keyboard goes when what held it goes away, for the whole program. One
// filter, installed at start-up with the theme (and by every sheet and dialog of the
// kit); later calls do nothing.
//
// - A modal window that closes (a sheet, a question, the calendar, and Qt's own print,
//   file and message dialogs) hands the keyboard back to the widget that had it when
//   it opened, in the window that was active then, and makes that window active
//   again: no window manager is needed for the page's keys (Escape, the shortcuts,
//   typing) to work at once. When that widget has gone meanwhile, the keyboard goes to
//   the page that opened the window, on its first control. A modal window opened as
//   another closes (a sheet leading to the next) hands the keyboard back where the
//   first one would have.
// - A control disabled while it has the keyboard (its work running) gets it back when
//   it is enabled again, unless the user has moved on meanwhile. Meanwhile the
//   keyboard that Qt moves on from it never rests on a destructive button: a key meant
//   for one control must never destroy something through another.
class FocusReturn final : public QObject
{
    Q_OBJECT

public:
    static void install();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Where the keyboard was when a modal window opened.
    struct Place
    {
        QPointer<QWidget> widget;
        QPointer<QWidget> window;
        // The widget the modal window was opened over, for when `widget` has gone.
        QPointer<QWidget> page;
    };

    using QObject::QObject;

    void opened(QWidget *modal);
    void closed(const QObject *modal);
    void giveBack();
    void focusMoved(QWidget *old, QWidget *now);
    void enabledAgain(QWidget *widget);

    QHash<const QObject *, Place> m_open;
    std::optional<Place> m_pending;
    // The control disabled while it had the keyboard, and where the keyboard went then.
    QPointer<QWidget> m_displaced;
    QPointer<QWidget> m_displacedTo;
};

} // namespace korvi::ui
