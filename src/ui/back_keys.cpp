#include "ui/back_keys.h"

#include <QAbstractButton>
#include <QEvent>
#include <QKeySequence>
#include <QShortcut>

namespace korvi::ui {

namespace {

// Puts the keys on the button once it is first shown, when its page is complete: a
// page that offers one of these keys itself (a shortcut of the page or of a widget
// around the button) keeps its own, since two shortcuts on one key would cancel each
// other out.
class BackKeys final : public QObject
{
public:
    explicit BackKeys(QAbstractButton *back)
        : QObject(back)
        , m_back(back)
    {
        back->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_back && event->type() == QEvent::Show && !m_placed) {
            m_placed = true;
            place();
        }
        return QObject::eventFilter(watched, event);
    }

private:
    bool offeredAround(const QKeySequence &keys) const
    {
        for (QWidget *widget = m_back->parentWidget(); widget; widget = widget->parentWidget()) {
            for (const QShortcut *shortcut : widget->findChildren<QShortcut *>(Qt::FindDirectChildrenOnly)) {
                if (shortcut->key() == keys)
                    return true;
            }
        }
        return false;
    }

    void place()
    {
        for (const QKeySequence &keys : {QKeySequence(Qt::Key_Escape), QKeySequence(Qt::ALT | Qt::Key_Left)}) {
            if (offeredAround(keys))
                continue;
            auto *shortcut = new QShortcut(keys, m_back);
            shortcut->setContext(Qt::WindowShortcut);
            connect(shortcut, &QShortcut::activated, m_back, &QAbstractButton::click);
        }
    }

    QAbstractButton *m_back;
    bool m_placed = false;
};

} // namespace

void addBackKeys(QAbstractButton *back)
{
    new BackKeys(back);
}

} // namespace korvi::ui
