/*
 * Builds the three linear gradients the screens fill with. Each is laid on the caller's rectangle
 * in absolute coordinates, so it has to be rebuilt when that rectangle changes.
 */
#include "ui/app_gradients.h"

#include "ui/app_colors.h"

namespace korvi::ui {

QLinearGradient brandGradient(const QRectF &rect)
{
    // Horizontal, so the colour depends only on x: violet at the left edge, magenta at the right.
    QLinearGradient gradient(rect.topLeft(), rect.topRight());
    gradient.setColorAt(0.0, colors::brandViolet);
    gradient.setColorAt(1.0, colors::brandMagenta);
    return gradient;
}

QLinearGradient bannerGradient(const QRectF &rect)
{
    // Diagonal from corner to corner, so the middle stop falls at 47.8% along that diagonal,
    // whatever the aspect ratio.
    QLinearGradient gradient(rect.topLeft(), rect.bottomRight());
    gradient.setColorAt(0.0, QColor(0x2B, 0x30, 0xD4));
    gradient.setColorAt(0.478, QColor(0x6A, 0x2F, 0xCF));
    gradient.setColorAt(1.0, QColor(0xDD, 0x35, 0x97));
    return gradient;
}

QLinearGradient brandPaneGradient(const QRectF &rect)
{
    QLinearGradient gradient(rect.topLeft(), rect.bottomRight());
    gradient.setColorAt(0.0, colors::brandViolet);
    gradient.setColorAt(0.55, QColor(0x9B, 0x27, 0xC4));
    gradient.setColorAt(1.0, colors::brandMagenta);
    return gradient;
}

} // namespace korvi::ui
