#pragma once

#include "core/qr/qr_matrix.h"

#include <QColor>
#include <QPainterPath>
#include <QRectF>

class QPainter;

namespace korvi::core::qr {

// The dark modules of `matrix` as one outline filling `area` (a square; no quiet zone
// is added), square modules and square finder patterns. With `wholeUnits`, every
// module edge falls on a whole unit of `area`, so that a screen draws crisp modules of
// nearly equal size.
QPainterPath qrPath(const QrMatrix &matrix, const QRectF &area, bool wholeUnits = false);

// Fills the dark modules of `matrix` in `color` over `area`; the light ones are left
// as they are. The symbol is one filled outline, so that no reader sees seams between
// neighbouring modules.
void paintQr(QPainter &painter, const QrMatrix &matrix, const QRectF &area, const QColor &color,
             bool wholeUnits = false);

} // namespace korvi::core::qr
