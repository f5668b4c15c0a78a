#pragma once

#include "core/document/block.h"
#include "core/document/document.h"
#include "core/export/document_theme.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace korvi::core::exporting {

// One column of a lined table: its heading, its width in points (none: it shares
// what the fixed columns leave with the other such columns) and where its texts sit.
struct LinedColumn
{
    QString header;
    std::optional<qreal> width;
    Qt::Alignment alignment = Qt::AlignLeft;
};

// The tables of the A4 exports: every cell one line of text, cut when longer (a
// heading wraps instead); a bold heading row with a black line under it, then rows with a thin grey line under each.
// Each row is its own block, so that a long table flows over pages between rows.
class LinedTable
{
public:
    LinedTable(QList<LinedColumn> columns, DocumentTheme theme, qreal fontSize);

    // Bold headings with 4 pt above and below and a black line of 0.8 pt under them.
    document::BlockPtr headerRow() const;
    // One record, regular, with 2.5 pt above and below and a grey line of 0.3 pt under
    // it. Missing cells are empty.
    document::BlockPtr row(const QStringList &cells) const;
    // The page header of a document whose first page shows the heading row under its
    // opening block: nothing on page 1, the heading row and 6 pt on every later page.
    document::PageBand headerFromSecondPage() const;

private:
    document::BlockPtr cells(const QStringList &texts, bool heading) const;

    QList<LinedColumn> m_columns;
    DocumentTheme m_theme;
    qreal m_fontSize;
};

// The grey of the lines between table rows.
QColor tableLineGrey();

} // namespace korvi::core::exporting
