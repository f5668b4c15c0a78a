#include "ui/files/name_only_icon_provider.h"

#include "l10n/app_localizations.h"

#include <QApplication>
#include <QFileInfo>
#include <QIcon>
#include <QStyle>
#include <QMimeDatabase>
#include <QMimeType>

namespace korvi::ui {

namespace {

// The type the name gives: an extension match only, which reads nothing from the disk.
QMimeType mimeTypeByName(const QFileInfo &info)
{
    return QMimeDatabase().mimeTypeForFile(info.fileName(), QMimeDatabase::MatchExtension);
}

// The theme's icon when it has one, else the stand-in.
QIcon themedOr(const QIcon &themed, const QIcon &standIn)
{
    return themed.isNull() ? standIn : themed;
}

} // namespace

NameOnlyIconProvider::NameOnlyIconProvider()
{
    // A program without widgets has no style to draw with: the theme's icons alone.
    if (!qobject_cast<QApplication *>(QCoreApplication::instance()))
        return;
    const QStyle *style = QApplication::style();
    m_icons[Computer] = style->standardIcon(QStyle::SP_ComputerIcon);
    m_icons[Desktop] = style->standardIcon(QStyle::SP_DesktopIcon);
    m_icons[Trashcan] = style->standardIcon(QStyle::SP_TrashIcon);
    m_icons[Network] = style->standardIcon(QStyle::SP_DriveNetIcon);
    m_icons[Drive] = style->standardIcon(QStyle::SP_DriveHDIcon);
    m_icons[Folder] = style->standardIcon(QStyle::SP_DirIcon);
    m_icons[File] = style->standardIcon(QStyle::SP_FileIcon);
    m_fileLink = style->standardIcon(QStyle::SP_FileLinkIcon);
    m_folderLink = style->standardIcon(QStyle::SP_DirLinkIcon);
}

QIcon NameOnlyIconProvider::icon(IconType type) const
{
    return themedOr(QAbstractFileIconProvider::icon(type), m_icons[type]);
}

QIcon NameOnlyIconProvider::icon(const QFileInfo &info) const
{
    // A folder, a drive or a link is known from the listing; the base class reads
    // content only to type a plain file.
    if (!info.isFile()) {
        const QIcon themed = QAbstractFileIconProvider::icon(info);
        if (info.isRoot())
            return themedOr(themed, m_icons[Drive]);
        if (info.isDir())
            return themedOr(themed, info.isSymLink() ? m_folderLink : m_icons[Folder]);
        return themedOr(themed, info.isSymLink() ? m_fileLink : m_icons[File]);
    }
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
