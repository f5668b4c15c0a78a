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
// Photo paths reach the device from the cloud too, so a path may name any file. Only
// products never synchronised are looked at (not sent since their last change, in a
// shop that never received products from the cloud), and only a picture that lies in
// the program's own photo folders (`photoRoot`, "photos" and the shops' folders in
// it) is taken. A picture already in the shop's folder is only pointed at; one from
// another of those folders is copied in and the original kept, since a product of
// another shop of the device may still show it. Nothing is ever deleted.
class PhotoMigration
{
public:
    PhotoMigration(AppDatabase &database, QString photoFolder, QString photoRoot,
                   core::Clock clock = core::systemClock());

    // The number of photo files brought in. A product whose file is missing, is not a
    // picture, lies elsewhere or cannot be copied keeps its path; two products with the
    // same old path share one copy.
    QFuture<int> run();

    // A name for `path`'s file that no file in `folder` holds: its base name, else the
    // stem with "-1", "-2", … before the extension ("pic-2.jpg"; ".profile-1").
    static QString freeName(const QString &folder, const QString &path);

private:
    AppDatabase &m_database;
    QString m_folder;
    QString m_root;
    core::Clock m_clock;
};

} // namespace korvi::data
