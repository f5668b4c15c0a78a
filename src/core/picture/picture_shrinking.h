#pragma once

#include <QByteArray>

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

// The picture in `bytes` turned upright as its metadata says (phones keep their pixels
// sideways and say so), its longer side brought down to `how.maxSide` when longer
// (proportions kept), then written as `how` says. Throws std::invalid_argument
// ("Invalid image") when the bytes are no picture, std::runtime_error when it cannot be
// written. Pure: run it on a worker.
QByteArray shrinkPicture(const QByteArray &bytes, const PictureShrinking &how);

} // namespace korvi::core
