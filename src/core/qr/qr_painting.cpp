/*
 * Turns a QrMatrix into one painter path made of one rectangle per horizontal run of dark modules,
 * then fills that path, so neighbouring dark modules form a single shape.
 */
#include "core/qr/qr_painting.h"

#include <QPainter>

#include <cmath>

namespace korvi::core::qr {

QPainterPath qrPath(const QrMatrix &matrix, const QRectF &area, bool wholeUnits)
{
    const int n = matrix.size();
    const auto edge = [&](qreal origin, qreal extent, int index) {
        // Each edge is computed from its index rather than by adding a module width, so rounding
        // errors never accumulate. Example: with n = 21 over 100 units, index 1 gives 4.76,
        // rounded to 5, and index 2 gives 9.52, rounded to 10.
        const qreal at = origin + extent * index / n;
        return wholeUnits ? std::round(at) : at;
    };
    QPainterPath path;
    path.setFillRule(Qt::WindingFill);
    for (int y = 0; y < n; ++y) {
        const qreal top = edge(area.top(), area.height(), y);
        const qreal bottom = edge(area.top(), area.height(), y + 1);
        // One rectangle per run of dark modules in a row.
        for (int x = 0; x < n;) {
            if (!matrix.isDark(x, y)) {
                ++x;
                continue;
            }
            const int start = x;
            while (x < n && matrix.isDark(x, y))
                ++x;
            const qreal left = edge(area.left(), area.width(), start);
            const qreal right = edge(area.left(), area.width(), x);
            path.addRect(QRectF(QPointF(left, top), QPointF(right, bottom)));
        }
    }
    return path;
}

void paintQr(QPainter &painter, const QrMatrix &matrix, const QRectF &area, const QColor &color, bool wholeUnits)
{
    painter.save();
    // Modules meet edge to edge: smoothing would leave hairlines between them.
    painter.setRenderHint(QPainter::Antialiasing, !wholeUnits);
    painter.fillPath(qrPath(matrix, area, wholeUnits), color);
    painter.restore();
}

} // namespace korvi::core::qr
