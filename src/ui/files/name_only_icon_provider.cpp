#include "ui/files/name_only_icon_provider.h"

#include "l10n/app_localizations.h"

#include <QFileInfo>
#include <QIcon>
#include <QMimeDatabase>
#include <QMimeType>

namespace korvi::ui {

namespace {

// The type the name gives: an extension match only, which reads nothing from the disk.
QMimeType mimeTypeByName(const QFileInfo &info)
{
    return QMimeDatabase().mimeTypeForFile(info.fileName(), QMimeDatabase::MatchExtension);
}

} // namespace

QIcon NameOnlyIconProvider::icon(IconType type) const
{
    return QAbstractFileIconProvider::icon(type);
}

QIcon NameOnlyIconProvider::icon(const QFileInfo &info) const
{
    // A folder, a drive or a link is known from the listing; the base class reads
    // content only to type a plain file.
    if (!info.isFile())
        return QAbstractFileIconProvider::icon(info);
    const QMimeType mime = mimeTypeByName(info);
    const QIcon fallback = icon(File);
    if (!mime.isValid() || mime.isDefault())
        return fallback;
    return QIcon::fromTheme(mime.iconName(), QIcon::fromTheme(mime.genericIconName(), fallback));
}

QString NameOnlyIconProvider::type(const QFileInfo &info) const
{
    // The base class names what is not a file in English whatever the language, Qt's
    // translations lacking those words: the program names them itself. The names of
    // file types come in the default locale's language.
    const l10n::AppLocalizations &texts = l10n::AppLocalizations::of();
    if (info.isFile()) {
        const QMimeType mime = mimeTypeByName(info);
        return mime.comment().isEmpty() ? mime.name() : mime.comment();
    }
    if (info.isDir())
        return info.isRoot() ? texts.fileTypeDrive() : texts.fileTypeFolder();
    if (info.isSymLink())
        return texts.fileTypeShortcut();
    return texts.fileTypeUnknown();
}

NameOnlyIconProvider &NameOnlyIconProvider::instance()
{
    // Never destroyed: a file model still listing at exit may ask it after statics go.
    static NameOnlyIconProvider *const provider = new NameOnlyIconProvider;
    return *provider;
}

} // namespace korvi::ui
