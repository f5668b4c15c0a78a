#include "data/photo/photo_migration.h"

#include "data/local/app_database.h"
#include "data/local/tables/products_table.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QImageReader>

namespace korvi::data {

namespace {

bool isBareName(const QString &path)
{
    return !path.contains(u'/') && !path.contains(u'\\');
}

void pointProduct(SqlConnection &connection, const QString &productId, const QString &name, const QDateTime &now)
{
    ProductsCompanion change;
    change.photoPath = std::optional<QString>(name);
    change.updatedAt = now;
    change.isSynced = false;
    ProductsTable::update(connection, change, QStringLiteral("\"id\" = ?"), {productId});
}

// The real place of a folder (links followed), empty when there is none.
QString realFolder(const QString &folder)
{
    const QFileInfo info(folder);
    return info.isDir() ? info.canonicalFilePath() : QString();
}

} // namespace

PhotoMigration::PhotoMigration(AppDatabase &database, QString photoFolder, QString photoRoot, core::Clock clock)
    : m_database(database)
    , m_folder(std::move(photoFolder))
    , m_root(std::move(photoRoot))
    , m_clock(std::move(clock))
{
}

QString PhotoMigration::freeName(const QString &folder, const QString &path)
{
    QString base = path.mid(path.lastIndexOf(u'/') + 1);
    base = base.mid(base.lastIndexOf(u'\\') + 1);
    const QDir dir(folder);
    if (!QFileInfo::exists(dir.filePath(base)))
        return base;
    const qsizetype dot = base.lastIndexOf(u'.');
    const QString stem = dot > 0 ? base.left(dot) : base;
    const QString extension = dot > 0 ? base.mid(dot) : QString();
    for (int n = 1;; ++n) {
        const QString candidate = stem + u'-' + QString::number(n) + extension;
        if (!QFileInfo::exists(dir.filePath(candidate)))
            return candidate;
    }
}

QFuture<int> PhotoMigration::run()
{
    // One job on the database's worker: photos to move are rare (older installations
    // only), and reading, copying and pointing together keeps every step in order.
    return m_database.run([folder = m_folder, root = m_root, clock = m_clock](SqlConnection &connection) {
        const QList<Product> products = ProductsTable::select(
            connection,
            // A path that came with a pulled row is another device's path: once the shop
            // has received products, none of its rows can be told apart from them.
            QStringLiteral("\"photo_path\" IS NOT NULL AND \"is_synced\" = 0 AND NOT EXISTS ("
                           "SELECT 1 FROM \"sync_state\" WHERE \"entity\" = 'products' AND \"cursor\" IS NOT NULL)"),
            {}, QStringLiteral("\"rowid\" ASC"));
        const QString realShopFolder = realFolder(folder);
        const QString realRoot = realFolder(root);
        if (realShopFolder.isEmpty())
            return 0;
        QHash<QString, QString> moved; // old path → new name
        int count = 0;
        for (const Product &product : products) {
            const QString path = product.photoPath.value_or(QString()).trimmed();
            if (path.isEmpty() || isBareName(path))
                continue;
            if (const auto known = moved.constFind(path); known != moved.constEnd()) {
                pointProduct(connection, product.id, *known, clock());
                continue;
            }
            const QFileInfo file(path);
            if (!file.isFile())
                continue;
            const QString real = file.canonicalFilePath();
            const QString realParent = QFileInfo(real).absolutePath();
            const bool inShopFolder = realParent == realShopFolder;
            const bool inPhotoFolders = !realRoot.isEmpty() && real.startsWith(realRoot + u'/');
            if ((!inShopFolder && !inPhotoFolders) || QImageReader::imageFormat(real).isEmpty())
                continue;
            QString name;
            if (inShopFolder) {
                name = QFileInfo(real).fileName(); // already in place: only the product changes
            } else {
                name = freeName(folder, path);
                if (!QFile::copy(real, QDir(folder).filePath(name)))
                    continue;
            }
            try {
                pointProduct(connection, product.id, name, clock());
            } catch (const std::exception &) {
                continue; // the copy stays; the next start points the product again
            }
            moved.insert(path, name);
            ++count;
        }
        return count;
    });
}

} // namespace korvi::data
