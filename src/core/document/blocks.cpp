/*
 * Builders that each wrap one block constructor in std::make_shared and return it as a pointer to
 * a const Block, so one result can sit in several parents.
 */
#include "core/document/blocks.h"

namespace korvi::core::document {

BlockPtr text(const QString &text, const TextStyle &style)
{
    return std::make_shared<TextBlock>(text, style);
}

BlockPtr vspace(qreal height)
{
    return std::make_shared<SpaceBlock>(0, height);
}

BlockPtr hspace(qreal width)
{
    return std::make_shared<SpaceBlock>(width, 0);
}

BlockPtr rule(qreal thickness, const QColor &color)
{
    return std::make_shared<RuleBlock>(thickness, color);
}

BlockPtr padded(BlockPtr child, qreal top, qreal bottom)
{
    // Only the top and bottom margins are set; left and right stay 0, so the child keeps the full
    // width it is given.
    return padded(std::move(child), QMarginsF(0, top, 0, bottom));
}

BlockPtr padded(BlockPtr child, const QMarginsF &margins)
{
    return std::make_shared<PaddingBlock>(std::move(child), margins);
}

BlockPtr column(QList<BlockPtr> children)
{
    return std::make_shared<ColumnBlock>(std::move(children));
}

BlockPtr row(QList<RowItem> items, RowAlign align)
{
    // Without an explicit alignment, items align to the top, through the header's default
    // argument.
    return std::make_shared<RowBlock>(std::move(items), align);
}

BlockPtr box(BlockPtr child, const BoxStyle &style)
{
    return std::make_shared<BoxBlock>(std::move(child), style);
}

BlockPtr table(QList<qreal> columnFlex, QList<BlockPtr> header, QList<QList<BlockPtr>> rows, const TableStyle &style)
{
    return std::make_shared<TableBlock>(std::move(columnFlex), std::move(header), std::move(rows), style);
}

} // namespace korvi::core::document
