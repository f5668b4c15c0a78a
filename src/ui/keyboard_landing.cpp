#include "ui/keyboard_landing.h"

#include "ui/app_theme.h"
#include "ui/first_field_focus.h"

#include <QAbstractButton>
#include <QScrollArea>
#include <QWidget>

namespace korvi::ui {

namespace {

// A control of the page that Tab stops at. A scrolling area around the page's parts
// is a stop of Tab for scrolling by keys, not a control.
bool takesTab(const QWidget *page, const QWidget *widget)
{
    return page->isAncestorOf(widget) && widget->isVisible() && widget->isEnabled()
        && (widget->focusPolicy() & Qt::TabFocus) && !widget->focusProxy()
        && !qobject_cast<const QScrollArea *>(widget);
}

bool isKind(const QWidget *widget, const char *kind)
{
    return qobject_cast<const QAbstractButton *>(widget)
        && widget->property(buttonKind::property).toString() == QLatin1String(kind);
}

} // namespace

QWidget *landingControl(QWidget *page)
{
    if (!page || !page->isVisible())
        return nullptr;
    if (QWidget *field = FirstFieldFocus::firstField(page))
        return field;
    // As the page is seen: the top-most control, then the left-most; the main button
    // before all others.
    QWidget *first = nullptr;
    QWidget *main = nullptr;
    QPoint firstPlace;
    QPoint mainPlace;
    const auto before = [](QPoint place, QPoint other) {
        return place.y() < other.y() || (place.y() == other.y() && place.x() < other.x());
    };
    for (QWidget *widget : page->findChildren<QWidget *>()) {
        if (!takesTab(page, widget) || isKind(widget, buttonKind::danger))
            continue;
        const QPoint place = widget->mapTo(page, QPoint(0, 0));
        if (isKind(widget, buttonKind::primary)) {
            if (!main || before(place, mainPlace)) {
                main = widget;
                mainPlace = place;
            }
        } else if (!first || before(place, firstPlace)) {
            first = widget;
            firstPlace = place;
        }
    }
    return main ? main : first;
}

} // namespace korvi::ui
