#include "features/import/import_file_picker.h"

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
    QFile input(path);
    if (input.open(QIODevice::ReadOnly))
        file.bytes = input.readAll();
    return file;
}

} // namespace korvi::importing
