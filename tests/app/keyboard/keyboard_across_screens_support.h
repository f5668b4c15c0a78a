#pragma once

#include "features/cashier/till/till_by_keyboard_support.h"

#include <QAbstractItemView>

namespace korvi::app::test {

// The whole program's window at 1280×720 over a real shop file, worked from the
// keyboard alone as at the till: every key goes to the widget that has the keyboard,
// never to one the test picks. It starts at the till, a cashier signed in with a cash
// session open (see TillByKeyboardTest); `signInAsOwner` switches to the owner "Patron",
// who reaches every screen.
class KeyboardAcrossScreensTest : public cashier::test::TillByKeyboardTest
{
protected:
    // The owner signed in, at `location` once the router shows it.
    bool signInAsOwner(const QString &location = QStringLiteral("/"))
    {
        signIn(admin);
        router().go(location);
        return reach(location);
    }

    // True once the keyboard is in `view`, whose row `row` is its current one and shows
    // the program's violet focus mark all along its edge (`ringed`: the fixture's check).
    static bool marksRow(QAbstractItemView *view, int row, bool (*ringed)(QWidget *))
    {
        auto *mark = view->viewport()->findChild<QWidget *>(QStringLiteral("row-focus-mark"));
        const QModelIndex index = view->model()->index(row, 0);
        const bool placed = korvi::test::waitUntil(
            [&] {
                return mark && view->hasFocus() && view->currentIndex().row() == row && mark->isVisible()
                    && mark->geometry().top() == view->visualRect(index).top()
                    && mark->height() == view->visualRect(index).height();
            },
            2000);
        return placed && ringed(mark);
    }
};

} // namespace korvi::app::test
