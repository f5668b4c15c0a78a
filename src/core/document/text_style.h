#pragma once

#include <QColor>
#include <QFont>

namespace korvi::core::document {

// How a text block draws its text. The font's point size is its size on the page.
struct TextStyle
{
    QFont font;
    QColor color = Qt::black;
    // Only the horizontal part is used: left, centre or right within the block.
    Qt::Alignment alignment = Qt::AlignLeft;
    // One line only, its font scaled down until it fits the width it is given.
    bool shrinkToFit = false;
    // At most this many lines; the text beyond them is cut. 0 for no limit.
    int maxLines = 0;
};

} // namespace korvi::core::document
