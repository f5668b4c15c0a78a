/*
 * Shared cashier helpers: a label that can wrap, and tests for routing keys. takesText and
 * writesText tell whether a key press is typed text that no text-taking widget owns, and passOn
 * re-sends that key to whichever widget has the focus now.
 */
#include "features/cashier/cashier_widgets.h"

#include "l10n/app_localizations.h"
#include "ui/app_icon.h"
#include "ui/app_icons.h"
#include "ui/app_theme.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace korvi::cashier::internal {

QLabel *styledLabel(const QString &text, const ui::TextStyle &style, bool wrap)
{
    QLabel *label = ui::styledLabel(text, style);
    label->setWordWrap(wrap);
    return label;
}

bool takesText(const QWidget *widget)
{
    if (const auto *combo = qobject_cast<const QComboBox *>(widget))
        return combo->isEditable();
    return qobject_cast<const QLineEdit *>(widget) || qobject_cast<const QTextEdit *>(widget)
        || qobject_cast<const QPlainTextEdit *>(widget) || qobject_cast<const QAbstractSpinBox *>(widget);
}

bool writesText(const QKeyEvent *key)
{
    if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return false;
    const QString text = key->text();
    // Only the first character counts: '7' or 'a' writes, while a space, Enter or an empty text
    // does not.
    return !text.isEmpty() && text.at(0).isPrint() && !text.at(0).isSpace();
}

bool passOn(const QKeyEvent *key)
{
    QWidget *focused = QApplication::focusWidget();
    if (!focused)
        return false;
    // key is const, so an equal new event is built and delivered at once with sendEvent, before
    // passOn returns.
    QKeyEvent copy(key->type(), key->key(), key->modifiers(), key->text(), key->isAutoRepeat(), key->count());
    QCoreApplication::sendEvent(focused, &copy);
    return true;
}

} // namespace korvi::cashier::internal
