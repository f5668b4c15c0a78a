#include "features/import/import_file_picker.h"

#include "core/appinfo/shop_file_name.h"
#include "l10n/app_localizations.h"
#include "ui/files/file_dialogs.h"

#include <QFile>
#include <QFileInfo>

namespace korvi::importing {

std::optional<PickedFile> pickImportFileWithDialog(QWidget *parent)
{
    const QString path = ui::chooseFileToOpen(parent, l10n::AppLocalizations::of().importScreenTitle(),
                                              QStringLiteral("Excel / CSV (*.xlsx *.xls *.csv)"));
    if (path.isEmpty())
        return std::nullopt;
    PickedFile file{{}, QFileInfo(path).fileName()};
    // A shop database is no spreadsheet, and reading it would drop SQLite's locks: it
    // stays unread, as a file that cannot be read.
    if (core::isShopDatabaseFile(path))
        return file;
    QFile input(path);
    if (input.open(QIODevice::ReadOnly))
        file.bytes = input.readAll();
    return file;
}

} // namespace korvi::importing
