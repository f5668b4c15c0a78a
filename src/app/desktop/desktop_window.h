#pragma once

class QWidget;

namespace korvi::app {

// Prepares the main window at start-up: title "Korvi+", minimum size 1200 × 700, the
// bounds saved at the last run (or 1366 × 768 centred), both no larger than the
// primary screen's available area, then shows and focuses it, and
// from then on saves its bounds whenever it is moved or resized. A missing or damaged
// bounds file is no failure.
void setUpDesktopWindow(QWidget *window);

} // namespace korvi::app
