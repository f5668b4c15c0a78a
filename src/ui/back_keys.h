#pragma once

class QAbstractButton;

namespace korvi::ui {

// The keyboard's ways back of a page: Escape and Alt+Left press `back` (its click, so
// a disabled button stays inert). They are shortcuts of the window that answer only
// while `back` is visible, so of the pages stacked in a window only the one shown
// goes back.
void addBackKeys(QAbstractButton *back);

} // namespace korvi::ui
