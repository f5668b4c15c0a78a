/*
 * Hands the keyboard from a freshly shown page to its landing control. The filter sees the page's
 * Show and schedules land() for the next event-loop turn. land() retries every 50 ms, at most 20
 * times, while no landing control exists yet.
 */
#include "ui/page_landing.h"

#include "ui/keyboard_landing.h"

#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

namespace korvi::ui {

namespace {

constexpr int kAttempts = 20;
constexpr int kRetryMs = 50;

} // namespace

PageLanding::PageLanding(QWidget *page)
    : QObject(page)
    , m_page(page)
{
    page->installEventFilter(this);
}

bool PageLanding::eventFilter(QObject *watched, QEvent *event)
{
    // Later: the page's own show handling gives it the keyboard first.
    if (watched == m_page && event->type() == QEvent::Show) {
        m_attempts = 0;
        QTimer::singleShot(0, this, &PageLanding::land);
    }
    return QObject::eventFilter(watched, event);
}

void PageLanding::land()
{
    // Once another widget holds the keyboard, or the page is hidden, the attempts stop and no
    // retry is scheduled.
    if (!m_page->isVisible() || QApplication::focusWidget() != m_page)
        return;
    if (QWidget *control = landingControl(m_page)) {
        control->setFocus(Qt::OtherFocusReason);
        return;
    }
    if (++m_attempts < kAttempts)
        QTimer::singleShot(kRetryMs, this, &PageLanding::land);
}

} // namespace korvi::ui
