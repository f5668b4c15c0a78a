#pragma once

#include <QString>

#include <optional>

namespace korvi::core::importing {

// The column, counted from 0, of a cell reference: its leading letters (either case)
// read in base 26 with A = 1 ("A" and "C7" give 0 and 2, "AA" 26); 0 for a reference
// that does not begin with a letter. None past the last column (XFD), however many
// letters follow (Spreadsheet::maxColumns).
std::optional<qsizetype> columnOfReference(QStringView reference);

// The text of a cell the workbook stores as a number, in a form that the import's
// number readers take the way the workbook meant it. A stored number always uses "."
// as its decimal point and may carry an exponent ("1.5E-2"), while a typed "2.125"
// reads as two thousand one hundred and twenty-five: the exponent is written out and
// a fraction of exactly three digits gets a fourth, zero, digit ("2.1250"). Any other
// text comes back unchanged.
QString numberCellText(const QString &stored);

} // namespace korvi::core::importing
