#pragma once

#include <QString>

class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

// Small form widgets that the customer views of several screens share.
namespace korvi::common {

// A white outlined box with `placeholder`, named `name`, violet when focused.
QLineEdit *outlinedField(const QString &name, const QString &placeholder);
// A push button of the theme's `kind` (ui::buttonKind), named `name`, 48 high.
QPushButton *kindButton(const QString &text, const char *kind, const QString &name);
// A flat violet text button, named `name`.
QPushButton *linkButton(const QString &text, const QString &name);
// A grey caption in capitals above a part of a form.
QLabel *caption(const QString &text);

} // namespace korvi::common
