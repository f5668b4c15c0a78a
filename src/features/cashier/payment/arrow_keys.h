#pragma once

#include <QList>
#include <Qt>

class QAbstractButton;

namespace korvi::cashier::internal {

// Lets the arrow keys along `orientation` move the keyboard between `buttons`, in their
// order: Left (Up) to the one before, Right (Down) to the one after, none past either
// end. With `oneTabStop`, the buttons are one stop of Tab, as the choices of one row
// are: Tab reaches the one last focused (the first at the start) and goes on past the
// others. The buttons share one parent, whose life the arrows follow.
void moveWithArrows(const QList<QAbstractButton *> &buttons, Qt::Orientation orientation, bool oneTabStop);

} // namespace korvi::cashier::internal
