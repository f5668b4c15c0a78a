#pragma once

#include "features/cloud/account_menu_sheet.h"
#include "support/ui_test_support.h"

#include <QApplication>

namespace korvi::cloud::test {

// The account menu shown in any window, or null.
inline AccountMenuSheet *visibleAccountMenu()
{
    for (QWidget *top : QApplication::topLevelWidgets()) {
        if (auto *menu = top->findChild<AccountMenuSheet *>(); menu && menu->isVisible())
            return menu;
    }
    return nullptr;
}

// Waits for the account menu to show; null when it does not.
inline AccountMenuSheet *shownAccountMenu()
{
    AccountMenuSheet *found = nullptr;
    korvi::test::waitUntil([&] { return (found = visibleAccountMenu()) != nullptr; });
    return found;
}

} // namespace korvi::cloud::test
