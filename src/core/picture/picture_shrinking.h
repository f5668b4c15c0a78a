#pragma once

#include <QByteArray>
#include <QSize>

namespace korvi::core {

// How a picture is made smaller: its longer side at most `maxSide` pixels, then
// written as JPEG at `jpegQuality`. JPEG has no transparency: a transparent picture is
// either laid on white or, with `transparentAsPng`, written as PNG instead.
struct PictureShrinking
{
    int maxSide = 0;
    int jpegQuality = 75;
    bool transparentAsPng = false;
};

// `size` brought within `bound` with its proportions kept when it is larger, left as it
// is otherwise; never below one pixel a side, so that a long thin strip stays a picture.
QSize shrunkSize(const QSize &size, const QSize &bound);

// The picture in `bytes` turned upright as its metadata says (phones keep their pixels
// sideways and say so), its longer side brought down to `how.maxSide` when longer
// (proportions kept), then written as `how` says. The bytes are decoded by readPicture,
// whose refusals pass through: UnusablePicture for bytes that are no picture or a
// picture too large or damaged. Throws std::runtime_error when it cannot be written.
// Pure: run it on a worker.
QByteArray shrinkPicture(const QByteArray &bytes, const PictureShrinking &how);

} // namespace korvi::core
