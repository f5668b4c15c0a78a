/*
 * A table is built from one header row and the body rows. Each row is a self-contained
 * TableRowBlock that holds the same column flex and style. TableBlock adds up the row heights and
 * paints the rows top to bottom. pageBreaks() hands out the header and the rows separately, so a
 * paginator can cut between rows. Every row divides the width by the same flex, so the columns
 * line up across rows.
 */
#include "core/document/table_block.h"

#include <QPainter>

namespace korvi::core::document {

namespace {

// One row of a table: its cells with their padding and the lines around each, so that
// a row painted alone at the top of a page is whole.
class TableRowBlock final : public Block
{
public:
    TableRowBlock(QList<qreal> flex, QList<BlockPtr> cells, const TableStyle &style, bool header)
        : m_flex(std::move(flex))
        , m_cells(std::move(cells))
        , m_style(style)
        , m_header(header)
    {
        // Pads with null cells, or drops extra cells, so each row has exactly one cell per column.
        // A null cell draws nothing and counts only its padding.
        m_cells.resize(m_flex.size());
    }

    qreal naturalWidth() const override
    {
        qreal total = 0;
        for (const BlockPtr &cell : m_cells)
            total += (cell ? cell->naturalWidth() : 0) + horizontalPadding();
        return total;
    }

    qreal height(qreal width) const override
    {
        const QList<qreal> w = widths(width);
        qreal tallest = 0;
        for (qsizetype i = 0; i < m_cells.size(); ++i) {
            if (m_cells.at(i))
                tallest = qMax(tallest, m_cells.at(i)->height(qMax<qreal>(w.at(i) - horizontalPadding(), 0)));
        }
        return tallest + m_style.cellPadding.top() + m_style.cellPadding.bottom();
    }

    void paint(QPainter &painter, const QRectF &rect) const override
    {
        const QList<qreal> w = widths(rect.width());
        // The row rectangle uses the row's own height, not the height of rect, so the border
        // encloses exactly the cells.
        const QRectF row(rect.topLeft(), QSizeF(rect.width(), height(rect.width())));
        if (m_header && m_style.headerBackground.style() != Qt::NoBrush)
            painter.fillRect(row, m_style.headerBackground);
        qreal x = row.left();
        for (qsizetype i = 0; i < m_cells.size(); ++i) {
            const QRectF cell(x, row.top(), w.at(i), row.height());
            if (m_cells.at(i))
                m_cells.at(i)->paint(painter, cell.marginsRemoved(m_style.cellPadding));
            x += w.at(i);
        }
        // Borders are drawn after the content so the lines sit on top of the header background. A
        // width of 0 or less skips them.
        if (m_style.borderWidth <= 0)
            return;
        painter.save();
        QPen pen(m_style.borderColor, m_style.borderWidth);
        pen.setCapStyle(Qt::SquareCap);
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(row);
        x = row.left();
        // Only the inner separators are drawn here, because drawRect already drew the outer edges.
        // n columns therefore get n − 1 lines.
        for (qsizetype i = 0; i + 1 < m_cells.size(); ++i) {
            x += w.at(i);
            painter.drawLine(QPointF(x, row.top()), QPointF(x, row.bottom()));
        }
        painter.restore();
    }

private:
    qreal horizontalPadding() const { return m_style.cellPadding.left() + m_style.cellPadding.right(); }

    // A negative flex counts as 0. With flex 2 and 1 at width 90, the columns get 60 and 30. If
    // every flex is 0, every column is 0 wide.
    QList<qreal> widths(qreal width) const
    {
        qreal flex = 0;
        for (qreal f : m_flex)
            flex += qMax<qreal>(f, 0);
        QList<qreal> result;
        for (qreal f : m_flex)
            result.append(flex > 0 ? qMax<qreal>(width, 0) * qMax<qreal>(f, 0) / flex : 0);
        return result;
    }

    QList<qreal> m_flex;
    QList<BlockPtr> m_cells;
    TableStyle m_style;
    bool m_header;
};

} // namespace

TableBlock::TableBlock(QList<qreal> columnFlex, QList<BlockPtr> header, QList<QList<BlockPtr>> rows,
                       TableStyle style)
    : m_header(std::make_shared<TableRowBlock>(columnFlex, std::move(header), style, true))
{
    m_rows.reserve(rows.size());
    for (QList<BlockPtr> &cells : rows)
        m_rows.append(std::make_shared<TableRowBlock>(columnFlex, std::move(cells), style, false));
}

qreal TableBlock::naturalWidth() const
{
    qreal widest = m_header->naturalWidth();
    for (const BlockPtr &row : m_rows)
        widest = qMax(widest, row->naturalWidth());
    return widest;
}

qreal TableBlock::height(qreal width) const
{
    qreal total = m_header->height(width);
    for (const BlockPtr &row : m_rows)
        total += row->height(width);
    return total;
}

void TableBlock::paint(QPainter &painter, const QRectF &rect) const
{
    qreal y = rect.top();
    // Each row is painted at its own height, and y then advances by that height, which matches the
    // sum that height() returns.
    const auto paintRow = [&](const BlockPtr &row) {
        const qreal h = row->height(rect.width());
        row->paint(painter, QRectF(rect.left(), y, rect.width(), h));
        y += h;
    };
    paintRow(m_header);
    for (const BlockPtr &row : m_rows)
        paintRow(row);
}

std::optional<PageBreaks> TableBlock::pageBreaks() const
{
    return PageBreaks{m_header, m_rows};
}

} // namespace korvi::core::document
