/*
 * Builds proposed backup file names. backupSlug turns the shop name into a short slug using
 * foldAccent and isSlugChar. backupFileName joins that slug with a stamp from backupStamp, and
 * leaves the slug part out when it comes out empty.
 */
#include "core/appinfo/backup_file_name.h"

#include <QHash>

namespace korvi::core {

namespace {

constexpr int kMaxSlugLength = 30;

// Only these accents are folded; others ("ì", "ò" ...) become part of a "-" run.
QChar foldAccent(QChar c)
{
    // The table is built once, on the first call, and reused afterwards.
    static const QHash<QChar, QChar> folds = [] {
        QHash<QChar, QChar> map;
        const auto add = [&map](const QString &accented, char plain) {
            for (QChar a : accented)
                map.insert(a, QLatin1Char(plain));
        };
        add(QStringLiteral("àâäáãå"), 'a');
        add(QStringLiteral("ç"), 'c');
        add(QStringLiteral("èéêë"), 'e');
        add(QStringLiteral("îïí"), 'i');
        add(QStringLiteral("ôöóõ"), 'o');
        add(QStringLiteral("ùûüú"), 'u');
        add(QStringLiteral("ÿ"), 'y');
        add(QStringLiteral("ñ"), 'n');
        return map;
    }();
    // Characters that are not in the table are returned unchanged.
    return folds.value(c, c);
}

bool isSlugChar(QChar c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9');
}

// Lower case, the common French and Spanish accents folded, every other run of
// characters but a-z and 0-9 made one "-", at most 30 characters.
QString backupSlug(const QString &shopName)
{
    // Lower-casing comes before folding, so the table only needs lower-case accents.
    const QString lowered = shopName.trimmed().toLower();
    QString slug;
    slug.reserve(lowered.size());
    bool inRun = false;
    for (QChar c : lowered) {
        const QChar folded = foldAccent(c);
        if (isSlugChar(folded)) {
            slug.append(folded);
            inRun = false;
        } else if (!inRun) {
            slug.append(u'-');
            inRun = true;
        }
    }
    // A run at either end would leave an edge hyphen: "Chez Ali!" gives "chez-ali-", which is
    // trimmed to "chez-ali".
    if (slug.startsWith(u'-'))
        slug.remove(0, 1);
    if (slug.endsWith(u'-'))
        slug.chop(1);
    // A cut at 30 may end just after a hyphen, which is then chopped, leaving 29 characters.
    if (slug.size() > kMaxSlugLength) {
        slug.truncate(kMaxSlugLength);
        if (slug.endsWith(u'-'))
            slug.chop(1);
    }
    return slug;
}

} // namespace

QString backupStamp(const QDateTime &localTime)
{
    return localTime.toString(QStringLiteral("yyyyMMdd-HHmmss"));
}

QString backupFileName(const QString &shopName, const QString &stamp)
{
    const QString slug = backupSlug(shopName);
    // Example: the name "***" gives an empty slug, so the file name is "korvi-sauvegarde-" + stamp
    // + ".json".
    if (slug.isEmpty())
        return QStringLiteral("korvi-sauvegarde-") + stamp + QStringLiteral(".json");
    return QStringLiteral("korvi-") + slug + QStringLiteral("-sauvegarde-") + stamp
           + QStringLiteral(".json");
}

} // namespace korvi::core
