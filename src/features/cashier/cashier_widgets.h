#pragma once

#include "ui/app_text.h"

#include <QString>

class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

// Small helpers that the cashier's sheets and screens share.
namespace korvi::cashier::internal {

// A label in `style`, wrapped when `wrap` (ui::styledLabel for one that is not).
QLabel *styledLabel(const QString &text, const ui::TextStyle &style, bool wrap);

// A push button styled by the theme's "kind" (ui::buttonKind), with a pointing hand;
// not pressed by Enter unless made the default button.
QPushButton *kindButton(const QString &text, const char *kind);

// A search field: the hint, a grey magnifier in front, a white rounded box with a
// violet border while focused.
QLineEdit *searchField(const QString &name, const QString &hint);

// A flat button that holds a row of labels (a list row): `layout` is its layout; the
// labels let the clicks through and the button takes the height they need.
QPushButton *rowButton(const QString &name, const QString &styleSheet);
void fitRowButton(QPushButton *row);

// Disables `widget` and draws it half-transparent, or gives it back.
void setInert(QWidget *widget, bool inert);

// The text shown for a failed action (an exception that reached a continuation).
QString failureText(std::exception_ptr error);

} // namespace korvi::cashier::internal
