#include "ui/keyboard_keeper.h"

#include "ui/keyboard_landing.h"

#include <QTimer>

namespace korvi::ui {

KeyboardKeeper::KeyboardKeeper(QWidget *area)
    : m_area(area)
{
    // The window's own record: also while a sheet over it holds the keys.
    QWidget *focused = area ? area->window()->focusWidget() : nullptr;
    if (focused && area->isAncestorOf(focused)) {
        m_had = focused;
        m_name = focused->objectName();
    }
}

KeyboardKeeper::~KeyboardKeeper()
{
    if (!m_area || !m_had)
        return;
    // Still there and shown: nothing was drawn again under it.
    if (m_had->isVisible() && m_area->window()->focusWidget() == m_had)
        return;
    // Once the new widgets show (they are shown at the next turn of the event loop).
    QTimer::singleShot(0, m_area, [area = m_area, had = m_had, name = m_name] {
        if (!area || !area->isVisible() || (had && had->isVisible() && area->window()->focusWidget() == had))
            return;
        QWidget *again = nullptr;
        if (!name.isEmpty()) {
            for (QWidget *widget : area->findChildren<QWidget *>(name)) {
                if (widget != had && widget->isVisible() && widget->isEnabled()
                    && (widget->focusPolicy() & Qt::TabFocus)) {
                    again = widget;
                    break;
                }
            }
        }
        if (!again)
            again = landingControl(area);
        if (again)
            again->setFocus(Qt::OtherFocusReason);
    });
}

} // namespace korvi::ui
