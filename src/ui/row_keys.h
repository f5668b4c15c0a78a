#pragma once

#include <QObject>
#include <QPointer>
#include <functional>

class QAbstractItemView;
class QKeyEvent;
class QMenu;
class QModelIndex;
class QPoint;
class QStackedLayout;
class QWidget;

namespace korvi::ui {

// The rows of a list or table worked from the keyboard as with the mouse. The view
// becomes a stop of Tab (which leaves it again, never walking its cells); Down, Up,
// Page Up/Down, Home and End move its current row, which a brand-violet mark outlines
// while the keyboard is in the view (a keyboard arriving with no current row starts on
// the first). Enter opens the current row (`open`, what a click on it does); the Menu
// key or Shift+F10 opens the row's menu (`menu`, given a place just under the row's
// start), when the view has one, with its first entry ready for Enter. After a mouse
// press on the rows the mark waits for the next key: the pointer already shows where it
// acts. While a menu opened over the view has the keyboard, the row stays marked; when
// the model refills itself, the current row keeps its place.
//
// A row often opens a page over the view's (a sale's detail, a customer's page, a form):
// when that page is taken off again (Escape, "Retour"), the keyboard comes back to the
// view, on the row it left, rather than to wherever Qt moves it from the page that went.
// This holds for any page put over the view while the view had the keyboard (by Enter,
// a menu entry or a click; a row opened with a click stays unmarked until the next key),
// and only for that page: a view shown again later by other means (a side bar entry, a
// function key) leaves the keyboard where its screen puts it.
//
// Attach it once the view has its model; it belongs to the view and goes with it.
class RowKeys : public QObject
{
    Q_OBJECT

public:
    using Open = std::function<void(const QModelIndex &row)>;
    // Opens the menu of `row` at `globalPos`; the menu, or null when the row has none.
    using Menu = std::function<QMenu *(const QModelIndex &row, const QPoint &globalPos)>;

    RowKeys(QAbstractItemView *view, Open open, Menu menu = {});

    // The mark of the current row ("row-focus-mark"), a child of the view's viewport;
    // visible only while it marks a row.
    QWidget *mark() const { return m_mark; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool takeKey(const QKeyEvent *key);
    void placeSoon();
    void place();
    // Hidden while it had the keyboard: notes the page put over the view, once shown.
    void watchCover();
    void stopWatchingCover();
    // Shown again: takes the keyboard back when the page that covered it was taken off.
    void uncovered();

    QAbstractItemView *m_view;
    Open m_open;
    Menu m_menu;
    QPointer<QWidget> m_mark;
    bool m_byKeyboard = true;
    // The view has the keyboard, or lent it to a pop-up menu.
    bool m_holdsKeyboard = false;
    bool m_placing = false;
    int m_rowBeforeReset = -1;
    // The page shown over the view's while the view had the keyboard, and the stack of
    // pages that holds them.
    QPointer<QWidget> m_cover;
    QPointer<QStackedLayout> m_coverStack;
    // Holds the watch of the stacks around the view while it is covered.
    QObject *m_coverWatch = nullptr;
    bool m_coverByKeyboard = true;
};

} // namespace korvi::ui
