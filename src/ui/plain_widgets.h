#pragma once

#include <QString>

class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

// Plain Qt widgets set up the way every screen wants them: the buttons, rows and search
// fields that the screens used to build each on their own.
namespace korvi::ui {

struct TextStyle;

// A label in `style` that wraps its text (ui::styledLabel for one that does not).
QLabel *wrappedLabel(const QString &text, const TextStyle &style);

// A push button styled by the theme's `kind` (ui::buttonKind), with a pointing hand and
// named `name` when one is given; at least `minimumHeight` high when that is not 0.
// Enter does not press it unless it is made the default button: inside a sheet, Enter
// must not press whichever button comes first.
QPushButton *kindButton(const QString &text, const char *kind, const QString &name = {}, int minimumHeight = 0);

// A search field named `name`: the hint, a grey magnifier in front, a white rounded box
// with a violet border while focused.
QLineEdit *searchField(const QString &name, const QString &hint);

// A flat button that holds a row of labels (a list row), named `name` and styled by
// `styleSheet`; fitRowButton() then lets the clicks through its labels and gives it the
// height they need.
QPushButton *rowButton(const QString &name, const QString &styleSheet);
void fitRowButton(QPushButton *row);

// The red line of text under a field that says why its text is refused: named `name`,
// wrapping, hidden while showFieldError() has nothing to say.
QLabel *fieldErrorLabel(const QString &name);
// Shows `message` in `error`, or hides it when the message is empty.
void showFieldError(QLabel *error, const QString &message);

// Disables `widget` and draws it half-transparent, or gives it back.
void setInert(QWidget *widget, bool inert);

} // namespace korvi::ui
