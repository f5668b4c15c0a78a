#include "ui/enter_presses_button.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>

namespace korvi::ui {

void EnterPressesButton::install()
{
    static EnterPressesButton *installed = nullptr;
    if (installed || !qApp)
        return;
    installed = new EnterPressesButton(qApp);
    qApp->installEventFilter(installed);
}

bool EnterPressesButton::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    const auto *key = static_cast<QKeyEvent *>(event);
    if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter)
        return false;
    if ((key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
        return false;
    // Only where the key is first delivered: the focused button itself.
    auto *button = qobject_cast<QAbstractButton *>(watched);
    if (!button || button != QApplication::focusWidget() || !button->isVisible() || !button->isEnabled())
        return false;
    // A held key presses once, as a held Space does.
    if (!key->isAutoRepeat())
        button->click();
    return true;
}

} // namespace korvi::ui
