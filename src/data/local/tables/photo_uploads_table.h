#pragma once

#include "data/local/rows/table.h"

#include <QDateTime>
#include <QString>
#include <optional>

namespace korvi::data {

class PhotoUploadsTable;

// One product photo already uploaded to the photo storage.
// Table `photo_uploads`.
struct PhotoUploadRow
{
    using Table = PhotoUploadsTable;
    QString name;
    QDateTime uploadedAt;
};

// Values of an insert or of a partial update of `photo_uploads`: absent values are not written.
struct PhotoUploadsCompanion
{
    using Table = PhotoUploadsTable;
    Value<QString> name;
    Value<QDateTime> uploadedAt;
    Value<qint64> rowid;

    // The required values present, every other value absent.
    static PhotoUploadsCompanion insert(QString name);
};

class PhotoUploadsTable : public Table<PhotoUploadsTable, PhotoUploadRow, PhotoUploadsCompanion>
{
public:
    static const TableInfo &info();
};

} // namespace korvi::data
