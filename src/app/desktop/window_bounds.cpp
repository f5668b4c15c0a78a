/*
 * Converts the main window's bounds to and from a small JSON object in a local text file, and
 * picks the geometry the window opens at. Decoding refuses any missing, non-numeric, non-finite or
 * out-of-range coordinate and any size below the minimum. Reading and saving swallow standard
 * exceptions, so a bad or unwritable file only brings back the defaults.
 */
#include "app/desktop/window_bounds.h"

#include "core/json/bounded_json.h"
#include "data/local/prefs/local_text_file.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <nlohmann/json.hpp>

namespace korvi::app {

namespace {

const QString kFileName = QStringLiteral("window_bounds.json");

// No screen is this large: beyond it the numbers are damaged, and they would not fit
// the window system's integers.
constexpr double kLargestCoordinate = 1e6;

// Gives the number under `key` only when it is present, numeric and within ±kLargestCoordinate;
// NaN, an infinity or a string such as "10" gives none.
std::optional<double> coordinate(const nlohmann::ordered_json &object, const char *key)
{
    const auto it = object.find(key);
    if (it == object.end() || !it->is_number())
        return std::nullopt;
    const double value = it->get<double>();
    if (!std::isfinite(value) || std::abs(value) > kLargestCoordinate)
        return std::nullopt;
    return value;
}

} // namespace

std::optional<QRectF> decodeWindowBounds(const QString &text)
{
    const std::optional<nlohmann::ordered_json> document = core::parseBoundedJson(text);
    if (!document || !document->is_object())
        return std::nullopt;
    const nlohmann::ordered_json &json = *document;
    const std::optional<double> x = coordinate(json, "x");
    const std::optional<double> y = coordinate(json, "y");
    const std::optional<double> w = coordinate(json, "w");
    const std::optional<double> h = coordinate(json, "h");
    if (!x || !y || !w || !h)
        return std::nullopt;
    // Only the size is checked against the minimum: x and y may take any value in range, negatives
    // included. A saved width of 1199 is refused.
    if (*w < kMinimumWindowSize.width() || *h < kMinimumWindowSize.height())
        return std::nullopt;
    return QRectF(*x, *y, *w, *h);
}

QString encodeWindowBounds(const QRectF &bounds)
{
    nlohmann::ordered_json json = nlohmann::ordered_json::object();
    json["x"] = bounds.left();
    json["y"] = bounds.top();
    json["w"] = bounds.right() - bounds.left();
    json["h"] = bounds.bottom() - bounds.top();
    return QString::fromStdString(json.dump());
}

QRect chooseWindowGeometry(const std::optional<QRectF> &saved, const QList<QRect> &availableScreens)
{
    if (saved) {
        // Rounded to whole pixels: an x of 10.6 and a width of 1366.4 become 11 and 1366.
        const QRect rect(qRound(saved->x()), qRound(saved->y()), qRound(saved->width()), qRound(saved->height()));
        // With no screen information, the saved bounds are used unchecked.
        if (availableScreens.isEmpty())
            return rect;
        for (const QRect &screen : availableScreens) {
            if (screen.intersects(rect))
                return rect;
        }
        // Entirely off every screen (a monitor was unplugged): nobody could see it.
    }
    QRect rect(QPoint(0, 0), kDefaultWindowSize);
    if (availableScreens.isEmpty())
        return rect;
    // Example: a 1920 × 1040 area at (0,0) puts the 1366 × 768 window at (277, 136). A 1280 × 680
    // area shrinks it to 1280 × 680 at (0,0).
    const QRect &screen = availableScreens.first();
    // An empty area skips the shrink and keeps 1366 × 768.
    if (!screen.isEmpty())
        rect.setSize(rect.size().boundedTo(screen.size()));
    // The title bar must stay reachable whatever the window's size.
    rect.moveTopLeft(QPoint(screen.x() + std::max(0, (screen.width() - rect.width()) / 2),
                            screen.y() + std::max(0, (screen.height() - rect.height()) / 2)));
    return rect;
}

QSize minimumWindowSizeFor(const QRect &availableArea)
{
    // For example, a 1280 × 680 area gives 1200 × 680, and an empty area gives 1200 × 700.
    return availableArea.isEmpty() ? kMinimumWindowSize : kMinimumWindowSize.boundedTo(availableArea.size());
}

std::optional<QRectF> readSavedWindowBounds()
{
    try {
        const std::optional<QString> text = data::readTextFile(data::localTextFile(kFileName));
        return text ? decodeWindowBounds(*text) : std::nullopt;
    } catch (const std::exception &) {
        return std::nullopt;
    }
}

void saveWindowBounds(const QRectF &bounds)
{
    try {
        data::writeTextFile(data::localTextFile(kFileName), encodeWindowBounds(bounds));
    } catch (const std::exception &) {
        // Losing the window's place is no reason to disturb the user.
    }
}

} // namespace korvi::app
