/*
 * Lays a widget over the whole top-level window of a context widget, painted with the page
 * background, and keeps it the size of that window through an event filter.
 */
#include "features/products/catalogue/window_page.h"

#include "ui/app_colors.h"

#include <QEvent>
#include <QPainter>
#include <QVBoxLayout>

namespace korvi::products {

WindowPage::WindowPage(QWidget *content, QWidget *context)
    : QWidget(context->window())
    , m_content(content)
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(content);
    // The filter on the window makes its resizes reach eventFilter; setGeometry fills the window
    // right away for the current size.
    parentWidget()->installEventFilter(this);
    setGeometry(parentWidget()->rect());
    raise();
    show();
    content->setFocus();
}

bool WindowPage::eventFilter(QObject *watched, QEvent *event)
{
    // Only resizes of the window are acted on, and the base call lets every event carry on to the
    // window.
    if (watched == parentWidget() && event->type() == QEvent::Resize)
        setGeometry(parentWidget()->rect());
    return QWidget::eventFilter(watched, event);
}

void WindowPage::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), ui::colors::pageBackground);
}

} // namespace korvi::products
