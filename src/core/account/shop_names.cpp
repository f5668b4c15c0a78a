#include "core/account/shop_names.h"

#include "core/account/account_state.h"

namespace korvi::core {

QString dbNameForShop(const QString &shopId)
{
    return QString::fromUtf16(kDefaultDbName) + u'-' + shopId;
}

QString photoDirForShop(const QString &shopId)
{
    return QString::fromUtf16(kDefaultPhotoDir) + u'/' + shopId;
}

} // namespace korvi::core
