#include "ui/back_keys.h"

#include <QAbstractButton>
#include <QKeySequence>
#include <QShortcut>

namespace korvi::ui {

void addBackKeys(QAbstractButton *back)
{
    for (const QKeySequence &keys : {QKeySequence(Qt::Key_Escape), QKeySequence(Qt::ALT | Qt::Key_Left)}) {
        auto *shortcut = new QShortcut(keys, back);
        shortcut->setContext(Qt::WindowShortcut);
        QObject::connect(shortcut, &QShortcut::activated, back, &QAbstractButton::click);
    }
}

} // namespace korvi::ui
