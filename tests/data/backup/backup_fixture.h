#pragma once

#include "data/backup/backup_service.h"
#include "data/local/rows/json_conversions.h"
#include "support/shop_db.h"

#include <QDateTime>
#include <QString>
#include <functional>

namespace korvi::test {

// The moment of every export in these tests.
QDateTime exportMoment();

// A shop database filled by `seedShop`, its backup service with a fixed clock.
class BackupFixture
{
public:
    BackupFixture();

    data::AppDatabase &db() { return m_shop.db(); }
    data::BackupService &service() { return m_service; }

    // Runs `fn` on the database worker and waits for it.
    void write(const std::function<void(data::SqlConnection &)> &fn);
    // Every row of every table of the file, the five outside the backup included, with
    // the row ids: equal texts mean an untouched shop.
    QString fullState();

    QString exportText();
    data::Json exportJson();

private:
    TempShopDatabase m_shop;
    data::BackupService m_service;
};

// Fills every table of the shop: for each of the twelve backed-up tables a row with every
// column set and a row with every column that may be empty left empty (deleted rows,
// synchronised and not); an active administrator; an open cash session with a cash
// movement, a parked cart, a synchronisation cursor and an uploaded photo.
void seedShop(data::SqlConnection &connection);

} // namespace korvi::test
