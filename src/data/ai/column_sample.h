#pragma once

#include "core/import/spreadsheet.h"

namespace korvi::data {

// What the column mapping is shown of a spreadsheet: each sheet by name, in the
// workbook's order, with some of its rows of cell texts.
using ColumnSample = core::importing::SheetSample;

} // namespace korvi::data
