#pragma once

#include "features/cashier/till/till_by_keyboard_support.h"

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
};

} // namespace korvi::app::test
