#pragma once

#include "core/catalog/business_type.h"

#include <QFuture>
#include <QString>
#include <optional>

class QWidget;

namespace korvi::app {
class AppContainer;
}

namespace korvi::auth {

// The French name of a kind of shop; "Autre" for any code it does not know.
QString businessTypeLabel(const QString &code);

// Asks what the shop sells in a bottom sheet over the window of `context`: one row per
// kind of shop, and "Annuler". None when the sheet is cancelled or dismissed.
QFuture<std::optional<core::BusinessType>> pickBusinessType(QWidget *context);

// Asks what the shop sells, then seeds the starter catalogue of that kind into the
// active shop and says so at the bottom of the window ("Catalogue créé ! ..."), also
// when the shop already had categories and nothing was written. A seeding failure is
// said instead. Nothing happens when the choice is cancelled or `context` goes first.
// The future finishes once all that is done.
QFuture<void> showBusinessTypeSheet(QWidget *context, app::AppContainer &container);

} // namespace korvi::auth
