/*
 * Subscribes a widget to the container's shop-file incidents and turns each one into a snack-bar
 * message anchored on that widget.
 */
#include "features/shell/shop_file_notices.h"

#include "l10n/app_localizations.h"
#include "runtime/container/app_container.h"
#include "ui/snack_bar.h"

#include <QDir>
#include <QFileInfo>

namespace korvi::shell {

void showShopFileIncidents(QWidget *anchor, app::AppContainer &container)
{
    // With anchor as the context object, Qt drops this connection once anchor is destroyed, so the
    // lambda never runs with a dangling anchor.
    QObject::connect(
        &container, &app::AppContainer::shopFileIncident, anchor, [anchor](const data::ShopFileIncident &incident) {
            const l10n::AppLocalizations &texts = l10n::AppLocalizations::of();
            // Only PutBack gets the put-back message; every other kind falls through to the
            // set-aside text.
            if (incident.kind == data::ShopFileIncident::Kind::PutBack) {
                ui::SnackBar::showMessage(anchor, texts.shopFilePutBack(QDir::toNativeSeparators(incident.filePath)));
            } else {
                // The copy's full path is shown with the platform's separators, while the original
                // file is named only by its file name.
                ui::SnackBar::showMessage(anchor,
                                          texts.shopFileSetAside(QDir::toNativeSeparators(incident.copyPath),
                                                                 QFileInfo(incident.filePath).fileName()));
            }
        });
}

} // namespace korvi::shell
