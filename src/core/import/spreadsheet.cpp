/*
 * Holds the sheets of one file in order and serves lookups by name, along with a bounded sample of
 * the sheets for the column mapping.
 */
#include "core/import/spreadsheet.h"

#include <algorithm>

namespace korvi::core::importing {

const Sheet *Spreadsheet::sheetNamed(const QString &name) const
{
    const auto found = std::find_if(m_sheets.begin(), m_sheets.end(),
                                    [&name](const Sheet &sheet) { return sheet.name() == name; });
    // The pointer points into m_sheets, so a later put that appends may invalidate it.
    return found == m_sheets.end() ? nullptr : &*found;
}

void Spreadsheet::put(Sheet sheet)
{
    const auto found = std::find_if(m_sheets.begin(), m_sheets.end(),
                                    [&sheet](const Sheet &held) { return held.name() == sheet.name(); });
    // Replacing in place keeps names unique and keeps the earlier sheet's position.
    if (found != m_sheets.end())
        *found = std::move(sheet);
    else
        m_sheets.append(std::move(sheet));
}

qsizetype Spreadsheet::totalRows() const
{
    qsizetype total = 0;
    for (const Sheet &sheet : m_sheets)
        total += sheet.rowCount();
    return total;
}

SheetSample Spreadsheet::sampleForAi() const
{
    SheetSample sample;
    for (const Sheet &sheet : m_sheets) {
        // Example: eight sheets give five entries. A sheet of three rows contributes three
        // full-width rows; longer sheets are cut at sampleRows, 15.
        if (sample.size() == sampleSheets)
            break;
        QList<QStringList> rows;
        const qsizetype count = std::min(sheet.rowCount(), sampleRows);
        for (qsizetype index = 0; index < count; ++index)
            rows.append(sheet.row(index));
        sample.append({sheet.name(), rows});
    }
    return sample;
}

} // namespace korvi::core::importing
