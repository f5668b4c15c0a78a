#pragma once

#include <QLinearGradient>
#include <QRectF>

namespace korvi::ui {

// #6D28D9 to #D6308F, left to right over `rect` (brand tiles, the sign-in background).
QLinearGradient brandGradient(const QRectF &rect);

// #2B30D4, #6A2FCF, #DD3597 at 0, 0.478 and 1, top-left to bottom-right (page banners).
QLinearGradient bannerGradient(const QRectF &rect);

// #6D28D9, #9B27C4, #D6308F at 0, 0.55 and 1, top-left to bottom-right (sign-in brand pane).
QLinearGradient brandPaneGradient(const QRectF &rect);

} // namespace korvi::ui
