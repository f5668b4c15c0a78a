#pragma once

class QAbstractScrollArea;

namespace korvi::ui {

// Gives the area's vertical scroll bar the program's slim look: 6 wide, a pale violet
// handle, no arrows and no track.
void useSlimScrollBar(QAbstractScrollArea *area);

} // namespace korvi::ui
