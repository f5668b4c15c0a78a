#pragma once

#include <QString>

class QPushButton;

namespace korvi::ui {

// A rounded, checkable chip of a choice among a few: white with a line border, violet
// with white text while checked.
QPushButton *choiceChip(const QString &text, const QString &objectName);

} // namespace korvi::ui
