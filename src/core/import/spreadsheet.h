#pragma once

#include "core/import/sheet.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

namespace korvi::core::importing {

// Sheets by name, in the file's order, each with some of its rows of cell texts (every
// row of a sheet as wide as the sheet): what the column mapping is shown of a file.
using SheetSample = QList<QPair<QString, QList<QStringList>>>;

// The sheets of a file chosen for an import, in the file's order, each a grid of cell
// texts. The reader gives at least one sheet, each with some content.
class Spreadsheet
{
public:
    // The widest sheet read: columns A to XFD, the workbook format's own limit, which
    // also bounds a CSV line (a wider file is unreadable).
    static constexpr qsizetype maxColumns = 16384;
    // How much of the file the column mapping is shown.
    static constexpr qsizetype sampleSheets = 5;
    static constexpr qsizetype sampleRows = 15;

    Spreadsheet() = default;

    const QList<Sheet> &sheets() const { return m_sheets; }
    bool isEmpty() const { return m_sheets.isEmpty(); }
    // The sheet of that name, or null.
    const Sheet *sheetNamed(const QString &name) const;

    // Adds `sheet` after the others; one that bears the name of an earlier sheet
    // takes that sheet's place instead.
    void put(Sheet sheet);

    // The rows of every sheet, empty rows included.
    qsizetype totalRows() const;
    // The first sampleSheets sheets, each cut to its first sampleRows rows, every cell
    // of those rows included.
    SheetSample sampleForAi() const;

private:
    QList<Sheet> m_sheets;
};

} // namespace korvi::core::importing
