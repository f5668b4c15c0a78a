#pragma once

#include "ui/app_text.h"
#include "ui/plain_widgets.h"

#include <QString>

class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

// Pieces that the product form, its dialogs and the category editor share.
namespace korvi::products::internal {

// A label in `style`, wrapped when `wrap` (ui::styledLabel for one that is not).
QLabel *styledLabel(const QString &text, const ui::TextStyle &style, bool wrap);
// The short bold caption above a box.
QLabel *caption(const QString &text);
// The kit's push button of a theme's kind, which Enter does not press.
using ui::kindButton;

// A filled, dense text box with a light border and the hint `hint`; `emphasised`
// draws its text bolder with a pale accent border (the sale price); every box turns
// brand violet while it has the keyboard.
QLineEdit *textBox(const QString &hint = {}, bool emphasised = false);

// A flat, tappable tile (a chip or an emoji cell) that shows whether it is chosen.
QToolButton *choiceTile(const QString &text, const QString &name);

} // namespace korvi::products::internal
