#pragma once

#include <nlohmann/json.hpp>

namespace korvi::data {

// One row as the backend sends and takes it: a JSON object whose keys keep their order.
using CloudRow = nlohmann::ordered_json;

} // namespace korvi::data
