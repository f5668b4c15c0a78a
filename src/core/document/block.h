#pragma once

#include <QList>
#include <QRectF>

#include <memory>
#include <optional>

class QPainter;

namespace korvi::core::document {

class Block;

// Blocks are immutable once built and may be shared by several parents.
using BlockPtr = std::shared_ptr<const Block>;

// How the paginator may cut a block between pages: a header (may be null) painted
// before the parts and again at the top of every page on which they go on, then the
// parts one after the other.
struct PageBreaks
{
    BlockPtr header;
    QList<BlockPtr> parts;
};

// One element of a document laid out in points (1/72 inch), whatever the device it is
// painted on: its width is given by its parent, its height follows from that width.
class Block
{
public:
    virtual ~Block();

    // The width the block takes when nothing limits it (a text's longest line).
    virtual qreal naturalWidth() const = 0;
    // The height the block takes when laid out `width` wide.
    virtual qreal height(qreal width) const = 0;
    // Paints the block laid out rect.width() wide, from the top left of `rect`.
    virtual void paint(QPainter &painter, const QRectF &rect) const = 0;
    // None for a block that moves to the next page whole (the default).
    virtual std::optional<PageBreaks> pageBreaks() const;
};

} // namespace korvi::core::document
