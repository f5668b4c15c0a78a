#pragma once

#include "ui/app_text.h"
#include "ui/plain_widgets.h"

#include <QString>

class QKeyEvent;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

// Small helpers that the cashier's sheets and screens share.
namespace korvi::cashier::internal {

// A label in `style`, wrapped when `wrap` (ui::styledLabel for one that is not).
QLabel *styledLabel(const QString &text, const ui::TextStyle &style, bool wrap);

// Whether `widget` takes typed text itself (a field, a text box, a spin box, an
// editable list box): text typed there is its own.
bool takesText(const QWidget *widget);
// Whether `key` writes something: a scanner's digits, a letter of a name. Space, which
// presses the focused button, and keys held with Ctrl, Alt or Meta do not.
bool writesText(const QKeyEvent *key);
// Sends a copy of `key` to the widget that has the keyboard now (after a change of
// page has moved it); false when none has it.
bool passOn(const QKeyEvent *key);

// The kit's plain widgets, which the cashier's sheets and screens use throughout.
using ui::fitRowButton;
using ui::kindButton;
using ui::rowButton;
using ui::searchField;
using ui::setInert;

} // namespace korvi::cashier::internal
