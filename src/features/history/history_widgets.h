#pragma once

#include <QString>

class QAbstractButton;
class QListView;
class QPushButton;
class QWidget;

namespace korvi::app {
class Router;
}

// Small widgets the history's screens share.
namespace korvi::history::internal {

// A push button styled by the theme's "kind" (ui::buttonKind), named `name`.
QPushButton *kindButton(const QString &text, const char *kind, const QString &name, int height = 44);

// A list of sales drawn by a delegate: no frame, no selection, smooth scrolling, the
// slim scroll bar and the pointing hand over its rows.
void setUpSalesList(QListView *list, const QString &name);

// Leaves a pushed page: pops it, or goes to `fallback` when nothing is under it.
void leave(app::Router &router, const QString &fallback);

} // namespace korvi::history::internal
