/*
 * Maps photo_uploads, keyed by the photo name, to its two columns; an insert needs only the name.
 */
#include "data/local/tables/photo_uploads_table.h"

namespace korvi::data {

PhotoUploadsCompanion PhotoUploadsCompanion::insert(QString name)
{
    PhotoUploadsCompanion companion;
    companion.name = std::move(name);
    return companion;
}

const TableInfo &PhotoUploadsTable::info()
{
    // It has no synced-row columns, but the companion's rowid member is wired in through
    // withCompanionRowid; uploaded_at is declared defaultNow.
    static const TableInfo table = withCompanionRowid<PhotoUploadsCompanion>(makeTableInfo(
        QStringLiteral("photo_uploads"), QStringLiteral("PhotoUploadRow"), QStringLiteral("PhotoUploadsCompanion"),
        {
            column<&PhotoUploadRow::name, &PhotoUploadsCompanion::name>(QStringLiteral("name")),
            column<&PhotoUploadRow::uploadedAt, &PhotoUploadsCompanion::uploadedAt>(QStringLiteral("uploaded_at")).defaultNow(),
        },
        QStringLiteral("name")));
    return table;
}

} // namespace korvi::data
