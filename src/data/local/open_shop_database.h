#pragma once

#include "data/local/database_worker.h"

#include <QString>
#include <memory>

namespace korvi::data {

// The worker of the shop database `name`: the file `name` + ".sqlite" in the user's
// documents folder, brought to the shop schema before its first statement. Returns at
// once and never throws: when there is no documents folder, or the name would leave
// that folder, every statement fails with that error and nothing is created.
std::unique_ptr<DatabaseWorker> openShopDatabase(const QString &name);

// The file of the shop database `name`, or an empty text when the platform gives no
// documents folder.
QString shopDatabasePath(const QString &name);

} // namespace korvi::data
