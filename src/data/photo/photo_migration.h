#pragma once

#include "core/time/clock.h"

#include <QFuture>
#include <QString>

namespace korvi::data {

class AppDatabase;

// Brings the photos that older versions kept under an absolute path into the shop's
// photo folder, and points their products (deleted ones included) at the bare file
// name, marked for synchronisation.
//
// Photo paths reach the device from the cloud too, so a path may name any file: only
// products never synchronised are looked at, only a file that is a picture is taken,
// and the original is copied, never removed.
class PhotoMigration
{
public:
    PhotoMigration(AppDatabase &database, QString photoFolder, core::Clock clock = core::systemClock());

    // The number of photo files copied in. A product whose file is missing, is not a
    // picture or cannot be copied keeps its path; two products with the same old path
    // share one copy.
    QFuture<int> run();

    // A name for `path`'s file that no file in `folder` holds: its base name, else the
    // stem with "-1", "-2", … before the extension ("pic-2.jpg"; ".profile-1").
    static QString freeName(const QString &folder, const QString &path);

private:
    AppDatabase &m_database;
    QString m_folder;
    core::Clock m_clock;
};

} // namespace korvi::data
