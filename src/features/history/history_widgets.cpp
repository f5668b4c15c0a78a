/*
 * Small helpers shared by the history screens: a push button styled by the theme, the common
 * set-up of a sales list drawn by a delegate, and leaving a pushed page through the router.
 */
#include "features/history/history_widgets.h"

#include "runtime/router/router.h"
#include "ui/app_theme.h"
#include "ui/slim_scroll_bar.h"

#include <QListView>
#include <QPushButton>

namespace korvi::history::internal {

QPushButton *kindButton(const QString &text, const char *kind, const QString &name, int height)
{
    auto *button = new QPushButton(text);
    button->setObjectName(name);
    // The theme's kind is stored as a dynamic property on the button, which the styling reads to
    // pick its look.
    button->setProperty(ui::buttonKind::property, QString::fromLatin1(kind));
    button->setCursor(Qt::PointingHandCursor);
    button->setAutoDefault(false);
    button->setMinimumHeight(height);
    return button;
}

void setUpSalesList(QListView *list, const QString &name)
{
    list->setObjectName(name);
    // Every row has the delegate's height: the view lays out thousands of them at once.
    list->setUniformItemSizes(true);
    // Mouse tracking lets the delegates receive State_MouseOver for hover fills and borders
    // without a pressed button.
    list->setMouseTracking(true);
    list->setSelectionMode(QAbstractItemView::NoSelection);
    list->setFocusPolicy(Qt::NoFocus);
    list->setFrameShape(QFrame::NoFrame);
    list->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list->setStyleSheet(QStringLiteral("QListView { background: transparent; border: none; }"));
    list->viewport()->setAutoFillBackground(false);
    list->viewport()->setCursor(Qt::PointingHandCursor);
    ui::useSlimScrollBar(list);
}

void leave(app::Router &router, const QString &fallback)
{
    // A depth above 1 means another page lies under this one to pop back to. Otherwise the router
    // goes to the fallback route.
    if (router.depth() > 1)
        router.pop();
    else
        router.go(fallback);
}

} // namespace korvi::history::internal
