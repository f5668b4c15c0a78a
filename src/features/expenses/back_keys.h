#pragma once

#include <functional>

class QWidget;

namespace korvi::expenses::internal {

// Escape and Alt+Left run `back` while focus is inside `screen`.
void addBackKeys(QWidget *screen, std::function<void()> back);

} // namespace korvi::expenses::internal
