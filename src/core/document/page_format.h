#pragma once

#include <QMarginsF>
#include <QSizeF>

namespace korvi::core::document {

// The paper of a document, in points. A roll has no height of its own: its one page
// is as tall as the content plus the margins.
struct PageFormat
{
    QSizeF size;
    QMarginsF margins;
    bool roll = false;

    // 80 mm till paper with 5 mm margins on every side.
    static PageFormat receiptRoll();
    // A4 portrait and landscape with `margin` points on every side.
    static PageFormat a4Portrait(qreal margin);
    static PageFormat a4Landscape(qreal margin);

    // The width left for the content between the side margins.
    qreal contentWidth() const { return size.width() - margins.left() - margins.right(); }
};

// Points in a length of millimetres (72 points to 25.4 mm).
qreal pointsFromMm(qreal millimetres);

} // namespace korvi::core::document
