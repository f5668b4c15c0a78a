/*
 * Builds the stock page formats from millimetre sizes converted to points. A roll gets a height of
 * 0 and the roll flag set, while the A4 formats get a fixed height.
 */
#include "core/document/page_format.h"

namespace korvi::core::document {

qreal pointsFromMm(qreal millimetres)
{
    // For example, 80 mm gives 80 × 72 / 25.4 ≈ 226.8 points.
    return millimetres * 72.0 / 25.4;
}

PageFormat PageFormat::receiptRoll()
{
    const qreal margin = pointsFromMm(5);
    return PageFormat{QSizeF(pointsFromMm(80), 0), QMarginsF(margin, margin, margin, margin), true};
}

PageFormat PageFormat::a4Portrait(qreal margin)
{
    return PageFormat{QSizeF(pointsFromMm(210), pointsFromMm(297)), QMarginsF(margin, margin, margin, margin), false};
}

PageFormat PageFormat::a4Landscape(qreal margin)
{
    return PageFormat{QSizeF(pointsFromMm(297), pointsFromMm(210)), QMarginsF(margin, margin, margin, margin), false};
}

} // namespace korvi::core::document
