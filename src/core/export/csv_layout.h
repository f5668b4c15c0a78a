#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace korvi::core::exporting {

// A cell as written between the separators: inside double quotes, its own double
// quotes doubled, when it holds a ";", a double quote, a line feed or a carriage
// return; unchanged otherwise.
QString csvCell(const QString &text);

// A cell of free text (a name, a reason, a heading) made safe for spreadsheets: one
// that starts with "=", "+", "-", "@", a tab or a carriage return gets a leading "'",
// so that it is shown as text instead of being run as a formula. Number cells are
// written without it.
QString csvFreeText(const QString &text);

// The cells joined by ";" and ended by "\r\n", each through csvCell.
QString csvLine(const QStringList &cells);

// A whole CSV text: U+FEFF (the UTF-8 byte-order mark once written), the header line
// (its cells taken as free text), then one line per record in order.
QString csvText(const QStringList &header, const QList<QStringList> &records);

} // namespace korvi::core::exporting
