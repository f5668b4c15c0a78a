/*
 * Derives the settings id and the first administrator's id as version 5 UUIDs of a name built from
 * the shop id, so one shop id always yields the same two ids.
 */
#include "data/repositories/settings/initial_shop_ids.h"

#include <QUuid>

namespace korvi::data {

namespace {

// RFC 4122, appendix C: the namespace of names that are URLs.
const QUuid kUrlNamespace(QStringLiteral("6ba7b811-9dad-11d1-80b4-00c04fd430c8"));

QString shopUuid(const QString &shopId, const QString &what)
{
    // The suffix follows the shop id after a slash, so "settings" and "initial-admin" give two
    // different ids for one shop.
    const QString url = QStringLiteral("korvi-plus://shop/") + shopId + QLatin1Char('/') + what;
    return QUuid::createUuidV5(kUrlNamespace, url).toString(QUuid::WithoutBraces);
}

} // namespace

QString initialSettingsId(const QString &shopId)
{
    return shopUuid(shopId, QStringLiteral("settings"));
}

QString initialAdminId(const QString &shopId)
{
    return shopUuid(shopId, QStringLiteral("initial-admin"));
}

} // namespace korvi::data
