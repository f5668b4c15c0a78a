/*
 * Gives a row or column of buttons arrow-key navigation through one event-filter object per call.
 * moveWithArrows checks the list, then creates ArrowKeys as a child of the first button's parent,
 * so the filter lives and dies with that parent. The filter catches arrow presses on each button
 * and moves the focus along the list. With oneTabStop it also catches each FocusIn and makes the
 * focused button the only one that Tab stops at.
 */
#include "features/cashier/payment/arrow_keys.h"

#include <QAbstractButton>
#include <QEvent>
#include <QKeyEvent>
#include <QPointer>

namespace korvi::cashier::internal {

namespace {

// Watches the buttons' keys and focus; owned by their parent.
class ArrowKeys final : public QObject
{
public:
    // Parented to the first button's parent, which moveWithArrows has already checked exists.
    ArrowKeys(const QList<QAbstractButton *> &buttons, Qt::Orientation orientation, bool oneTabStop)
        : QObject(buttons.first()->parentWidget())
        , m_orientation(orientation)
        , m_oneTabStop(oneTabStop)
    {
        for (QAbstractButton *button : buttons) {
            m_buttons.append(button);
            button->installEventFilter(this);
        }
        if (m_oneTabStop)
            makeStop(buttons.first());
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        auto *button = qobject_cast<QAbstractButton *>(watched);
        if (!button)
            return false;
        if (event->type() == QEvent::FocusIn && m_oneTabStop) {
            makeStop(button);
            return false;
        }
        if (event->type() != QEvent::KeyPress)
            return false;
        const auto *key = static_cast<QKeyEvent *>(event);
        // Any modifier other than the keypad flag leaves the key alone, so Shift or Ctrl with an
        // arrow keeps its usual effect, while the keypad arrows still move.
        if ((key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
            return false;
        const bool across = m_orientation == Qt::Horizontal;
        const int before = across ? Qt::Key_Left : Qt::Key_Up;
        const int after = across ? Qt::Key_Right : Qt::Key_Down;
        if (key->key() != before && key->key() != after)
            return false;
        // Past either end the key does nothing: the keyboard stays in the row.
        for (qsizetype at = m_buttons.indexOf(button) + (key->key() == after ? 1 : -1);
             at >= 0 && at < m_buttons.size(); at += key->key() == after ? 1 : -1) {
            QAbstractButton *next = m_buttons.at(at);
            // Hidden, disabled or destroyed buttons are skipped. For example, from index 1 with
            // index 2 hidden, Right goes to index 3.
            if (next && next->isVisible() && next->isEnabled()) {
                next->setFocus(Qt::TabFocusReason);
                break;
            }
        }
        // The arrow is consumed even when no button takes the focus, so it never reaches the
        // button itself or its parent.
        return true;
    }

private:
    // The one button that Tab stops at: the others take the focus only from the mouse
    // or the arrows.
    void makeStop(QAbstractButton *stop)
    {
        for (const QPointer<QAbstractButton> &button : std::as_const(m_buttons)) {
            if (button)
                button->setFocusPolicy(button == stop ? Qt::StrongFocus : Qt::ClickFocus);
        }
    }

    QList<QPointer<QAbstractButton>> m_buttons;
    Qt::Orientation m_orientation;
    bool m_oneTabStop;
};

} // namespace

void moveWithArrows(const QList<QAbstractButton *> &buttons, Qt::Orientation orientation, bool oneTabStop)
{
    // An empty list, or a first button with no parent, installs nothing, since the filter would
    // have no owner.
    if (buttons.isEmpty() || !buttons.first()->parentWidget())
        return;
    new ArrowKeys(buttons, orientation, oneTabStop);
}

} // namespace korvi::cashier::internal
