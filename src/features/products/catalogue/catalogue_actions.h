#pragma once

#include "data/local/tables/categories_table.h"

#include <QFuture>

class QWidget;

namespace korvi::app {
class AppContainer;
class Router;
} // namespace korvi::app

// The operations that both catalogue screens offer their administrators. Each takes
// the calling screen (`context`: the sheets and dialogs open over its window, and it
// must still be open after every wait, else the operation stops there). The returned
// future ends when the operation does; a failing repository call ends it with that
// failure, which the calling screen tells. A screen closed meanwhile leaves it
// cancelled.
namespace korvi::products {

// Opens the code entry screen over the window in product mode; when it closes with a
// product (found by its code, or just linked to it), pushes that product's form.
QFuture<void> scanCatalogueProduct(QWidget *context, app::AppContainer &container, app::Router &router);

// Opens the category editor for a new category and creates what it gives back.
QFuture<void> addCatalogueCategory(QWidget *context, app::AppContainer &container);

// Asks what to do with `category` (as the screen last saw it): rename it and change
// its emoji in the category editor, or delete it after a confirmation, its products
// then left without a category ("Catégorie supprimée" is told). Yields true only when
// the category was deleted.
QFuture<bool> manageCatalogueCategory(QWidget *context, app::AppContainer &container, const data::Category &category);

} // namespace korvi::products
