#pragma once

#include "data/local/sql/schema_definition.h"

namespace korvi::data {

// The schema of a shop database: its tables, version and upgrade steps.
SchemaDefinition shopSchema();

} // namespace korvi::data
