/*
 * Default Block behaviour: a block moves to the next page whole.
 */
#include "core/document/block.h"

namespace korvi::core::document {

Block::~Block() = default;

std::optional<PageBreaks> Block::pageBreaks() const
{
    return std::nullopt;
}

} // namespace korvi::core::document
