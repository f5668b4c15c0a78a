#include "features/shell/shop_file_notices.h"

#include "l10n/app_localizations.h"
#include "runtime/container/app_container.h"
#include "ui/snack_bar.h"

#include <QDir>
#include <QFileInfo>

namespace korvi::shell {

namespace {

// Long enough to be read whole: the user must learn that something happened to the
// shop's file, and, when it was set aside, a file name and what to do.
constexpr int kPutBackMs = 12000;
constexpr int kSetAsideMs = 30000;

} // namespace

void showShopFileIncidents(QWidget *anchor, app::AppContainer &container)
{
    QObject::connect(&container, &app::AppContainer::shopFileIncident, anchor,
                     [anchor](const data::ShopFileIncident &incident) {
                         const l10n::AppLocalizations &texts = l10n::AppLocalizations::of();
                         if (incident.kind == data::ShopFileIncident::Kind::PutBack) {
                             ui::SnackBar::showMessage(
                                 anchor, texts.shopFilePutBack(QDir::toNativeSeparators(incident.filePath)),
                                 kPutBackMs);
                         } else {
                             ui::SnackBar::showMessage(
                                 anchor,
                                 texts.shopFileSetAside(QDir::toNativeSeparators(incident.copyPath),
                                                        QFileInfo(incident.filePath).fileName()),
                                 kSetAsideMs);
                         }
                     });
}

} // namespace korvi::shell
