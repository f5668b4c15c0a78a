#pragma once

#include <QList>
#include <QRect>
#include <QRectF>
#include <QSize>
#include <QString>
#include <optional>

namespace korvi::app {

inline constexpr QSize kDefaultWindowSize{1366, 768};
inline constexpr QSize kMinimumWindowSize{1200, 700};

// The bounds saved in "window_bounds.json": an object with the numbers "x", "y", "w"
// and "h". None for anything else, and for bounds narrower or lower than the minimum
// window size.
std::optional<QRectF> decodeWindowBounds(const QString &text);

// {"x":..,"y":..,"w":..,"h":..} in this order, compact, every number with a fraction
// part (10 is written 10.0).
QString encodeWindowBounds(const QRectF &bounds);

// Where the main window opens: at the saved bounds when there are some and they
// overlap one of the available screen areas (the first one being the primary screen),
// otherwise at the default size, no larger than the primary screen's available area
// (a task bar left visible), centred on it.
QRect chooseWindowGeometry(const std::optional<QRectF> &saved, const QList<QRect> &availableScreens);

// The minimum window size, no larger than `availableArea` (when it is known), so that
// a 1280 × 720 screen with a task bar can still hold the window.
QSize minimumWindowSizeFor(const QRect &availableArea);

// The saved bounds, or none when the file is missing, unreadable or not valid.
std::optional<QRectF> readSavedWindowBounds();

// Writes the bounds over the whole file; a failure is ignored.
void saveWindowBounds(const QRectF &bounds);

} // namespace korvi::app
