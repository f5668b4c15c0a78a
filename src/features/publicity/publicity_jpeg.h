#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>

namespace korvi::publicity {

// The longest side of a promotion picture, in pixels.
inline constexpr int kPublicityMaxSide = 1600;

// The picture in `bytes` as a JPEG of quality 88 for a chat: turned as its metadata
// says, its longer side brought down to 1600 pixels when it is longer (proportions
// kept), transparency dropped on white. Throws core::UnusablePicture, an
// std::invalid_argument, when the bytes are no picture ("Invalid image") or a picture
// too large, damaged or cut short. Pure: runs on a worker.
QByteArray publicityJpeg(const QByteArray &bytes);

// Reads the picture file `source`, prepares it with publicityJpeg and writes it,
// flushed to disk, into `folder` as "publicity-<microseconds since the epoch of
// `now`>.jpg"; returns the written path. Throws when the file cannot be read, is no
// picture or cannot be written. Runs on a worker.
QString preparePublicityPhoto(const QString &source, const QString &folder, const QDateTime &now);

} // namespace korvi::publicity
