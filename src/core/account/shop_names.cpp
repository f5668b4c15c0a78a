/*
 * Derives a shop's database name and photo folder from its id, and checks ids against an anchored
 * UUID pattern.
 */
#include "core/account/shop_names.h"

#include "core/account/account_state.h"

#include <QRegularExpression>

namespace korvi::core {

QString dbNameForShop(const QString &shopId)
{
    return QString::fromUtf16(kDefaultDbName) + u'-' + shopId;
}

QString photoDirForShop(const QString &shopId)
{
    return QString::fromUtf16(kDefaultPhotoDir) + u'/' + shopId;
}

bool isShopId(const QString &text)
{
    // \A and \z anchor the whole text, so any extra character, a trailing newline included, fails.
    static const QRegularExpression uuid(
        QStringLiteral("\\A[0-9A-Fa-f]{8}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{12}\\z"));
    return uuid.match(text).hasMatch();
}

} // namespace korvi::core
