#pragma once

class QLayout;
class QWidget;

// Small widgets and helpers that the frame, the More menu and the notifications share.
namespace korvi::common {

// A one-pixel horizontal line in the line colour.
QWidget *dividerLine();

// Empties `layout`. Its widgets are hidden at once and deleted later, since the click
// that asked for the change may come from one of them.
void clearLater(QLayout *layout);

} // namespace korvi::common
