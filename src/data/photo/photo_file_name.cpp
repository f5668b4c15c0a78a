#include "data/photo/photo_file_name.h"

#include "core/appinfo/shop_file_name.h"

#include <QDir>
#include <QRegularExpression>

namespace korvi::data {

namespace {
bool hasSeparator(const QString &value)
{
    return value.contains(u'/') || value.contains(u'\\');
}
} // namespace

bool isPhotoFileName(const QString &value)
{
    return !hasSeparator(value) && value != u"." && value != u"..";
}

std::optional<QString> resolvePhotoPath(const QString &value, const std::optional<QString> &folder)
{
    const QString trimmed = value.trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;
    if (hasSeparator(trimmed)) {
        // A stored value comes back from the cloud too: it may name a file of this
        // device, never climb out of a folder or reach a network share.
        if (trimmed.startsWith(QStringLiteral("//")) || trimmed.startsWith(QStringLiteral("\\\\")))
            return std::nullopt;
        static const QRegularExpression separators(QStringLiteral("[/\\\\]"));
        if (trimmed.split(separators).contains(QStringLiteral("..")))
            return std::nullopt;
        // Nor the shop's own database: reading it as a picture would drop SQLite's locks.
        if (core::isShopDatabaseFile(trimmed))
            return std::nullopt;
        return trimmed;
    }
    if (!isPhotoFileName(trimmed) || !folder || folder->isEmpty())
        return std::nullopt;
    return QDir::toNativeSeparators(QDir(*folder).filePath(trimmed));
}

QString newPhotoFileName(qint64 epochMs, const QString &extension)
{
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9]{1,10}$"));
    const QString safeExtension = plain.match(extension).hasMatch() ? extension : QStringLiteral("jpg");
    return QStringLiteral("product_") + QString::number(epochMs) + u'.' + safeExtension;
}

} // namespace korvi::data
