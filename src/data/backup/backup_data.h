#pragma once

#include "data/local/rows/json_conversions.h"

#include <QString>
#include <QStringList>
#include <map>
#include <vector>

namespace korvi::data {

// The checked content of a backup: each table key of the file whose value is a list,
// with the elements of that list that are JSON objects, in file order. Keys of tables
// that a backup does not carry may be present; the restore ignores them.
struct BackupData
{
    std::map<QString, std::vector<Json>> tables;
    // The keys of the backed-up tables that the file does not hold (an older file may
    // lack some), in the order of BackupService::tableKeys(): the restore leaves them
    // empty, so its confirmation names them.
    QStringList missingTables;
};

} // namespace korvi::data
