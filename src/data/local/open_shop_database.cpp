#include "data/local/open_shop_database.h"

#include "data/local/tables/shop_schema.h"

#include <QDir>
#include <QStandardPaths>
#include <stdexcept>

namespace korvi::data {

namespace {

// Shop names are made of a shop id that comes from the cloud; a separator in it would
// put the file outside the documents folder.
bool staysInFolder(const QString &name)
{
    return !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\')) && !name.contains(QChar(0));
}

} // namespace

QString shopDatabasePath(const QString &name)
{
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (documents.isEmpty())
        return {};
    return QDir(documents).filePath(name + QStringLiteral(".sqlite"));
}

std::unique_ptr<DatabaseWorker> openShopDatabase(const QString &name)
{
    if (!staysInFolder(name)) {
        return std::make_unique<DatabaseWorker>(std::make_exception_ptr(
            std::invalid_argument("Invalid database name: " + name.toStdString())));
    }
    const QString path = shopDatabasePath(name);
    if (path.isEmpty()) {
        return std::make_unique<DatabaseWorker>(
            std::make_exception_ptr(std::runtime_error("Unable to get application documents directory")));
    }
    return std::make_unique<DatabaseWorker>(path, shopSchema());
}

} // namespace korvi::data
