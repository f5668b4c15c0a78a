#pragma once

#include <QFuture>

class QWidget;

namespace korvi::app {
class AppContainer;
}

// The data actions of the settings screen: a backup written to a file, a backup put back
// in place of the shop's data, and the reset of a shop used for trials. Each shows its
// own dialogs and messages over `screen`, messages only while `screen` is still there,
// and gives a future that ends with the flow.
namespace korvi::settings {

// Asks for confirmation, writes the backup text and saves it, whole or not at all, where
// the user says: "Enregistré : <path>", nothing when the save dialog is cancelled, or
// "Impossible de créer la sauvegarde". Never fails.
QFuture<void> exportBackup(QWidget *screen, app::AppContainer &container);

// Lets the user choose a backup file, checks it on a worker and, once confirmed, puts its
// content in place of the shop's data; then signs the user out, also when `screen` was
// closed meanwhile. The confirmation names the tables that the file lacks (left empty),
// and, for a shop that synchronises with the cloud, says that the cloud and the other
// devices keep their data. A file that is not UTF-8 text or is refused by the checks is
// reported and changes nothing; an unexpected failure of the checks shows the general
// message. Never fails.
QFuture<void> importBackup(QWidget *screen, app::AppContainer &container);

// The reset sheet, then its confirmation, then the reset of the shop's trading data
// (and its products when chosen). Never fails.
QFuture<void> resetAppData(QWidget *screen, app::AppContainer &container);

} // namespace korvi::settings
