#pragma once

#include <QString>

class QHBoxLayout;
class QLabel;
class QPushButton;

// Pieces of the kit's dialogs (title, message, buttons), which the dialogs of the
// screens build with too.
namespace korvi::ui {

// The extra-bold 18 title and the body-grey 14 message of a dialog, wrapped.
QLabel *dialogTitle(const QString &text);
QLabel *dialogMessage(const QString &text);

// A push button styled by the theme's "kind" property.
QPushButton *themedButton(const QString &text, const char *kind);

// The row of buttons at the bottom of a dialog: cancel, then confirm, to the right.
QHBoxLayout *buttonRow(QPushButton *cancel, QPushButton *confirm);

} // namespace korvi::ui
