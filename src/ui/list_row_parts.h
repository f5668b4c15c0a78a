#pragma once

#include <QColor>
#include <QString>

class QLayout;
class QPushButton;
class QToolButton;
class QVBoxLayout;
class QWidget;

namespace korvi::ui {

// The pieces of a list page whose rows are cards (the users, the shops): a round
// badge, the names, a "more" button, each row painted as a white rounded card, and
// the page's main button below the list.

// A round badge of 42 pixels filled with `fill`, `icon` (an SVG of the kit's set) in
// `iconColor` at its centre; named `objectName`.
QWidget *roundIconBadge(const QString &objectName, const QColor &fill, const char *icon, const QColor &iconColor);

// The "more" button that ends a row and opens its menu; named `objectName`.
QToolButton *rowMenuButton(const QString &objectName, qreal devicePixelRatio);

// Lays `row` out: `leading` (its badge), the `names` column taking the width, `menu`.
void layOutCardRow(QWidget *row, QWidget *leading, QLayout *names, QWidget *menu);

// Paints `row` as a white card with rounded corners and a `border` line.
void paintCardRow(QWidget *row, const QColor &border);

// The main button of a list page: `text` after `icon` in white, at least 240 wide.
QPushButton *listPageButton(QPushButton *button, const char *icon, qreal devicePixelRatio);

// The list page: the rows' column (`rows`, spaced, ending in a stretch) in a slim
// scroll area named `listName`, with `button` below it on the right.
QWidget *cardListPage(const QString &listName, QVBoxLayout *&rows, QPushButton *button);

} // namespace korvi::ui
