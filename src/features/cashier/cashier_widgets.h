#pragma once

#include "ui/app_text.h"
#include "ui/plain_widgets.h"

#include <QString>

class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

// Small helpers that the cashier's sheets and screens share.
namespace korvi::cashier::internal {

// A label in `style`, wrapped when `wrap` (ui::styledLabel for one that is not).
QLabel *styledLabel(const QString &text, const ui::TextStyle &style, bool wrap);

// The kit's plain widgets, which the cashier's sheets and screens use throughout.
using ui::fitRowButton;
using ui::kindButton;
using ui::rowButton;
using ui::searchField;
using ui::setInert;

} // namespace korvi::cashier::internal
