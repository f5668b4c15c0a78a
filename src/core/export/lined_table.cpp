#include "core/export/lined_table.h"

#include "core/document/blocks.h"
#include "core/export/one_line_text_block.h"

namespace korvi::core::exporting {

namespace doc = korvi::core::document;

namespace {

// Room kept at each side of a cell so that a right-aligned number never touches the
// text of the next column.
constexpr qreal kCellSidePadding = 3;

} // namespace

LinedTable::LinedTable(QList<LinedColumn> columns, DocumentTheme theme, qreal fontSize)
    : m_columns(std::move(columns))
    , m_theme(std::move(theme))
    , m_fontSize(fontSize)
{
}

doc::BlockPtr LinedTable::cells(const QStringList &texts, bool heading) const
{
    QList<doc::RowItem> items;
    for (qsizetype i = 0; i < m_columns.size(); ++i) {
        const LinedColumn &column = m_columns.at(i);
        // A heading cut short would no longer say what its column holds: it wraps
        // instead, the headings sharing their last line.
        const doc::TextStyle style = m_theme.style(m_fontSize, heading, Qt::black, column.alignment);
        const doc::BlockPtr text = heading ? doc::text(texts.value(i), style)
                                           : std::make_shared<OneLineTextBlock>(texts.value(i), style);
        doc::BlockPtr cell = doc::padded(text, QMarginsF(kCellSidePadding, 0, kCellSidePadding, 0));
        if (column.width)
            items.append(doc::RowItem{fixedWidth(cell, *column.width), 0});
        else
            items.append(doc::RowItem{cell, 1});
    }
    return doc::row(items, heading ? doc::RowAlign::Bottom : doc::RowAlign::Top);
}

doc::BlockPtr LinedTable::headerRow() const
{
    QStringList headers;
    for (const LinedColumn &column : m_columns)
        headers.append(column.header);
    return doc::column({doc::padded(cells(headers, true), 4, 4), doc::rule(0.8, Qt::black)});
}

doc::BlockPtr LinedTable::row(const QStringList &texts) const
{
    return doc::column({doc::padded(cells(texts, false), 2.5, 2.5), doc::rule(0.3, tableLineGrey())});
}

doc::PageBand LinedTable::headerFromSecondPage() const
{
    const doc::BlockPtr header = doc::column({headerRow(), doc::vspace(6)});
    return [header](int page, int) { return page > 1 ? header : nullptr; };
}

QColor tableLineGrey()
{
    return QColor(189, 189, 189);
}

} // namespace korvi::core::exporting
