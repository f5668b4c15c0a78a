/*
 * Puts the keyboard focus in a page's first editable field each time the page is shown. An event
 * filter on the page sees each Show and queues focusFirstField for the next turn of the event
 * loop. That call keeps a focus already in an editable field of the page; otherwise it focuses the
 * top-most, then left-most, field from firstField, and while the page has no such field yet it
 * retries every 50 ms, up to 20 tries. The object is a child of the page and goes with it.
 */
#include "ui/first_field_focus.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QTimer>

namespace korvi::ui {

namespace {

// 20 tries 50 ms apart: a form whose fields appear later is watched for about one second.
constexpr int kAttempts = 20;
constexpr int kRetryMs = 50;

bool isEditableField(const QWidget *widget)
{
    if (const auto *line = qobject_cast<const QLineEdit *>(widget))
        return !line->isReadOnly();
    if (const auto *plain = qobject_cast<const QPlainTextEdit *>(widget))
        return !plain->isReadOnly();
    if (const auto *text = qobject_cast<const QTextEdit *>(widget))
        return !text->isReadOnly();
    if (const auto *spin = qobject_cast<const QAbstractSpinBox *>(widget))
        return !spin->isReadOnly();
    return false;
}

} // namespace

FirstFieldFocus::FirstFieldFocus(QWidget *page)
    : QObject(page)
    , m_page(page)
{
    page->installEventFilter(this);
}

QWidget *FirstFieldFocus::firstField(QWidget *page)
{
    QWidget *first = nullptr;
    QPoint firstPlace;
    for (QWidget *widget : page->findChildren<QWidget *>()) {
        if (!isEditableField(widget) || !widget->isVisibleTo(page) || !widget->isEnabled()
            || !(widget->focusPolicy() & Qt::TabFocus))
            continue;
        // Places are compared in page coordinates, so fields inside nested containers are ordered
        // as they appear on screen.
        const QPoint place = widget->mapTo(page, QPoint(0, 0));
        if (!first || place.y() < firstPlace.y() || (place.y() == firstPlace.y() && place.x() < firstPlace.x())) {
            first = widget;
            firstPlace = place;
        }
    }
    return first;
}

bool FirstFieldFocus::eventFilter(QObject *watched, QEvent *event)
{
    // Later: the page's own show handling (and the router's placing of it) comes first.
    if (watched == m_page && event->type() == QEvent::Show) {
        // Each show starts a fresh count of retries.
        m_attempts = 0;
        QTimer::singleShot(0, this, &FirstFieldFocus::focusFirstField);
    }
    return QObject::eventFilter(watched, event);
}

void FirstFieldFocus::focusFirstField()
{
    // A page hidden again before the queued call runs gets no focus and no further retries.
    if (!m_page->isVisible())
        return;
    QWidget *focused = QApplication::focusWidget();
    if (focused && m_page->isAncestorOf(focused) && isEditableField(focused))
        return;
    if (QWidget *field = firstField(m_page)) {
        field->setFocus(Qt::OtherFocusReason);
        return;
    }
    // A form that shows its fields once its data has come (a session, a product) is
    // looked at again for a moment.
    if (++m_attempts < kAttempts)
        QTimer::singleShot(kRetryMs, this, &FirstFieldFocus::focusFirstField);
}

} // namespace korvi::ui
