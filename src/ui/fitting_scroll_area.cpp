#include "ui/fitting_scroll_area.h"

#include "ui/slim_scroll_bar.h"

#include <QEvent>

namespace korvi::ui {

FittingScrollArea::FittingScrollArea(QWidget *parent)
    : QScrollArea(parent)
{
    setWidgetResizable(true);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // No Tab stop of its own, which would show no mark: Tab goes to the controls it
    // holds, and the focus ring scrolls each into view.
    setFocusPolicy(Qt::NoFocus);
    useSlimScrollBar(this);
}

void FittingScrollArea::setMaximumContentHeight(int height)
{
    m_ceiling = qMax(0, height);
    updateGeometry();
}

QSize FittingScrollArea::sizeHint() const
{
    const QSize content = widget() ? widget()->sizeHint() : QSize();
    return {content.width(), capped(content.height())};
}

int FittingScrollArea::heightForWidth(int width) const
{
    if (!widget())
        return 0;
    QWidget *content = widget();
    // Measured without the scroll bar: when the content is taller than the ceiling
    // the bar takes a little width, which only makes the content a row taller.
    const int height = content->hasHeightForWidth() ? content->heightForWidth(width) : content->sizeHint().height();
    return capped(height);
}

bool FittingScrollArea::eventFilter(QObject *watched, QEvent *event)
{
    // The content's layout changed what it needs: the height asked for changes too.
    if (watched == widget() && event->type() == QEvent::LayoutRequest)
        updateGeometry();
    return QScrollArea::eventFilter(watched, event);
}

int FittingScrollArea::capped(int height) const
{
    return m_ceiling > 0 ? qMin(height, m_ceiling) : height;
}

} // namespace korvi::ui
