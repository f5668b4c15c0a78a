#pragma once

#include "core/document/block.h"

#include <QBrush>
#include <QColor>
#include <QMarginsF>

namespace korvi::core::document {

struct TableStyle
{
    // Lines around every cell; 0 draws none.
    qreal borderWidth = 0.5;
    QColor borderColor = Qt::black;
    QMarginsF cellPadding = QMarginsF(4, 3, 4, 3);
    QBrush headerBackground = QBrush(Qt::NoBrush);
};

// A table whose columns share the width by flex. A paginated document cuts it
// between rows and repeats its header row at the top of each page it goes on to.
class TableBlock final : public Block
{
public:
    // Rows with fewer cells than columns leave the last columns empty; extra cells
    // are dropped.
    TableBlock(QList<qreal> columnFlex, QList<BlockPtr> header, QList<QList<BlockPtr>> rows,
               TableStyle style = {});

    qreal naturalWidth() const override;
    qreal height(qreal width) const override;
    void paint(QPainter &painter, const QRectF &rect) const override;
    std::optional<PageBreaks> pageBreaks() const override;

private:
    BlockPtr m_header;
    QList<BlockPtr> m_rows;
};

} // namespace korvi::core::document
