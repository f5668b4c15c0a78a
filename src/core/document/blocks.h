#pragma once

#include "core/document/box_block.h"
#include "core/document/column_block.h"
#include "core/document/padding_block.h"
#include "core/document/row_block.h"
#include "core/document/rule_block.h"
#include "core/document/space_block.h"
#include "core/document/table_block.h"
#include "core/document/text_block.h"

// Short builders so that a document reads as the list of what it shows.
namespace korvi::core::document {

BlockPtr text(const QString &text, const TextStyle &style);
// Empty room `height` points tall (in a column).
BlockPtr vspace(qreal height);
// Empty room `width` points wide (in a row).
BlockPtr hspace(qreal width);
BlockPtr rule(qreal thickness, const QColor &color = Qt::black);
BlockPtr padded(BlockPtr child, qreal top, qreal bottom);
BlockPtr padded(BlockPtr child, const QMarginsF &margins);
BlockPtr column(QList<BlockPtr> children);
BlockPtr row(QList<RowItem> items, RowAlign align = RowAlign::Top);
BlockPtr box(BlockPtr child, const BoxStyle &style);
BlockPtr table(QList<qreal> columnFlex, QList<BlockPtr> header, QList<QList<BlockPtr>> rows,
               const TableStyle &style = {});

} // namespace korvi::core::document
