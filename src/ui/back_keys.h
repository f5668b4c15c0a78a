#pragma once

class QAbstractButton;

namespace korvi::ui {

// The keyboard's ways back of a page: Escape and Alt+Left press `back` (its click, so
// a disabled button stays inert). They are shortcuts of the window that answer only
// while `back` is visible, so of the pages stacked in a window only the one shown
// goes back. A page that already gives one of these keys a shortcut of its own keeps it.
void addBackKeys(QAbstractButton *back);

} // namespace korvi::ui
