#include "data/local/tables/shop_schema.h"

namespace korvi::data {

SchemaDefinition shopSchema()
{
    // The tables and their upgrade steps are filled in with the table definitions.
    SchemaDefinition schema;
    schema.version = 25;
    schema.create = [](SqlConnection &) {};
    schema.upgrade = [](SqlConnection &, int) {};
    return schema;
}

} // namespace korvi::data
