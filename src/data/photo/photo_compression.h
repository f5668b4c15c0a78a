#pragma once

#include <QByteArray>
#include <QFuture>
#include <optional>

namespace korvi::data {

// Product photos are stored at most this many pixels on their longer side...
inline constexpr int kPhotoMaxSide = 480;
// ...as JPEG of this quality.
inline constexpr int kPhotoJpegQuality = 70;

// The picture as a JPEG of quality 70, first shrunk (pixels averaged, proportions
// kept) when its longer side exceeds 480 pixels; its EXIF orientation is applied and
// transparent parts are laid on white. None for empty bytes or bytes that do not
// decode as a picture, a picture too large to decode or cut short included
// (core::readPicture). Throws std::runtime_error when resizing or encoding fails.
std::optional<QByteArray> compressPhoto(const QByteArray &bytes);

// compressPhoto for a picture the user has just picked: bytes that are no picture, or a
// picture that cannot be used (too large, damaged, cut short), throw their
// core::UnusablePicture instead of giving none, so that the file is refused rather than
// kept as it is.
QByteArray compressPickedPhoto(const QByteArray &bytes);

// compressPhoto for a picture whose longer side exceeds 480 pixels; none for one that
// is small enough, empty or undecodable, so that the caller keeps its bytes.
std::optional<QByteArray> shrinkIfTooBig(const QByteArray &bytes);

// The same operations as jobs on a background worker: the bytes are copied in, the
// result (or the exception of a failed resize or encoding) comes back in the future.
QFuture<std::optional<QByteArray>> compressPhotoJob(QByteArray bytes);
QFuture<std::optional<QByteArray>> shrinkIfTooBigJob(QByteArray bytes);

} // namespace korvi::data
