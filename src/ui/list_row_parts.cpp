/*
 * Builders for list pages whose rows are cards. Each function creates unparented widgets or sets
 * up ones it is passed, and leaves parenting to the caller's layouts. cardListPage hands its rows
 * layout back through a reference; that layout ends in a stretch, so callers insert their rows
 * before it.
 */
#include "ui/list_row_parts.h"

#include "ui/app_colors.h"
#include "ui/app_icon.h"
#include "ui/app_icons.h"
#include "ui/slim_scroll_bar.h"

#include <QHBoxLayout>
#include <QIcon>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace korvi::ui {

QWidget *roundIconBadge(const QString &objectName, const QColor &fill, const char *icon, const QColor &iconColor)
{
    auto *badge = new QWidget;
    badge->setFixedSize(42, 42);
    badge->setObjectName(objectName);
    // The selector is scoped to the object name so that the rule does not cascade to the icon
    // inside. A radius of 21, half of the 42-pixel side, makes the badge a circle.
    badge->setStyleSheet(QStringLiteral("#%1 { background: %2; border-radius: 21px; }").arg(objectName, fill.name()));
    auto *layout = new QHBoxLayout(badge);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new AppIcon(icon, 22, iconColor), 0, Qt::AlignCenter);
    return badge;
}

QToolButton *rowMenuButton(const QString &objectName, qreal devicePixelRatio)
{
    auto *menu = new QToolButton;
    menu->setObjectName(objectName);
    // The icon is rendered once, at the ratio the caller passes, so it stays sharp on that screen.
    menu->setIcon(QIcon(AppIcon::pixmap(icons::moreVertical, 20, colors::bodyGrey, devicePixelRatio)));
    menu->setIconSize(QSize(20, 20));
    menu->setAutoRaise(true);
    menu->setCursor(Qt::PointingHandCursor);
    menu->setFixedSize(36, 36);
    return menu;
}

void layOutCardRow(QWidget *row, QWidget *leading, QLayout *names, QWidget *menu)
{
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(16, 10, 8, 10);
    layout->setSpacing(14);
    layout->addWidget(leading);
    // A stretch of 1 gives the names column all the leftover width; the badge and menu keep their
    // own sizes.
    layout->addLayout(names, 1);
    layout->addWidget(menu);
}

void paintCardRow(QWidget *row, const QColor &border)
{
    QPainter painter(row);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(border);
    painter.setBrush(colors::white);
    // As with the tile button, the half-pixel inset keeps the border crisp inside the row.
    painter.drawRoundedRect(QRectF(row->rect()).adjusted(0.5, 0.5, -0.5, -0.5), 14, 14);
}

QPushButton *listPageButton(QPushButton *button, const char *icon, qreal devicePixelRatio)
{
    button->setIcon(QIcon(AppIcon::pixmap(icon, 20, colors::white, devicePixelRatio)));
    button->setIconSize(QSize(20, 20));
    button->setMinimumWidth(240);
    return button;
}

QWidget *cardListPage(const QString &listName, QVBoxLayout *&rows, QPushButton *button)
{
    auto *listContent = new QWidget;
    rows = new QVBoxLayout(listContent);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(10);
    // The trailing stretch keeps the rows packed at the top. Rows added with addWidget would land
    // after it.
    rows->addStretch(1);
    auto *scroll = new QScrollArea;
    scroll->setObjectName(listName);
    // A resizable widget makes the content follow the viewport's width, so only vertical scrolling
    // arises.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidget(listContent);
    // Tab goes from row to row, each scrolled into view: the list itself is no stop.
    scroll->setFocusPolicy(Qt::NoFocus);
    useSlimScrollBar(scroll);

    auto *buttonRow = new QHBoxLayout;
    // The stretch pushes the button to the right edge.
    buttonRow->addStretch(1);
    buttonRow->addWidget(button);

    auto *page = new QWidget;
    auto *column = new QVBoxLayout(page);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(14);
    // A stretch of 1 lets the list take all the height left above the button row.
    column->addWidget(scroll, 1);
    column->addLayout(buttonRow);
    return page;
}

} // namespace korvi::ui
