/*
 * Binds Escape and Alt+Left to `back` through two QShortcut objects parented to `screen`. Both are
 * deleted with the screen and fire only while focus is inside it.
 */
#include "features/expenses/back_keys.h"

#include <QShortcut>
#include <QWidget>

namespace korvi::expenses::internal {

void addBackKeys(QWidget *screen, std::function<void()> back)
{
    for (const QKeySequence &keys : {QKeySequence(Qt::Key_Escape), QKeySequence(Qt::ALT | Qt::Key_Left)}) {
        auto *shortcut = new QShortcut(keys, screen);
        shortcut->setContext(Qt::WidgetWithChildrenShortcut);
        QObject::connect(shortcut, &QShortcut::activated, screen, back);
    }
}

} // namespace korvi::expenses::internal
