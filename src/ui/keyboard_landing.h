#pragma once

class QWidget;

namespace korvi::ui {

// The control of `page` that takes the keyboard when the page opens, or when the
// keyboard comes back to it with nothing better to go to: its first field (see
// FirstFieldFocus::firstField), else its main button (the kit's kind "primary",
// enabled), else the first of the controls that Tab stops at, as the page is seen (top
// to bottom, then left to right); null when it shows none. Never a destructive button.
QWidget *landingControl(QWidget *page);

} // namespace korvi::ui
