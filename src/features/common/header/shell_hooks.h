#pragma once

#include <functional>

class QWidget;

namespace korvi::app {
class AppContainer;
}
namespace korvi::data {
struct CashSession;
}

namespace korvi::common {

// The sheets that the frame, the More menu and the banner headers open but that other
// areas of the program own (the cash session, the cloud account, the shops). The roof
// sets them once at start (app::installShell); a hook left empty makes its control do
// nothing. `from` is the widget the user acted on: the sheet opens over its window.
struct ShellHooks
{
    // The sheet of the open session (its figures, movements and closing).
    std::function<void(QWidget *from, const data::CashSession &session)> showCashSessionSheet;
    // The sheet that opens a session.
    std::function<void(QWidget *from)> showOpenCashSessionSheet;
    // The account menu of the banner headers' avatar.
    std::function<void(QWidget *from)> showAccountMenuSheet;
    // The shop switcher of the More menu.
    std::function<void(QWidget *from)> showShopSwitcherSheet;
};

// The hooks of the program, kept for the container's life.
ShellHooks &shellHooks(app::AppContainer &container);

} // namespace korvi::common
