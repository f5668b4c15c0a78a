/*
 * Negative sizes are clamped to 0, so a space never takes room away from its row or column.
 */
#include "core/document/space_block.h"

namespace korvi::core::document {

SpaceBlock::SpaceBlock(qreal width, qreal height)
    : m_width(qMax<qreal>(width, 0))
    , m_height(qMax<qreal>(height, 0))
{
}

} // namespace korvi::core::document
