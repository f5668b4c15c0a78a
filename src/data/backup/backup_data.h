#pragma once

#include "data/local/rows/json_conversions.h"

#include <QString>
#include <map>
#include <vector>

namespace korvi::data {

// The checked content of a backup: each table key of the file whose value is a list,
// with the elements of that list that are JSON objects, in file order. Keys of tables
// that a backup does not carry may be present; the restore ignores them.
struct BackupData
{
    std::map<QString, std::vector<Json>> tables;
};

} // namespace korvi::data
