#include "core/appinfo/shop_file_name.h"

#include <QRegularExpression>

#include <algorithm>

namespace korvi::core {

bool isShopDatabaseFile(const QString &path)
{
    static const QRegularExpression shopFile(QStringLiteral("\\.sqlite(-wal|-shm|-journal)?$"),
                                             QRegularExpression::CaseInsensitiveOption);
    // The last part of the path, whichever separator it uses.
    const qsizetype slash = std::max(path.lastIndexOf(u'/'), path.lastIndexOf(u'\\'));
    return shopFile.match(path.mid(slash + 1)).hasMatch();
}

} // namespace korvi::core
