/*
 * Composes the name of a dated copy of a shop file, keeping its extension or using ".sqlite" when
 * it has none.
 */
#include "core/appinfo/shop_copy_name.h"

namespace korvi::core {

QString shopCopyFileName(const QString &shopFileName, const QDateTime &localTime, int attempt)
{
    const qsizetype dot = shopFileName.lastIndexOf(u'.');
    // Requiring dot > 0 means a name starting with a dot, such as ".sqlite", counts as having no
    // extension and gets ".sqlite" appended.
    const bool hasExtension = dot > 0;
    const QString base = hasExtension ? shopFileName.left(dot) : shopFileName;
    const QString extension = hasExtension ? shopFileName.mid(dot) : QStringLiteral(".sqlite");
    // Hours as "10h30": a colon is refused in Windows file names.
    QString name = base + QStringLiteral(" copie du ") + localTime.toString(QStringLiteral("yyyy-MM-dd HH'h'mm"));
    // An attempt of 1 or less adds no counter.
    if (attempt > 1)
        name += QStringLiteral(" (%1)").arg(attempt);
    return name + extension;
}

} // namespace korvi::core
