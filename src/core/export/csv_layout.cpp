/*
 * Builds semicolon-separated CSV text. csvText starts with a byte-order mark and the header line,
 * whose titles pass through csvFreeText, then appends each record through csvLine, which quotes
 * cells through csvCell. Record cells are not passed through csvFreeText here, so callers apply it
 * to their free-text cells themselves.
 */
#include "core/export/csv_layout.h"

namespace korvi::core::exporting {

QString csvCell(const QString &text)
{
    const bool quoted = text.contains(u';') || text.contains(u'"') || text.contains(u'\n') || text.contains(u'\r');
    if (!quoted)
        return text;
    QString doubled = text;
    // Quotes are doubled before the cell is wrapped, so an inner quote cannot end the cell: a"b
    // becomes "a""b".
    doubled.replace(u'"', QStringLiteral("\"\""));
    return u'"' + doubled + u'"';
}

QString csvFreeText(const QString &text)
{
    static const QString formulaStarts = QStringLiteral("=+-@\t\r");
    if (!text.isEmpty() && formulaStarts.contains(text.front()))
        return u'\'' + text;
    return text;
}

QString csvLine(const QStringList &cells)
{
    QStringList written;
    written.reserve(cells.size());
    for (const QString &cell : cells)
        written.append(csvCell(cell));
    return written.join(u';') + QStringLiteral("\r\n");
}

QString csvText(const QStringList &header, const QList<QStringList> &records)
{
    QStringList safeHeader;
    for (const QString &title : header)
        safeHeader.append(csvFreeText(title));
    QString text = QChar(0xFEFF) + csvLine(safeHeader);
    for (const QStringList &record : records)
        text += csvLine(record);
    return text;
}

} // namespace korvi::core::exporting
