#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

namespace korvi::data {

// What the column mapping is shown of a spreadsheet: each sheet by name, in the
// workbook's order, with some of its rows of cell texts.
using ColumnSample = QList<QPair<QString, QList<QStringList>>>;

} // namespace korvi::data
