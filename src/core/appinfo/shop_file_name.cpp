/*
 * Decides whether a path must be refused as a shop database file: the name pattern is checked
 * first, then OpenShopFiles is asked. refuseShopDatabaseFile turns a positive answer into a coded
 * error.
 */
#include "core/appinfo/shop_file_name.h"

#include "core/appinfo/open_shop_files.h"
#include "core/error/coded_error.h"

#include <QRegularExpression>

#include <algorithm>

namespace korvi::core {

namespace {

bool hasShopDatabaseFileName(const QString &path)
{
    // The pattern is anchored only at the end: "shop.sqlite-wal" matches, while "shop.sqlite.bak"
    // does not.
    static const QRegularExpression shopFile(QStringLiteral("\\.sqlite(-wal|-shm|-journal)?$"),
                                             QRegularExpression::CaseInsensitiveOption);
    // The last part of the path, whichever separator it uses.
    const qsizetype slash = std::max(path.lastIndexOf(u'/'), path.lastIndexOf(u'\\'));
    return shopFile.match(path.mid(slash + 1)).hasMatch();
}

} // namespace

bool isShopDatabaseFile(const QString &path)
{
    // The name test runs first; the file system is consulted only when the name alone does not
    // match.
    return hasShopDatabaseFileName(path) || OpenShopFiles::contains(path);
}

void refuseShopDatabaseFile(const QString &path)
{
    if (isShopDatabaseFile(path))
        throw CodedFailure<std::runtime_error>(ErrorCode::shopFileRefused,
                                               QStringLiteral("a shop database file is not read or written as a "
                                                              "plain file: ")
                                                   + path);
}

} // namespace korvi::core
